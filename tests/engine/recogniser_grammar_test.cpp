// What the grammar accepts and how it groups: values, power kinds, number syntax and the texts it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/KelP10Build.h"
#include "engine/KelParser10.h"

namespace {

struct ValueCase {
    const char* text;
    Extended value;
};

// Grouping shows in the value: "8-4-2" is 2 only when "-" groups to the left.
TEST(Grammar, GroupsAndEvaluates) {
    // In "2--3^2" the first '-' splits off "2", and the right side "-3^2" is classified as a
    // negation of 3^2, so the value is 2 - (-9) = 11. "7.9MOD2.5" works on the truncated operands,
    // 7 MOD 2 = 1. "E5" is a number with an empty mantissa, read as 0, while a lone "E" is the
    // variable E, 0 here.
    const ValueCase cases[] = {
        {"1+2*3-6+2^3+9/3", 12},
        {"8-4-2", 2},
        {"8/4/2", 1},
        {"2*3+4", 10},
        {"2-3*4", -10},
        {"8/4*2", 4},
        {"-5-2", -7},
        {"-X-2", -2},
        {"-(1+2)*3", -9},
        {"2*(-5-2)", -14},
        {"-2^2", -4},
        {"(-2)^2", 4},
        {"2^-1", 0.5},
        {"7DIV2", 3},
        {"8DIV2DIV2", 2},
        {"-7MOD2", -1},
        {"7.9MOD2.5", 1},
        {"1E5", 100000},
        {"1E+5", 100000},
        {"2*1E+5", 200000},
        {"1E+5+1", 100001},
        {"E5", 0},
        {"E+5", 0},
        {".", 0},
        {"5.", 5},
        {".5", 0.5},
        {"5+E", 5},
        {"2--3^2", 11},
        {"MAX(1,MIN(2,3))", 2},
        {"MAX(MIN(2,3),1)", 2},
        {"(1)+(2)", 3},
        {"((1+2))", 3},
        {"2*-3", -6},
        {"2^(3)", 8},
        {"-(-(-(2)))", -2},
        {"SIN(0)+COS(0)", 1},
        {"MAX(-X,1)", 1},
        {"2^(-1)", 0.5},
    };
    for (const ValueCase& c : cases) {
        TKelParser parser;
        parser.SetExpression(c.text);
        EXPECT_EQ(parser.Value(), c.value) << c.text;
        EXPECT_FALSE(parser.CalcError()) << c.text;
    }
}

TEST(Grammar, PiAndSignedZeros) {
    TKelParser parser;
    parser.SetExpression("PI");
    EXPECT_EQ(parser.Value(), 3.14159265358979323846264338327950288L);
    parser.SetExpression("-PI");
    EXPECT_EQ(parser.Value(), -3.14159265358979323846264338327950288L);
    // The sign stays in front of the inserted 0, so "-E5" is read as "-0E5" and "-." as "-0.",
    // both negative zero.
    for (const char* zero : {"-0", "-E5", "-."}) {
        parser.SetExpression(zero);
        EXPECT_EQ(parser.Value(), 0) << zero;
        EXPECT_TRUE(std::signbit(parser.Value())) << zero;
    }
}

std::uint8_t KindOf(const char* text) {
    TKelParser names;
    // Builds without a parser so that a record's kind can be inspected; the last record of the
    // chain is taken as the outermost operation.
    auto list = BuildOperationList(text, {names.Variables(), names.Functions1(), names.Functions2()}, true);
    TKelOperation* op = list->Head();
    while (op->next) op = op->next;
    return op->kind;
}

TEST(Grammar, PowerKindFollowsTheExponent) {
    // The exponent text decides the kind. Brackets around a plain number are stripped while the
    // right side is checked, so "2^(3)" is a cube, but "(1+1)" is no number and gives the general
    // power. 4294967298 is 2^32 + 2: its low 32 bits are 2, but the whole value differs, so it is
    // a general power. -2147483648 fits an int32 exactly and stays an integer power.
    const struct {
        const char* text;
        std::uint8_t kind;
    } cases[] = {
        {"2^0.5", kkPower},         {"2^10", kkIntPower},
        {"3^2", kkSquare},          {"2^3", kkCube},
        {"2^4", kkFourthPower},     {"2^(3)", kkCube},
        {"2^((4))", kkFourthPower}, {"2^-3", kkIntPower},
        {"2^X", kkPower},           {"2^(1+1)", kkPower},
        {"2^SQRT(4)", kkPower},     {"2^4294967298", kkPower},
        {"2^2147483648", kkPower},  {"2^-2147483648", kkIntPower},
        {"2^0", kkIntPower},        {"2^2.0", kkSquare},
        {"2^-0", kkIntPower},       {"PI^2", kkSquare},
    };
    for (const auto& c : cases) EXPECT_EQ(KindOf(c.text), c.kind) << c.text;
}

struct ErrorCase {
    const char* text;
    const char* message;
};

// Texts that are no terms, with the message naming the expression or the last split tried on it.
TEST(Grammar, RefusesWithTheLastSplitTried) {
    // In "2^3^2" the split after the first 2 fails because a power takes no power on its right.
    // The split "2^3" | "2" fails because it takes none on its left either, so that last split is
    // named. "SIN()" leaves the empty argument as the first part and the second untouched. In
    // "MAX(1,2,3)" the second part keeps "2,3" from the first comma, since it is written only
    // after the first part passes.
    const ErrorCase cases[] = {
        {"2^3^2", "Error parsing expression:\r2^3\r2"},
        {"2*-X", "Error parsing expression:\r2\r-X"},
        {"2^-X", "Error parsing expression:\r2\r-X"},
        {"--5", "Error parsing expression:\r-\r5"},
        {"2X", "Error parsing expression:\r2X"},
        {"(2)(3)", "Error parsing expression:\r(2)(3)"},
        {"5+", "Error parsing expression:\r5+"},
        {"+5+2", "Error parsing expression:\r+5+2"},
        {"SIN1", "Error parsing expression:\rSIN1"},
        {"1E", "Error parsing expression:\r1E"},
        {"1.2.3", "Error parsing expression:\r1.2.3"},
        {"1,5", "Error parsing expression:\r1,5"},
        {"2PI", "Error parsing expression:\r2PI"},
        {"DIV2", "Error parsing expression:\rDIV2"},
        {"MAX(1)", "Error parsing expression:\rMAX(1)"},
        {"MAX(1,2,3)", "Error parsing expression:\r1,2\r2,3"},
        {"SIN()", "Error parsing expression:\r\r "},
        {"FOO(1)", "Error parsing expression:\rFOO(1)"},
        {"2+-X", "Error parsing expression:\r2+\rX"},
        {"2--X", "Error parsing expression:\r2-\rX"},
        {"-2X", "Error parsing expression:\r2X\r "},
        {"(1)+2X", "Error parsing expression:\r1\r2X"},
        {"2X*1E5000", "Error parsing expression:\r2X\r1E5000"},
        {"1+*2", "Error parsing expression:\r1+\r2"},
        {")1+2(", "Error parsing expression:\r)1\r2("},
    };
    TKelParser names;
    for (const ErrorCase& c : cases) {
        try {
            BuildOperationList(c.text, {names.Variables(), names.Functions1(), names.Functions2()}, true);
            ADD_FAILURE() << c.text << " compiled";
        } catch (const ESyntaxError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.text;
        }
    }
}

// Number reading raises while compiling; which number is read first decides between two faults.
TEST(Grammar, NumberReadingFaults) {
    // The left side is checked first, so "1E5000+2X" overflows while reading 1E5000 before "2X" is
    // refused, whereas "2X*1E5000" in the refusal list never reads its number. An exponent of 2^63
    // or more, such as 1E19, is an invalid operation, while 9.2E18 still lies below 2^63 ≈
    // 9.223E18. An underflow such as 1E-5000 is no fault.
    const struct {
        const char* text;
        bool fixed;
        const char* error;  // class name, or "" when it compiles
    } cases[] = {
        {"1E5000+2X", true, "EOverflow"},
        {"1E5000", true, "EOverflow"},
        {"1.2E4932", true, "EOverflow"},
        {"1.18973149535723176502E4932", true, ""},
        {"1E-5000", true, ""},
        {"2^(1E19)", true, "EInvalidOp"},
        {"2^1E19+2X", true, "EInvalidOp"},
        {"2^-1E19", true, "EInvalidOp"},
        {"2^9.2E18", true, ""},
        {"1E5000", false, "EOverflow"},
        {"2^INF", false, "EInvalidOp"},
        {"2^NAN", false, "EInvalidOp"},
    };
    TKelParser names;
    for (const auto& c : cases) {
        std::string raised;
        try {
            BuildOperationList(c.text, {names.Variables(), names.Functions1(), names.Functions2()}, c.fixed);
        } catch (const Exception& e) {
            raised = e.ClassName();
        }
        EXPECT_EQ(raised, c.error) << c.text;
    }
}

// Without the fixed format the C library reads the number, and all of the text must be used.
TEST(Grammar, LocaleNumberFormat) {
    // PI is matched before any conversion. strtold must consume the whole text: it stops before
    // the E of "1.5E" and reads nothing of "E5" or ".", so those are refused.
    const struct {
        const char* text;
        bool number;
        Extended value;
    } cases[] = {
        {"1.5", true, 1.5},  {"0X10", true, 16},
        {"1E3", true, 1000}, {"1.5E", false, 0},
        {"E5", false, 0},    {"1,5", false, 0},
        {".", false, 0},     {"PI", true, 3.14159265358979323846264338327950288L},
    };
    for (const auto& c : cases) {
        TKelParser parser;
        parser.SetFixedNumberFormat(false);
        if (!c.number) {
            EXPECT_THROW(parser.SetExpression(c.text), ESyntaxError) << c.text;
            continue;
        }
        parser.SetExpression(c.text);
        EXPECT_EQ(parser.Value(), c.value) << c.text;
    }
}

}  // namespace
