// The language's tokens, names as the engine knows them, and bracket pairing.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/BracketMatch.h"
#include "common/EngineNames.h"
#include "common/ExpressionTokens.h"
#include "engine/KelParser10.h"

namespace {

// UTF-16 of a UTF-8 text of the Basic Multilingual Plane, as the editors hold it.
std::u16string Utf16(std::string_view text) {
    std::u16string out;
    for (std::size_t k = 0; k < text.size();) {
        const auto lead = static_cast<unsigned char>(text[k]);
        const std::size_t units = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
        char32_t code = units == 1 ? lead : units == 2 ? lead & 0x1F : lead & 0x0F;
        for (std::size_t j = 1; j < units; ++j) code = (code << 6) | (static_cast<unsigned char>(text[k + j]) & 0x3F);
        out += static_cast<char16_t>(code);
        k += units;
    }
    return out;
}

char Letter(TTokenKind kind) {
    switch (kind) {
        case TTokenKind::Number: return 'N';
        case TTokenKind::Name: return 'F';
        case TTokenKind::Constant: return 'K';
        case TTokenKind::WordOperator: return 'W';
        case TTokenKind::UnknownName: return 'U';
        case TTokenKind::Operator: return 'O';
        case TTokenKind::Percent: return 'P';
        case TTokenKind::Bracket: return 'B';
        case TTokenKind::Comment: return 'C';
    }
    return '?';
}

// "N:1390 C:'CPU": each token's kind and its text.
template <class C>
std::string Shown(std::basic_string_view<C> line, const std::vector<TToken>& tokens, bool utf16) {
    std::string shown;
    for (const TToken& token : tokens) {
        if (!shown.empty()) shown += ' ';
        shown += Letter(token.kind);
        shown += ':';
        const auto text = line.substr(token.start, token.length);
        for (const C c : text) {
            const auto code = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<C>>(c));
            if (!utf16 || code < 0x80) {
                shown += static_cast<char>(c);
            } else if (code < 0x800) {
                shown += static_cast<char>(0xC0 | (code >> 6));
                shown += static_cast<char>(0x80 | (code & 0x3F));
            } else {
                shown += static_cast<char>(0xE0 | (code >> 12));
                shown += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                shown += static_cast<char>(0x80 | (code & 0x3F));
            }
        }
    }
    return shown;
}

TEST(ExpressionTokens, ALineInBothEncodings) {
    struct Case {
        const char* line;
        const char* tokens;
    };
    const Case cases[] = {
        {"", ""},
        {"1390 'CPU", "N:1390 C:'CPU"},
        {"'配件", "C:'配件"},
        {"1 'a+(b", "N:1 C:'a+(b"},
        {"+SQRT(4)", "O:+ F:SQRT B:( N:4 B:)"},
        {"+sqrt(4)", "O:+ F:sqrt B:( N:4 B:)"},
        {"1,000.5E-3*pi", "N:1,000.5E-3 O:* K:pi"},
        {".5+5.", "N:.5 O:+ N:5."},
        {"2E", "N:2 F:E"},
        {"LOG10(2)^3", "F:LOG10 B:( N:2 B:) O:^ N:3"},
        {"max(1, 2)", "F:max B:( N:1, N:2 B:)"},  // a comma after digits is read with them
        {"50%、2=", "N:50 P:% O:、 N:2 O:="},
        {"50％", "N:50 P:％"},
        {"（1）[2]{3}", "B:（ N:1 B:） B:[ N:2 B:] B:{ N:3 B:}"},
        {"FOO(1)", "U:FOO B:( N:1 B:)"},
        {"X2", "U:X2"},
        {"SINX", "U:SINX"},
        // The engine's names are letters and digits: "_" belongs to none.
        {"A_B", "F:A F:B"},
        {"_X", "F:X"},
        // An exponent without a mantissa is a number to the engine (0E5).
        {"E5", "N:E5"},
        {"e5+1", "N:e5 O:+ N:1"},
        // Names and numbers glued by DIV and MOD are split where the engine splits them.
        {"10 DIV 3", "N:10 W:DIV N:3"},
        {"8DIV2", "N:8 W:DIV N:2"},
        {"xmod2", "F:x W:mod N:2"},
        {"XMODYDIVSIN(1)", "F:X W:MOD F:Y W:DIV F:SIN B:( N:1 B:)"},
        {"XDIV", "F:X W:DIV"},
        {"DIVX", "W:DIV F:X"},
        {"XDIVE5", "F:X W:DIV N:E5"},
        {"XDIVMODY", "U:XDIVMODY"},
        {"XDIVQ", "U:XDIVQ"},
    };
    for (const Case& c : cases) {
        const std::string_view utf8 = c.line;
        EXPECT_EQ(Shown(utf8, ExpressionTokens(utf8), false), c.tokens) << c.line;
        const std::u16string utf16 = Utf16(c.line);
        const std::u16string_view view = utf16;
        EXPECT_EQ(Shown(view, ExpressionTokens(view), true), c.tokens) << c.line << " (UTF-16)";
    }
}

TEST(ExpressionTokens, NamesBeingTyped) {
    struct Case {
        const char* text;
        std::size_t end;
        std::size_t start;
    };
    const Case cases[] = {{"1+sq", 4, 2}, {"sqrt(2)", 2, 0}, {"12", 2, 2},   {"sin", 0, 0},
                          {"log1", 4, 0}, {"2sq", 3, 1},     {"A_sq", 4, 2}, {"", 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(NameStartBefore(std::string_view(c.text), c.end), c.start) << c.text;
        const std::u16string utf16 = Utf16(c.text);
        EXPECT_EQ(NameStartBefore(std::u16string_view(utf16), c.end), c.start) << c.text;
    }
    EXPECT_EQ(CodeEnd(std::string_view("1+2 'a'b")), 4u);
    EXPECT_EQ(CodeEnd(std::string_view("1+2")), 3u);
}

// The engine compiles the text (its value, which may be a fault such as LOGN(1,2), is no matter here).
bool EngineReads(TKelParser& parser, const std::string& text) {
    try {
        parser.SetExpression(text);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// Words of letters, digits and "_", most of them near the engine's names: the tokenizer reads a word as one
// name or number exactly when the engine reads it as a variable, a number or the name of a call.
TEST(ExpressionTokens, AWordIsANameOrNumberExactlyWhenTheEngineReadsIt) {
    std::vector<std::string> pieces = EngineNames();
    for (const char* extra : {"_", "0", "1", "5", "10", "E", "e", "x", "sin", "Q", "A", "Z", "S", "N", "T", "G"})
        pieces.emplace_back(extra);
    std::mt19937 random(2024);
    TKelParser parser;
    int names = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string word;
        for (int k = std::uniform_int_distribution<int>(1, 3)(random); k > 0; --k)
            word += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        // The glued operators have their own table below; PI and LE are the document's, replaced in text.
        std::string upper = word;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper.find("DIV") != std::string::npos || upper.find("MOD") != std::string::npos ||
            upper.find("PI") != std::string::npos || upper.find("LE") != std::string::npos)
            continue;
        const std::vector<TToken> tokens = ExpressionTokens(std::string_view(word));
        const bool oneToken = tokens.size() == 1 && tokens[0].length == word.size() &&
                              (tokens[0].kind == TTokenKind::Name || tokens[0].kind == TTokenKind::Number);
        const bool engine =
            EngineReads(parser, word) || EngineReads(parser, word + "(1)") || EngineReads(parser, word + "(1,2)");
        ASSERT_EQ(oneToken, engine) << word;
        names += oneToken;
    }
    EXPECT_GT(names, 100);  // the generator reaches both sides
}

// Texts where names are glued to each other by DIV and MOD, or not at all: an unknown name is found exactly where
// the engine refuses the text.
TEST(ExpressionTokens, GluedWordsAsTheEngineSplitsThem) {
    TKelParser parser;
    for (const char* text : {"8DIV2", "XMODY", "xmod2", "7MOD2DIV3", "SIN(1)MODX", "XDIVE5", "2DIVSQRT(4)", "XDIVMODY",
                             "XY", "SINX", "X2", "2MODQ", "E5MODX"}) {
        bool unknown = false;
        for (const TToken& token : ExpressionTokens(std::string_view(text)))
            unknown = unknown || token.kind == TTokenKind::UnknownName;
        EXPECT_EQ(!unknown, EngineReads(parser, text)) << text;
    }
}

TEST(BracketPartner, WithinAText) {
    struct Case {
        const char* text;
        std::size_t position;
        std::optional<std::size_t> partner;
    };
    const Case cases[] = {
        {"(1+(2))*3", 0, 6},       {"(1+(2))*3", 5, 3},     {"(1+(2))*3", 6, 0},
        {"[1+(2)]", 6, 0},         {"{1+2)", 0, 4},  // any kind closes any other: the depth is what counts
        {"((1)", 0, std::nullopt}, {"((1)", 1, 3},          {"(1)", 1, std::nullopt},
        {"(1)", 3, std::nullopt},  {"1)", 1, std::nullopt}, {"", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BracketPartner(std::string_view(c.text), c.position), c.partner) << c.text << " @" << c.position;
        const std::u16string utf16 = Utf16(c.text);
        EXPECT_EQ(BracketPartner(std::u16string_view(utf16), c.position), c.partner) << c.text << " @" << c.position;
    }
}

// The walk carries its depth from one piece to the next, as the editor feeds it line after line.
TEST(BracketPartner, AWalkOverPieces) {
    std::optional<TBracketWalk> walk = TBracketWalk::From('(');
    ASSERT_TRUE(walk && walk->Forward());
    int steps = 0;
    bool found = false;
    for (std::string_view piece : {"(1+(", "2)", "+3", ")*4"})
        for (char c : piece) {
            if (found) break;
            ++steps;
            found = walk->Step(c);
        }
    EXPECT_TRUE(found);
    EXPECT_EQ(steps, 9);
    EXPECT_FALSE(TBracketWalk::From('1'));
    EXPECT_FALSE(TBracketWalk::From(']')->Forward());
}

TEST(BracketBalance, TheEnginesBrackets) {
    struct Case {
        std::vector<std::string_view> pieces;
        long open;
        bool broken;
    };
    const Case cases[] = {
        {{"(1+", "(2)"}, 1, false},
        {{"(1)", "+2"}, 0, false},
        {{"1)", "+(2"}, 0, true},
        {{"[1]{2}"}, 0, false},
        // The calculation makes square and curly brackets round: any opening one pairs with any closing one.
        {{"-(-{4))"}, 0, false},
        {{"[1", "+2)"}, 0, false},
        {{"{1", "+2"}, 1, false},
    };
    for (const Case& c : cases) {
        TBracketBalance balance;
        for (std::string_view piece : c.pieces) balance.Read(piece);
        EXPECT_EQ(balance.Open(), c.open);
        EXPECT_EQ(balance.Broken(), c.broken);
        EXPECT_EQ(balance.Balanced(), c.open == 0 && !c.broken);
    }
}

}  // namespace
