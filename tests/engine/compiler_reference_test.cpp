// The memoised compiler against the literal reading, on many generated short expressions: same verdict,
// same list (kinds, order, routines, shared slots, constants bit for bit), same values, same errors.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/KelFunctions.h"
#include "engine/KelP10Build.h"
#include "engine/KelParser10.h"
#include "tests/engine/reference/LiteralCompiler.h"

namespace {

// What a list is, independent of where its records and slots live.
struct ListShape {
    struct Op {
        int kind, first, second, result;
        TKelRoutine routine;
        bool operator==(const Op&) const = default;
    };
    std::vector<Op> ops;
    std::vector<std::string> initialBits;  // owned slots in order of first use, as raw bytes

    bool operator==(const ListShape&) const = default;
};

std::string Bits(Extended v) {
    char raw[10];
    std::memcpy(raw, &v, 10);
    return std::string(raw, 10);
}

ListShape ShapeOf(TKelOperation* head, const TKelVariableTable& variables) {
    ListShape shape;
    std::map<const Extended*, int> ids;
    auto id = [&](Extended* slot) {
        if (!slot) return 0;
        int n = 1;
        for (const auto& [name, storage] : variables.Names()) {
            if (storage == slot) return -n;
            ++n;
        }
        auto [it, added] = ids.emplace(slot, static_cast<int>(ids.size()) + 1);
        if (added) shape.initialBits.push_back(Bits(*slot));
        return it->second;
    };
    for (TKelOperation* op = head; op; op = op->next) {
        const int first = id(op->first), second = id(op->second), result = id(op->result);
        shape.ops.push_back({op->kind, first, second, result, op->routine});
    }
    return shape;
}

void AssignRoutines(TKelOperation* head) {
    for (TKelOperation* op = head; op; op = op->next)
        if (op->kind != kkFunction1 && op->kind != kkFunction2) {
            TKelRoutine r = KelOperatorRoutine(op->kind);
            op->routine = r ? r : SimpleOperatorRoutine(op->kind);
        }
}

// The outcome of compiling and evaluating once, as text for readable failures.
struct Outcome {
    std::string compile;  // "" or "Class: message"
    ListShape shape;
    std::string value;  // raw bytes of the value, or the fault's class
    bool calcError = false;
};

std::string Describe(const Exception& e) { return std::string(e.ClassName()) + ": " + e.Message(); }

Outcome RunFast(const std::string& text, TKelParser& names, bool fixed) {
    Outcome o;
    std::unique_ptr<TKelOperationList> list;
    try {
        list = BuildOperationList(text, {names.Variables(), names.Functions1(), names.Functions2()}, fixed);
    } catch (const Exception& e) {
        o.compile = Describe(e);
        return o;
    }
    o.shape = ShapeOf(list->Head(), names.Variables());
    AssignRoutines(list->Head());
    try {
        o.value = Bits(EvaluateOperationList(list.get(), o.calcError));
    } catch (const Exception& e) {
        o.value = e.ClassName();
    }
    FreeOperationList(list, names.Variables());
    return o;
}

Outcome RunLiteral(const std::string& text, TKelParser& names, bool fixed) {
    Outcome o;
    literal::List list;
    try {
        literal::Compiler compiler({names.Variables(), names.Functions1(), names.Functions2()}, fixed);
        list = compiler.Build(text);
    } catch (const Exception& e) {
        o.compile = Describe(e);
        return o;
    }
    o.shape = ShapeOf(list.head, names.Variables());
    AssignRoutines(list.head);
    try {
        o.value = Bits(literal::Evaluate(list, o.calcError));
    } catch (const Exception& e) {
        o.value = e.ClassName();
    }
    literal::Release(list, names.Variables());
    return o;
}

// Short texts from the pieces of the language, some well formed and some slightly broken.
class ExpressionMaker {
public:
    explicit ExpressionMaker(unsigned seed) : FRandom(seed) {}

    std::string Soup() {
        static const char* const tokens[] = {
            "1", "2", "0", "7", "2.5", ".", "5.", "1E5", "1E+5", "1E-5", "E5", "-3", "+2", "PI", "-PI", "1E5000",
            "1E19", "3E18", "+", "-", "*", "/", "^", "DIV", "MOD", "(", ")", "(", ")", ",", "X", "E", "Y", "A", "SIN(",
            "COS(", "MAX(", "MIN(", "POWER(", "LOGN(", "ARG(", "SQRT(", "FOO(", "2X", "#", "\t", "",
            // signs after operators and exponents, where the pruning of validated spans looks
            "^-", "*-", "/+", "DIV-", "MOD+", "E-1", "2E+3", "--", "-+", "D-", "V+"};
        std::string t;
        const int n = Pick(1, 9);
        for (int k = 0; k < n; ++k) t += tokens[Pick(0, std::size(tokens) - 1)];
        return Balance(t);
    }

    std::string Tree(int depth) {
        static const char* const leaves[] = {"1", "2", "3",  "0",   "0.5", "-2",     "1E3",  "2E-3", "X",
                                             "E", "Y", "PI", "-PI", "4",   "1E4000", "1E19", "-X"};
        static const char* const operators[] = {"+", "-", "*", "/", "^", "DIV", "MOD"};
        static const char* const calls1[] = {"SIN", "COS", "SQRT", "EXP", "LN", "ABS", "COT", "TAN"};
        static const char* const calls2[] = {"MAX", "MIN", "POWER", "INTPOWER", "LOGN", "ARG"};
        std::string t;
        const int choice = depth <= 0 ? 0 : Pick(0, 9);
        if (choice <= 2)
            t = leaves[Pick(0, std::size(leaves) - 1)];
        else if (choice <= 6)
            t = Tree(depth - 1) + operators[Pick(0, std::size(operators) - 1)] + Tree(depth - 1);
        else if (choice == 7)
            t = std::string(calls1[Pick(0, std::size(calls1) - 1)]) + "(" + Tree(depth - 1) + ")";
        else if (choice == 8)
            t = std::string(calls2[Pick(0, std::size(calls2) - 1)]) + "(" + Tree(depth - 1) + "," + Tree(depth - 1) +
                ")";
        else
            t = "-" + Tree(depth - 1);
        if (Pick(0, 3) == 0) t = "(" + t + ")";
        return t;
    }

    std::string Mutated() {
        std::string t = Tree(3);
        static const char mutations[] = "+-*/^(),.E1X ";
        const int edits = Pick(0, 2);
        for (int k = 0; k < edits && !t.empty(); ++k) {
            const std::size_t at = Pick(0, static_cast<int>(t.size()) - 1);
            switch (Pick(0, 2)) {
                case 0: t.erase(at, 1); break;
                case 1: t.insert(at, 1, mutations[Pick(0, std::size(mutations) - 2)]); break;
                default: t[at] = mutations[Pick(0, std::size(mutations) - 2)];
            }
        }
        if (Pick(0, 5) == 0) t = Lower(t);
        return Balance(t);
    }

    // Chains of "-" and "/" with runs of signs, bracketed stretches and the other operators among them:
    // the shapes where validation skips to the last sign or factor that blocks a split. With hazards, some
    // operands raise when read (or as an exponent), or are the C library's own numbers, or look like
    // such a number without being one a piece can hold.
    std::string Chain(bool hazards = false) {
        static const char* const plain[] = {"1", "2", "X", "E", "PI", "0.5", "1E2", "-1", "SIN(1)", "MAX(1,2)"};
        static const char* const risky[] = {"1E5000",    "2^(1E19)",   "2^-1E19",  "9E18",       "1E19",   "X^((1E19))",
                                            "#2^(1E19)", "1DIV2^1E19", "1E+5000",  "2^E99",      "INF",    "NAN(1)",
                                            "0X1P3",     "-INF",       "1,5E5000", "0X1P+99999", "0X1P-3", "NAN",
                                            "INFINITY",  "2^-INF",     "0X1P99999"};
        auto operand = [&]() -> const char* {
            if (hazards && Pick(0, 3) == 0) return risky[Pick(0, std::size(risky) - 1)];
            return plain[Pick(0, std::size(plain) - 1)];
        };
        static const char* const operators[] = {"-", "-",   "-",   "/",  "/",  "/",  "+",  "*",
                                                "^", "DIV", "MOD", "--", "*-", "/-", "-+", "^-"};
        std::string t(Pick(0, 2) == 0 ? Pick(1, 6) : 0, '-');
        const int terms = Pick(2, 12);
        int open = 0;
        for (int k = 0; k < terms; ++k) {
            if (k > 0) t += operators[Pick(0, std::size(operators) - 1)];
            if (Pick(0, 4) == 0) {
                t += Pick(0, 2) == 0 ? "-(" : "(";
                ++open;
            }
            t += operand();
            if (open > 0 && Pick(0, 2) == 0) {
                t += ')';
                --open;
            }
        }
        t.append(open, ')');
        if (Pick(0, 4) == 0) t.insert(Pick(0, static_cast<int>(t.size())), 1, "-/*)(,"[Pick(0, 5)]);
        return Balance(t);
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(FRandom); }

    static std::string Lower(std::string t) {
        for (char& c : t)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return t;
    }

    // Most texts get as many ")" as "(" so that they reach the recognisers.
    std::string Balance(std::string t) {
        if (Pick(0, 9) == 0) return t;
        std::ptrdiff_t open = 0;
        for (char c : t) open += (c == '(') - (c == ')');
        for (; open > 0; --open) t += ')';
        for (; open < 0; ++open) t.insert(0, "(");
        return t;
    }

    std::mt19937 FRandom;
};

void ExpectSame(const std::string& text, TKelParser& names, bool fixed) {
    const Outcome fast = RunFast(text, names, fixed);
    const Outcome slow = RunLiteral(text, names, fixed);
    ASSERT_EQ(fast.compile, slow.compile) << "text: " << text;
    ASSERT_TRUE(fast.shape == slow.shape) << "list differs for " << text;
    ASSERT_EQ(fast.value, slow.value) << "value differs for " << text;
    ASSERT_EQ(fast.calcError, slow.calcError) << "error flag differs for " << text;
}

constexpr std::size_t kMaxLength = 30;       // the literal reading is exponential in the length
constexpr std::size_t kMaxChainLength = 60;  // chains without deep brackets stay cheap for it a little longer

TEST(CompilerAgainstLiteralReading, GeneratedExpressionsFixedFormat) {
    TKelParser names;
    names.SetX(3);
    names.SetY(-0.5L);
    ExpressionMaker maker(20261213);
    int compared = 0;
    for (int round = 0; round < 30000; ++round) {
        const std::string text = round % 3 == 0 ? maker.Soup() : maker.Mutated();
        if (text.size() > kMaxLength) continue;
        ExpectSame(text, names, true);
        ++compared;
        if (HasFatalFailure()) return;
    }
    RecordProperty("compared", compared);
}

TEST(CompilerAgainstLiteralReading, GeneratedExpressionsLocaleFormat) {
    TKelParser names;
    names.SetE(2);
    ExpressionMaker maker(7);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = round % 2 ? maker.Soup() : maker.Mutated();
        if (text.size() > kMaxLength) continue;
        ExpectSame(text, names, false);
        if (HasFatalFailure()) return;
    }
}

TEST(CompilerAgainstLiteralReading, GeneratedChains) {
    TKelParser names;
    names.SetX(3);
    ExpressionMaker maker(1215);
    for (int round = 0; round < 20000; ++round) {
        const std::string text = maker.Chain();
        if (text.size() > kMaxChainLength) continue;
        ExpectSame(text, names, round % 4 != 0);
        if (HasFatalFailure()) return;
    }
}

TEST(CompilerAgainstLiteralReading, GeneratedChainsWithHazards) {
    TKelParser names;
    names.SetX(3);
    ExpressionMaker maker(1412);
    for (int round = 0; round < 50000; ++round) {
        const std::string text = maker.Chain(true);
        if (text.size() > kMaxChainLength) continue;
        ExpectSame(text, names, round % 3 != 0);
        if (HasFatalFailure()) return;
    }
}

// Operators, signs and brackets without an operand, every arrangement up to four characters: none is an
// expression, and each fails exactly as the literal reading does. A lone "-" once read as 0 on its way to
// the compiler.
TEST(CompilerAgainstLiteralReading, GeneratedLoneOperatorsAndSigns) {
    TKelParser names;
    const std::string alphabet = "+-*/^(),";
    std::vector<std::string> texts{""};
    for (std::size_t length = 1, from = 0; length <= 4; ++length) {
        const std::size_t to = texts.size();
        for (std::size_t k = from; k < to; ++k)
            for (char c : alphabet) texts.push_back(texts[k] + c);
        from = to;
    }
    texts.insert(texts.end(), {"DIV", "MOD", "-DIV", "(MOD)", " - ", "(-)DIV(+)"});
    for (std::size_t k = 1; k < texts.size(); ++k) {
        for (bool fixed : {true, false}) {
            const Outcome fast = RunFast(texts[k], names, fixed);
            ASSERT_FALSE(fast.compile.empty()) << "compiled: " << texts[k];
            ExpectSame(texts[k], names, fixed);
            if (HasFatalFailure()) return;
        }
    }
}

// The exact class and message for the lone operators users type, through the compiler and the component.
TEST(CompilerAgainstLiteralReading, LoneOperatorsFailWithTheirOwnMessage) {
    const struct {
        const char* text;
        const char* className;
        const char* message;
    } cases[] = {
        {"-", "ESyntaxError", "Error parsing expression:\r\r "},
        {"- ", "ESyntaxError", "Error parsing expression:\r\r "},
        {"+", "ESyntaxError", "Error parsing expression:\r+"},
        {"*", "ESyntaxError", "Error parsing expression:\r*"},
        {"-+", "ESyntaxError", "Error parsing expression:\r+\r "},
        {"--", "ESyntaxError", "Error parsing expression:\r-\r "},
        {"(-)", "ESyntaxError", "Error parsing expression:\r(\r)"},
        {"(", "EMissMatchingBracket", "Missing brackets in expression"},
    };
    TKelParser names;
    for (const auto& c : cases) {
        for (bool fixed : {true, false}) {
            const std::string expected = std::string(c.className) + ": " + c.message;
            EXPECT_EQ(RunFast(c.text, names, fixed).compile, expected) << c.text;
            EXPECT_EQ(RunLiteral(c.text, names, fixed).compile, expected) << c.text;
            // The component, also after its quick loop has served the previous expression.
            TKelParser parser;
            parser.SetFixedNumberFormat(fixed);
            parser.SetExpression("1+2");
            parser.Value();
            parser.Value();
            try {
                parser.SetExpression(c.text);
                ADD_FAILURE() << "no exception for " << c.text;
            } catch (const Exception& e) {
                EXPECT_EQ(Describe(e), expected) << c.text;
            }
            EXPECT_EQ(parser.OperationList(), nullptr) << c.text;
            EXPECT_EQ(parser.Value(), 0) << c.text;
            EXPECT_EQ(parser.Value(), 0) << c.text;
        }
    }
}

// Cases worth keeping whatever the generators produce: the C library's own number syntax, huge numbers
// hidden in spans that are no terms, and the consequences the grammar's decisions lead to.
TEST(CompilerAgainstLiteralReading, ChosenExpressions) {
    TKelParser names;
    const char* const fixedCases[] = {
        "MAX(1E5000+1)+(2,3)",
        "(1E5000+1)+(2)",
        "MAX((1,2))",
        "MAX(1,2)+(3,4)",
        "2--3^2",
        "-2X",
        "2X*1E5000",
        "1E5000+2X",
        "(1)+2X",
        "2^(3)",
        "2^(1E19)",
        "2^1E19+2X",
        "1E3000^1",
        "1E19MOD0",
        "-0",
        "-E5",
        "-.",
        "1*1-1*1-1*1",
        "2^-3*4",
        "1E-5*2-3",
        "X*-3",
        "--5^2",
        "-+5^2",
        "2*+5",
        "1DIV-5",
        "2*-X",
        "8DIV2DIV2",
        "7DIVDIV2",
        "DIV2",
        "SIN(1)(2)",
        "MAX(,1)",
        "MAX(1,)",
        "(1)(2)",
        ")1+2(",
        "((1+2))*(3)",
        "E-1*2",
        "e+5",
        // long numbers that raise nothing beside ones that may, as a Power's exponent or by overflowing
        "12345678901234567890-1-1-",
        "1-12345678901234567890/2/-",
        "2^12345678901234567890-1-",
        "2^(-12345678901234567890)-1-",
        "2^((+9E18))-1-",
        "2^E99-1-",
        "1E4899-1-(1)-",
        "9E4932-1-2X",
        "1-1-1/(2)/9E4932*",
        "1.2E4931*10-1-",
        // raising numbers no piece can hold, and ones a piece reaches only through a word operator
        "1/1/#2^(1E19)/1/1-",
        "1/1/#DIV2^(1E19)/1/1-",
        "1/1/2MOD2^(1E19)/1/1-",
        "1/1/2E5000X/1/1-",
        "1/1/X1E5000/1/1-",
        "1/-1E5000/1/1-",
        "1/1/2^((1E19))/1-",
        "1/1/2^((1E19)+1)/1-",
        "1/1/2^0.1E19/1-",
        "(SIN(1)-MAX(1,2)MOD1DIV2^1E19+)(1)/-E^MAX(1,2)-+(SIN(1)/INF)",
        // sums that end in something no term can be: the first piece of a Sum never holds an operator "+"
        "1+2+3(1)",
        "1+1E+5+2(1)",
        "2*+5+3(1)",
        "1-+2+3+4(1)",
        "1+2-3+4",
    };
    for (const char* text : fixedCases) ExpectSame(text, names, true);
    ExpectSame(std::string("1/1/1-\0\0002^(1E19)/1/1", 20), names, true);
    const char* const localeCases[] = {"INF", "NAN", "0X1P3", "0X1P-3*2", "2^INF", "\t5", "1E5000", "INF-1", "1,5",
                                       "-\f-2^A-2^A-5", "2*\t-3^2-1", "NAN(1)+1",
                                       // numbers that run on past a split
                                       "1E-5-1", "2-1E+3*4", "0X1P-3-1", "1E5000-1-", "5+.---1",
                                       // white space the C library skips, and names that hold an X
                                       "\t-5-1-", "1-\t-5/2-", "2^\t1E19-1-", "2^(\t+9E18)-1-", "MAX(1,-2)-X-",
                                       // the C library's numbers beside spans pruned as usual
                                       "1/1/INF/1/1-", "1/1/NAN(1)/1/1-", "1/1/0X1P+3/1/1-", "1/1-INFINITY/1",
                                       "1/1/1,5E5000/1-", "1/1/1E5000,5/1-",
                                       "(SIN(1)/-0.5DIV-INF-MAX(1,2)^INF/-1/XMODMA)X(1,2)",
                                       "(SIN(1)-MAX(1,2)MOD1DIV2^1E19+)(1)/-E^MAX(1,2)-+(SIN(1)/INF)"};
    for (const char* text : localeCases) ExpectSame(text, names, false);
}

}  // namespace
