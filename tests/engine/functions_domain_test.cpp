// Values, domain errors and floating-point faults of the built-in functions and operator routines,
// read through the parser component as a user's expression would be.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/KelParser10.h"

namespace {

constexpr Extended kPi = 3.14159265358979323846264338327950288L;
constexpr Extended kInf = std::numeric_limits<Extended>::infinity();

// What reading the value of an expression gave: a value with the CalcError flag, or a raised fault.
struct Reading {
    Extended value = 0;
    bool calcError = false;
    std::string raised;  // class name of the fault, empty when none
};

Reading Read(TKelParser& parser, const std::string& expression) {
    Reading reading;
    parser.SetExpression(expression);
    try {
        reading.value = parser.Value();
    } catch (const Exception& e) {
        reading.raised = e.ClassName();
    }
    reading.calcError = parser.CalcError();
    return reading;
}

struct ValueCase {
    const char* expression;
    Extended expected;
    int ulps;  // 0: exact
};

// Every expression reads as a value without a domain error or a fault.
void ExpectValues(std::initializer_list<ValueCase> cases) {
    TKelParser parser;
    for (const ValueCase& c : cases) {
        const Reading r = Read(parser, c.expression);
        EXPECT_EQ(r.raised, "") << c.expression;
        EXPECT_FALSE(r.calcError) << c.expression;
        if (c.ulps == 0)
            EXPECT_EQ(r.value, c.expected) << c.expression;
        else
            EXPECT_NEAR(r.value, c.expected, c.ulps * fabsl(c.expected) * 0x1p-63L) << c.expression;
    }
}

TEST(FunctionValues, EdgeValuesOfTheOneArgumentFunctions) {
    ExpectValues({
        {"SIN(0)", 0, 0},
        {"COS(0)", 1, 0},
        {"ARCTAN(1)", kPi / 4, 2},
        {"ARCSIN(1)", kPi / 2, 0},
        {"ARCCOS(-1)", kPi, 0},
        {"ARCCOS(1)", 0, 0},
        {"ARCCOT(0)", kPi / 2, 0},
        {"ARCCOT(1E-16)", kPi / 2, 0},  // |x| <= ε still counts as 0
        {"ARCCOT(-1E-16)", kPi / 2, 0},
        {"ARCCOT(-1)", -kPi / 4, 2},  // atan(1/x), not the angle in (0, π)
        {"ARCSEC(0)", kInf, 0},
        {"ARCCSC(0)", kInf, 0},
        {"ARCSEC(1E-16)", kInf, 0},
        {"ARCSEC(1)", 0, 0},
        {"ARCCSC(1)", kPi / 2, 0},
        {"CEIL(2.2)", 3, 0},
        {"CEIL(-2.2)", -2, 0},
        {"FLOOR(2.2)", 2, 0},
        {"FLOOR(-2.2)", -3, 0},
        {"CEIL(3)", 3, 0},
        {"FLOOR(3)", 3, 0},
        {"CEIL(-3)", -3, 0},
        {"FLOOR(-3)", -3, 0},
        {"CEIL(0.99999999999999999995)", 1, 0},  // 1 - 2^-64: x + 1 would round up to 2
        {"FLOOR(-0.99999999999999999995)", -1, 0},
        {"TRUNC(-5.9)", -5, 0},
        {"INT(-5.9)", -5, 0},
        {"TRUNC(1E30)", 1E30L, 0},  // Int has no 64-bit range limit
        {"ABS(-2.5)", 2.5L, 0},
        {"SQR(1.5)", 2.25L, 0},
        {"SQRT(0)", 0, 0},
        {"HEAV(0)", 1, 0},
        {"HEAV(-0.1)", 0, 0},
        {"SIGN(-3)", -1, 0},
        {"SIGN(0)", 0, 0},
        {"SIGN(0.5)", 1, 0},
        {"ZERO(0)", 0, 0},
        {"ZERO(-2)", 1, 0},
        {"EXP(-20000)", 0, 0},  // underflow is not a fault
        {"PH(0)", 0, 0},
        {"PH(PI)", kPi, 0},  // y = 0.5 rounds to the even 0
        {"PH(-PI)", -kPi, 0},
        {"PH(1E30)", 0.495389424771536860562586001244L, 2},  // reduced exactly, with no fault
        {"LOG10(1)", 0, 0},
        {"LOG2(8)", 3, 0},
        // exact powers give whole logarithms, so rounding them up or down gives the exponent
        {"CEIL(LOG10(1000))", 3, 0},
        {"FLOOR(LOG10(1E22))", 22, 0},
        {"CEIL(LOGN(10,1000))", 3, 0},
        {"FLOOR(LOGN(7,823543))", 7, 0},
        {"CEIL(LOG10(1001))", 4, 0},
    });
}

TEST(FunctionValues, TanOfRoundedHalfPiIsLargeButNoError) {
    TKelParser parser;
    const Reading r = Read(parser, "TAN(PI/2)");
    EXPECT_EQ(r.raised, "");
    EXPECT_FALSE(r.calcError);
    EXPECT_GT(fabsl(r.value), 1E18L);
}

TEST(FunctionValues, TwoArgumentFunctionsAndPowers) {
    ExpectValues({
        {"MAX(2,3)", 3, 0},
        {"MAX(3,2)", 3, 0},
        {"MIN(2,3)", 2, 0},
        {"MIN(3,2)", 2, 0},
        {"LOGN(2,8)", 3, 0},
        {"INTPOWER(2,10)", 1024, 0},
        {"INTPOWER(2,-2)", 0.25L, 0},
        {"INTPOWER(0,0)", 1, 0},
        {"INTPOWER(2,3.9)", 8, 0},
        {"INTPOWER(2,-3.9)", 0.125L, 0},
        {"INTPOWER(2,4294967298)", 4, 0},    // only the low 32 bits of the exponent count
        {"INTPOWER(1E3000,1)", 1E3000L, 0},  // no squaring after the last bit
        {"1E3000^1", 1E3000L, 0},
        {"POWER(2,0.5)", 1.41421356237309504880168872421L, 2},
        {"POWER(0,0)", 1, 0},
        {"POWER(0,2)", 0, 0},
        {"POWER(-2,2)", 4, 0},
        {"POWER(-2,3)", -8, 0},
        {"(-2)^(1+2)", -8, 0},
        {"POWER(-2,0)", 1, 0},
        {"POWER(-2,-1)", -0.5L, 0},
        {"POWER(1,1E30)", 1, 0},
        {"POWER(2,-2147483648)", 0, 0},  // the e^(b ln a) branch, underflowing quietly
        {"2^-1", 0.5L, 0},
        {"0^0", 1, 0},
        {"ARG(0,1)", kPi / 2, 0},
        {"ARG(0,0)", -kPi / 2, 0},
        {"ARG(0,-1)", -kPi / 2, 0},
        {"ARG(-1,0)", kPi, 0},
        {"7.9MOD2.5", 1, 0},
        {"-7MOD2", -1, 0},
        {"7MOD-2", 1, 0},
        {"7DIV2", 3, 0},
        {"-7DIV2", -3, 0},
        {"7DIV-2.9", -3, 0},
        {"9223372036854775807DIV1", 9223372036854775807.0L, 0},
    });
}

struct FailureCase {
    const char* expression;
    const char* raised;  // nullptr: a domain error (CalcError) instead of a fault
};

TEST(FunctionFailures, DomainErrorsSetCalcErrorAndFaultsRaise) {
    const FailureCase cases[] = {
        {"COTAN(0)", nullptr},
        {"COTAN(-0)", nullptr},
        {"LN(0)", nullptr},
        {"LN(-1)", nullptr},
        {"LOG10(0)", nullptr},
        {"LOG2(-8)", nullptr},
        {"SQRT(-1)", nullptr},
        {"LOGN(0,8)", nullptr},
        {"LOGN(2,-1)", nullptr},
        {"LOGN(8,0)", nullptr},
        {"POWER(-2,0.5)", nullptr},
        {"POWER(-8,1/3)", nullptr},
        {"(-8)^(1/3)", nullptr},
        {"POWER(0,0.5)", nullptr},
        {"POWER(-2,2147483648)", nullptr},
        {"7MOD0", nullptr},
        {"7MOD0.9", nullptr},
        {"7DIV0", nullptr},
        {"7DIV0.9", nullptr},
        {"7DIV0.5", nullptr},
        {"1E19MOD0", nullptr},  // b is truncated first; a is never looked at
        {"1E19DIV-0.5", nullptr},
        {"COT(0)", "EZeroDivide"},
        {"CSC(0)", "EZeroDivide"},
        {"LOGN(1,8)", "EZeroDivide"},
        {"INTPOWER(0,-1)", "EZeroDivide"},
        {"0^-1", "EZeroDivide"},
        {"POWER(0,-1)", "EZeroDivide"},
        {"POWER(0,-2147483648)", "EZeroDivide"},  // ln 0 in the e^(b ln a) branch
        {"ARCSIN(2)", "EInvalidOp"},
        {"ARCSIN(-1.5)", "EInvalidOp"},
        {"ARCCOS(1.5)", "EInvalidOp"},
        {"ARCSEC(0.5)", "EInvalidOp"},
        {"ARCSEC(2E-16)", "EInvalidOp"},
        {"ARCCSC(-0.5)", "EInvalidOp"},
        {"LOGN(1,1)", "EInvalidOp"},
        {"POWER(-2,-2147483648)", "EInvalidOp"},  // ln of a negative number
        {"1E19MOD3", "EInvalidOp"},
        {"7MOD1E19", "EInvalidOp"},
        {"9223372036854775808DIV1", "EInvalidOp"},
        {"INTPOWER(2,1E19)", "EInvalidOp"},
        {"EXP(11357)", "EOverflow"},
        {"EXP(20000)", "EOverflow"},
        {"COSH(12000)", "EOverflow"},
        {"COSH(-12000)", "EOverflow"},
        {"SINH(12000)", "EOverflow"},
        {"SINH(-12000)", "EOverflow"},
        {"SQR(1E3000)", "EOverflow"},
        {"INTPOWER(10,5000)", "EOverflow"},
        {"INTPOWER(2,2147483648)", "EOverflow"},  // low 32 bits read as -2^31: the squares overflow first
        {"1E2000^5", "EOverflow"},
        {"POWER(10,5000.5)", "EOverflow"},
    };
    TKelParser parser;
    for (const FailureCase& c : cases) {
        const Reading r = Read(parser, c.expression);
        if (c.raised) {
            EXPECT_EQ(r.raised, c.raised) << c.expression;
            EXPECT_FALSE(r.calcError) << c.expression;
        } else {
            EXPECT_EQ(r.raised, "") << c.expression;
            EXPECT_TRUE(r.calcError) << c.expression;
            EXPECT_EQ(r.value, 0) << c.expression << ": a fresh result slot";
        }
    }
}

TEST(FunctionValues, ExpLimitIsFinite) {
    TKelParser parser;
    const Reading r = Read(parser, "EXP(11356)");
    EXPECT_EQ(r.raised, "");
    EXPECT_TRUE(std::isfinite(r.value));
    EXPECT_GT(r.value, 1E4931L);
}

}  // namespace
