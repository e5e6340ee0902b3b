// The document text rules: comments, joining, the leading sign, the replacements and the comma rule.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/TextRules.h"

namespace {

using Lines = std::vector<std::string>;

TEST(StripComment, CutsAtTheFirstApostrophe) {
    struct Case {
        const char* line;
        const char* expected;
    };
    const Case cases[] = {
        {"1390     'CPU ", "1390     "}, {"'只有注释", ""}, {"1+2", "1+2"}, {"1'a'b", "1"}, {"", ""},
        {"+1090    '主板", "+1090    "},
    };
    for (const auto& c : cases) EXPECT_EQ(StripComment(c.line), c.expected) << c.line;
}

TEST(BuildCalculationText, DocumentRules) {
    struct Case {
        const char* name;
        Lines lines;
        const char* expected;
    };
    const Case cases[] = {
        {"lines join with nothing between", {"100", "+200", "-50"}, "100+200-50"},
        {"no operator is implied between lines", {"100", "200"}, "100200"},
        {"computer parts",
         {"1390     'CPU ", "+1090    '主板", "+1180    '显卡", "+615     '硬盘", "+510     '内存", "+1080    '显示器",
          "+133     '光驱", "+260     '机箱", "+30      '键盘", "+30      '鼠标"},
         "1390+1090+1180+615+510+1080+133+260+30+30"},
        {"comment-only first line", {"'运算符计算", "1+2          '加法运算"}, "1+2"},
        {"leading minus gets a zero", {"-5+3"}, "0-5+3"},
        {"leading blank hides the minus", {" -5"}, "-5"},
        {"leading plus dropped", {"+5"}, "5"},
        {"leading slash dropped once", {"/4*2"}, "4*2"},
        {"leading star dropped once", {"**3"}, "*3"},
        {"sign read after comments are cut", {"'x", "-1"}, "0-1"},
        {"percent", {"20%"}, "20/100"},
        {"full-width percent", {"50％*2"}, "50/100*2"},
        {"PI then percent", {"PI%"}, "3.14159265358979324/100"},
        {"grouping commas", {"1,000,000"}, "1000000"},
        {"full-width grouping commas", {"1，000，000"}, "1000000"},
        {"blanks", {"1 000 000"}, "1000000"},
        {"ideographic comma divides", {"8、2"}, "8/2"},
        {"ideographic space removed", {"1　+　2"}, "1+2"},
        {"no implied product with PI", {"2PI"}, "23.14159265358979324"},
        {"pi in any case", {"pi+Pi+pI"}, "3.14159265358979324+3.14159265358979324+3.14159265358979324"},
        {"le in any case", {"le*LE"}, "2.71828182845904523*2.71828182845904523"},
        {"Chinese outside a comment stays", {"100元"}, "100元"},
        {"brackets are left to the parser", {"[1+2]*{3}"}, "[1+2]*{3}"},
        {"tab inside stays, tabs around go", {"\t1\t+2\t"}, "1\t+2"},
        {"empty document", {}, ""},
        {"blank and comment lines only", {"", "   ", "'注释"}, ""},
        {"CR and LF inside a line", {"1\r\n+2"}, "1+2"},
        {"inserted digits are not searched again", {"PLE"}, "P2.71828182845904523"},
        {"two-argument calls keep their comma",
         {"+logn(2,3)", "+power(2,3)", "+min(2, 3)"},
         "logn(2,3)+power(2,3)+min(2,3)"},
    };
    for (const auto& c : cases) EXPECT_EQ(BuildCalculationText(c.lines), c.expected) << c.name;
}

// A NUL (from a file) reads as a blank wherever it stands: at a line's end, inside a line, or before the
// next line; it never ends the text early.
TEST(BuildCalculationText, NulIsABlankWhereverItStands) {
    using namespace std::string_literals;
    EXPECT_EQ(BuildCalculationText({"1", "+5\0"s}), "1+5");
    EXPECT_EQ(BuildCalculationText({"1", "+5\0"s, "+6"}), "1+5+6");
    EXPECT_EQ(BuildCalculationText({"1\0"s
                                    "2",
                                    "+\0"s
                                    "3"}),
              "12+3");
    EXPECT_EQ(BuildCalculationText({"\0"s, "-1"}), "-1");  // a leading NUL hides the sign, as a blank does
}

TEST(RemoveGroupingCommas, KeepsOnlyArgumentSeparators) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"max(2,3)", "max(2,3)"},
        {"MAX(2,3)", "MAX(2,3)"},
        {"Min(2,3)+Power(2,3)+IntPower(2,3)+LogN(2,8)+Arg(1,1)",
         "Min(2,3)+Power(2,3)+IntPower(2,3)+LogN(2,8)+Arg(1,1)"},
        {"max (2,3)", "max (2,3)"},
        {"max[2,3]", "max[2,3]"},
        {"1,000,000", "1000000"},
        {"sin(1,000)", "sin(1000)"},
        {"(1,000)+2", "(1000)+2"},
        {"log2(1,000)", "log2(1000)"},
        // The name is the end of the letters before the bracket, so removing a comma before it changes nothing.
        {"1,max(2,3)", "1max(2,3)"},
        {"a,max(2,3)", "amax(2,3)"},
        {"max,(2,3)", "max(23)"},
        // One comma of a two-argument call is its separator, even when it could group digits.
        {"max(1,234)", "max(1,234)"},
        // Several commas: the one whose removal leaves only well-formed grouping is the separator.
        {"max(1,000,2)", "max(1000,2)"},
        {"max(2,1,000)", "max(2,1000)"},
        {"max(1,000,2,000)", "max(1000,2000)"},
        {"max(1,000, 2,000)", "max(1000, 2000)"},
        {"min(1,000,000,5)", "min(1000000,5)"},
        // Ambiguous or impossible: every comma stays and the engine reports the call.
        {"max(1,000,000)", "max(1,000,000)"},
        {"max(1,2,3)", "max(1,2,3)"},
        {"max(1,2345,6)", "max(1,2345,6)"},
        // Nested calls and brackets are resolved on their own.
        {"max(1,min(2,3))", "max(1,min(2,3))"},
        {"max(min(1,000,2),3)", "max(min(1000,2),3)"},
        {"max((1,000),2)", "max((1000),2)"},
        {"power(2,(1,000))", "power(2,(1000))"},
        // Unbalanced text never fails.
        {"max(2,3", "max(2,3"},
        {"2,3)", "23)"},
        {")max(,", ")max(,"},
        {"", ""},
        {"中,文", "中文"},
    };
    for (const auto& c : cases) EXPECT_EQ(RemoveGroupingCommas(c.text), c.expected) << c.text;
}

TEST(RemoveGroupingCommas, CallWithManyCommas) {
    std::string manyArguments = "max(";
    for (int i = 0; i < 100000; ++i) manyArguments += "1,";
    manyArguments += "2)";
    EXPECT_EQ(RemoveGroupingCommas(manyArguments), manyArguments);
    std::string grouped = "max(1";
    for (int i = 0; i < 100000; ++i) grouped += ",000";
    EXPECT_EQ(RemoveGroupingCommas(grouped + ",2)"), "max(1" + std::string(300000, '0') + ",2)");
}

TEST(RemoveGroupingCommas, LeavesItsOwnOutputAsItIs) {
    const std::string alphabet[] = {"max(", "min(", "power (", "(", ")", ",", "1", "0", "000", " ", "+", "中", "sin("};
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(alphabet) - 1);
    std::uniform_int_distribution<int> length(0, 14);
    for (int i = 0; i < 5000; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n) text += alphabet[pick(random)];
        std::string once = RemoveGroupingCommas(text);
        EXPECT_EQ(RemoveGroupingCommas(once), once) << text;
    }
}

// A literal reading of the document rules on code points, for texts without brackets (where every comma
// is grouping), compared with the real one on generated documents of ASCII and multi-byte characters.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += c;
        i += static_cast<std::size_t>(n);
    }
    return out;
}

std::u32string ReplaceEvery(const std::u32string& s, const std::u32string& from, const std::u32string& to,
                            bool ignoreCase) {
    auto lower = [](char32_t c) { return (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c; };
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        bool match = i + from.size() <= s.size();
        for (std::size_t k = 0; match && k < from.size(); ++k)
            match = ignoreCase ? lower(s[i + k]) == lower(from[k]) : s[i + k] == from[k];
        if (match) {
            out += to;
            i += from.size();
        } else {
            out += s[i++];
        }
    }
    return out;
}

std::u32string ReferenceBuild(const Lines& lines) {
    std::u32string joined;
    for (const auto& line : lines) {
        std::u32string l = Decode(line);
        joined += l.substr(0, l.find(U'\''));
    }
    if (!joined.empty()) {
        if (joined[0] == U'-')
            joined = U"0" + joined;
        else if (joined[0] == U'+' || joined[0] == U'*' || joined[0] == U'/')
            joined.erase(0, 1);
    }
    std::size_t b = 0, e = joined.size();
    while (b < e && joined[b] <= 32) ++b;
    while (e > b && joined[e - 1] <= 32) --e;
    std::u32string s = joined.substr(b, e - b);
    const struct {
        std::u32string from, to;
        bool ignoreCase;
    } steps[] = {{U"\r", U"", false},
                 {U"\n", U"", false},
                 {U" ", U"", false},
                 {U",", U"", false},
                 {U"，", U"", false},
                 {U"、", U"/", false},
                 {U"　", U"", false},
                 {U"PI", U"3.14159265358979324", true},
                 {U"LE", U"2.71828182845904523", true},
                 {U"%", U"/100", false},
                 {U"％", U"/100", false}};
    for (const auto& step : steps) s = ReplaceEvery(s, step.from, step.to, step.ignoreCase);
    return s;
}

TEST(BuildCalculationText, MatchesLiteralCodePointRules) {
    // Multi-byte characters whose bytes are near the patterns' bytes: "，" is EF BC 8C, "、" E3 80 81,
    // "　" E3 80 80, "％" EF BC 85; "Ｐ" EF BC B0 and "丨" E4 B8 A8 share lead bytes with them.
    const std::string alphabet[] = {"1", "2", "+", "-", "*", "/",  "'",  " ",  "\t", ",", "，", "、", "　", "％",
                                    "%", "p", "I", "l", "E", "Ｐ", "丨", "中", "€",  "😀", "\r", "\n", "."};
    std::mt19937 random(11);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(alphabet) - 1);
    std::uniform_int_distribution<int> lineCount(0, 4), lineLength(0, 8);
    for (int i = 0; i < 3000; ++i) {
        Lines lines;
        for (int n = lineCount(random); n > 0; --n) {
            std::string line;
            for (int k = lineLength(random); k > 0; --k) line += alphabet[pick(random)];
            lines.push_back(line);
        }
        EXPECT_EQ(Decode(BuildCalculationText(lines)), ReferenceBuild(lines)) << ::testing::PrintToString(lines);
    }
}

}  // namespace
