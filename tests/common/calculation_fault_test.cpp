// Why a calculation has no proper value: the reason behind "计算出错: <reason>", and the value beside it.
#include <gtest/gtest.h>

#include <string>

#include "common/CalculationFault.h"
#include "common/ParserAccess.h"
#include "engine/KelParser10.h"

namespace {

using enum TCalculationFault;

TEST(CalculationFault, ValuesAndReasonsOfDocumentExpressions) {
    const struct {
        const char* text;
        double value;
        TCalculationFault fault;
    } cases[] = {
        {"1+1", 2, None},
        {"1-1", 0, None},
        {"1.7976931348623157e308", 1.7976931348623157e308, None},
        {"1/0", 0, DivisionByZero},
        {"1/0+5", 0, DivisionByZero},
        {"7div0.9", 0, DivisionByZero},
        {"7mod0", 0, DivisionByZero},
        {"sqrt(-1)", 0, DomainError},
        {"ln(0)", 0, DomainError},
        {"logn(0,8)", 0, DomainError},
        {"power(-2,0.5)", 0, DomainError},
        {"cotan(0)", 0, DomainError},
        {"1e308*10", 0, Overflow},
        {"1e4000", 0, Overflow},
        {"-1e4000", 0, Overflow},
        {"arcsec(0)", 0, Overflow},
        // faults the engine raises: ExpressionIsValid rejects these texts, the reason is still told
        {"cot(0)", 0, DivisionByZero},
        {"arcsin(2)", 0, InvalidOperation},
        {"exp(11357)", 0, Overflow},
        {"1e5000", 0, Overflow},
        // the compiler's own errors are no calculation fault
        {"1+", 0, None},
        {"-", 0, None},
        {"1 + 2", 0, None},
    };
    TKelParser parser;
    for (const auto& c : cases) {
        const TCalculationOutcome outcome = EvaluateWithFault(parser, c.text);
        EXPECT_EQ(outcome.Value, c.value) << c.text;
        EXPECT_EQ(outcome.Fault, c.fault) << c.text;
        EXPECT_EQ(EvaluateExpression(parser, c.text), c.value) << c.text;
    }
}

TEST(CalculationFault, ReasonTexts) {
    EXPECT_EQ(CalculationFaultText(None), "");
    EXPECT_EQ(CalculationFaultText(DivisionByZero), "除数为零");
    EXPECT_EQ(CalculationFaultText(InvalidOperation), "无效运算");
    EXPECT_EQ(CalculationFaultText(Overflow), "溢出");
    EXPECT_EQ(CalculationFaultText(DomainError), "定义域错误");
}

// From the second read on the component's quick loop runs; the operation it stopped at must still be the
// one that tells the reason, also where an earlier read stopped elsewhere.
TEST(CalculationFault, DomainFaultOfTheQuickLoopsStop) {
    TKelParser parser;
    parser.SetExpression("SQRT(X)+1/Y");
    parser.SetY(2);
    EXPECT_EQ(parser.Value(), 0.5);
    EXPECT_EQ(parser.Value(), 0.5);
    parser.SetY(0);
    parser.Value();
    ASSERT_TRUE(parser.CalcError());
    EXPECT_EQ(DomainFaultOf(parser), DivisionByZero);
    parser.SetX(-1);
    parser.Value();
    ASSERT_TRUE(parser.CalcError());
    EXPECT_EQ(DomainFaultOf(parser), DomainError);
    parser.SetX(4);
    parser.Value();
    ASSERT_TRUE(parser.CalcError());
    EXPECT_EQ(DomainFaultOf(parser), DivisionByZero);
}

}  // namespace
