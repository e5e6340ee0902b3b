// Evaluation of a list: the stopping rule of a domain error, the floating-point faults of both units,
// variables read at evaluation time, and release.
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "engine/KelP10Build.h"
#include "engine/KelParser10.h"

namespace {

// A list compiled with a small table of its own and the simple routines, so that a test can add
// routines that fault in a chosen way.
class EvaluatorLoop : public ::testing::Test {
protected:
    EvaluatorLoop() {
        FVariables.Add("X", &FX);
        FVariables.Add("Y", &FY);
    }

    void Compile(const std::string& text) {
        FList = BuildOperationList(text, {FVariables, FFunctions1, FFunctions2}, true);
        for (TKelOperation* op = FList->Head(); op; op = op->next)
            if (!op->routine) op->routine = SimpleOperatorRoutine(op->kind);
    }

    Extended Value() { return EvaluateOperationList(FList.get(), FCalcError); }

    // The class of the fault that evaluation raises, "" when none.
    std::string Fault() {
        try {
            Value();
        } catch (const Exception& e) {
            return e.ClassName();
        }
        return "";
    }

    Extended FX = 0, FY = 0;
    TKelVariableTable FVariables;
    TKelFunctionTable FFunctions1, FFunctions2;
    std::unique_ptr<TKelOperationList> FList;
    bool FCalcError = false;
};

TEST_F(EvaluatorLoop, VariablesAreReadAtEvaluation) {
    Compile("X");
    EXPECT_EQ(FList->Head()->result, &FX);
    FX = 7;
    EXPECT_EQ(Value(), 7);
    Compile("X*X+2*X+1");
    FX = 3;
    EXPECT_EQ(Value(), 16);
    FX = -1;
    EXPECT_EQ(Value(), 0);
}

TEST_F(EvaluatorLoop, DomainErrorStopsAndLeavesStaleResults) {
    Compile("1/0");
    EXPECT_EQ(Value(), 0);
    EXPECT_TRUE(FCalcError);

    Compile("1/0+5");  // the sum is never computed: its slot still holds 0
    EXPECT_EQ(Value(), 0);
    EXPECT_TRUE(FCalcError);

    Compile("X/Y");
    FX = 6, FY = 2;
    EXPECT_EQ(Value(), 3);
    EXPECT_FALSE(FCalcError);
    FY = 0;  // the failing quotient is the last operation; its slot keeps the earlier result
    EXPECT_EQ(Value(), 3);
    EXPECT_TRUE(FCalcError);

    Compile("X/Y+1");
    FY = 2;
    EXPECT_EQ(Value(), 4);
    FY = 0;  // stops at the quotient; the value is the sum's slot from the previous evaluation
    EXPECT_EQ(Value(), 4);
    EXPECT_TRUE(FCalcError);
}

TEST_F(EvaluatorLoop, EmptyListKeepsTheFlag) {
    FList.reset();
    for (bool before : {true, false}) {
        FCalcError = before;
        EXPECT_EQ(Value(), 0);
        EXPECT_EQ(FCalcError, before);
    }
}

TEST_F(EvaluatorLoop, X87FaultsRaiseAtTheFaultingOperation) {
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"1E4000*1E4000", "EOverflow"},
        {"1E4000^2", "EOverflow"},
        {"-1E3000^4", "EOverflow"},
        {"1E4000+1E4000*X", ""},
        {"1E-4000*1E-4000", ""},  // underflow is ignored
        {"1/3", ""},              // so is an inexact result
        {"1E-4940/2", ""},        // and a denormal operand
        {"(1E4000*1E4000)-(1E4000*1E4000)", "EOverflow"},
    };
    for (const auto& c : cases) {
        Compile(c.text);
        EXPECT_EQ(Fault(), c.fault) << c.text;
        EXPECT_FALSE(FCalcError) << c.text;
    }
}

// Routines that fault in the SSE unit, as some library routines do.
void SseOverflow(TKelOperation& op) {
    volatile double big = 1e308;
    volatile double product = big * 10.0;
    *op.result = product;
}

void SseInvalid(TKelOperation& op) {
    volatile double zero = 0.0;
    volatile double nan = zero / zero;
    *op.result = nan;
}

void SseZeroDivide(TKelOperation& op) {
    volatile double zero = 0.0, one = 1.0;
    volatile double infinity = one / zero;
    *op.result = infinity;
}

void X87Invalid(TKelOperation& op) {
    volatile Extended infinity = INFINITY;
    *op.result = infinity - infinity;
}

TEST_F(EvaluatorLoop, FaultsOfEitherUnitAndTheirOrder) {
    FFunctions1.Add("SSEOVF", SseOverflow);
    FFunctions1.Add("SSENAN", SseInvalid);
    FFunctions1.Add("SSEDIV", SseZeroDivide);
    FFunctions1.Add("X87NAN", X87Invalid);
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"SSEOVF(1)", "EOverflow"},  {"SSENAN(1)", "EInvalidOp"}, {"SSEDIV(1)", "EZeroDivide"},
        {"X87NAN(1)", "EInvalidOp"}, {"1/0+SSEOVF(1)", ""},  // the domain error stops evaluation first
    };
    for (const auto& c : cases) {
        Compile(c.text);
        EXPECT_EQ(Fault(), c.fault) << c.text;
    }
}

TEST_F(EvaluatorLoop, FaultEndsEvaluationAndKeepsWrittenSlots) {
    Compile("1E4000*(2*3+X)");  // 2*3 and the sum run before the product that overflows
    FX = 1E4000L;
    EXPECT_EQ(Fault(), "EOverflow");
    Extended* slots = FList->Slots();
    bool sixWritten = false;
    for (std::size_t k = 0; k < FList->SlotCount(); ++k) sixWritten |= slots[k] == 6;
    EXPECT_TRUE(sixWritten);
    // A later evaluation starts with clean flags.
    Compile("1+1");
    EXPECT_EQ(Fault(), "");
}

TEST_F(EvaluatorLoop, ReleaseLeavesVariablesAlone) {
    Compile("X+X*2");
    EXPECT_EQ(FList->SlotCount(), 3u);  // the constant 2 and two result slots
    for (TKelOperation* op = FList->Head(); op; op = op->next)
        for (Extended* slot : {op->first, op->second, op->result})
            EXPECT_TRUE(!slot || slot == &FX || (slot >= FList->Slots() && slot < FList->Slots() + 3));
    FX = 5;
    EXPECT_EQ(Value(), 15);
    FreeOperationList(FList, FVariables);
    EXPECT_EQ(FList, nullptr);
    EXPECT_EQ(FX, 5);
}

// The single-step routines tell a fault from the values alone; the flags of the hardware, read around the
// same arithmetic, are the reference. Special operands are where the two could disagree.
Extended Hardware(std::uint8_t kind, Extended a, Extended b, std::string& fault) {
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile Extended x = a, y = b;
    Extended r = 0;
    switch (kind) {
        case kkNegation: r = -x; break;
        case kkSum: r = x + y; break;
        case kkDifference: r = x - y; break;
        case kkProduct: r = x * y; break;
        case kkQuotient: r = y == 0 ? 0 : x / y; break;
        case kkSquare: r = x * x; break;
        case kkCube: r = (x * x) * x; break;
        default: {
            const Extended square = x * x;
            r = square * square;
        }
    }
    const int raised = std::fetestexcept(FE_INVALID | FE_OVERFLOW | FE_DIVBYZERO);
    fault = raised & FE_INVALID     ? "EInvalidOp"
            : raised & FE_DIVBYZERO ? "EZeroDivide"
            : raised & FE_OVERFLOW  ? "EOverflow"
                                    : "";
    return r;
}

TEST_F(EvaluatorLoop, SingleStepFaultsMatchTheHardwareFlags) {
    const Extended inf = std::numeric_limits<Extended>::infinity();
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    const Extended values[] = {0,        -0.0L,         1,        -1,  2.5L, LDBL_MAX, -LDBL_MAX, 1E2466L, -1E1300L,
                               LDBL_MIN, LDBL_TRUE_MIN, 1E-4000L, inf, -inf, nan};
    const struct {
        const char* text;
        std::uint8_t kind;
    } forms[] = {{"-X", kkNegation},  {"X+Y", kkSum},    {"X-Y", kkDifference}, {"X*Y", kkProduct},
                 {"X/Y", kkQuotient}, {"X^2", kkSquare}, {"X^3", kkCube},       {"X^4", kkFourthPower}};
    for (const auto& form : forms) {
        Compile(form.text);
        for (Extended a : values)
            for (Extended b : values) {
                FX = a, FY = b;
                std::string expected;
                const Extended r = Hardware(form.kind, a, b, expected);
                std::string raised;
                Extended value = 0;
                try {
                    value = Value();
                } catch (const Exception& e) {
                    raised = e.ClassName();
                }
                ASSERT_EQ(raised, expected) << form.text << " with " << a << ", " << b;
                if (expected.empty() && !FCalcError) {
                    EXPECT_TRUE(value == r || (std::isnan(value) && std::isnan(r)))
                        << form.text << " " << a << ", " << b;
                }
            }
    }
}

TEST(EvaluatorThroughComponent, FaultsReachTheReaderOfValue) {
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"COT(0)", "EZeroDivide"},
        {"ARCSIN(2)", "EInvalidOp"},
        {"EXP(20000)", "EOverflow"},
        {"SQR(1E3000)", "EOverflow"},
    };
    for (const auto& c : cases) {
        TKelParser parser;
        parser.SetExpression(c.text);
        std::string raised;
        try {
            parser.Value();
        } catch (const Exception& e) {
            raised = e.ClassName();
        }
        EXPECT_EQ(raised, c.fault) << c.text;
        EXPECT_FALSE(parser.CalcError()) << c.text;
    }
}

}  // namespace
