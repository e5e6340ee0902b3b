// The three demo documents: their exact lines and the values the document calculation gives them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/ParserAccess.h"
#include "common/ResultFormat.h"
#include "common/TextRules.h"
#include "engine/KelParser10.h"
#include "full/core/DemoDocuments.h"

namespace {

// The demo's lines are joined into one expression. Validity is checked with a non-fatal EXPECT, so
// the evaluation still runs and a failure prints the joined text.
double Calculate(const TDemoDocument& demo) {
    TKelParser parser;
    std::string text = BuildCalculationText(demo.Lines);
    EXPECT_TRUE(ExpressionIsValid(parser, text)) << text;
    return EvaluateExpression(parser, text);
}

TEST(DemoDocuments, CaptionsAndLines) {
    const auto& demos = DemoDocuments();
    ASSERT_EQ(demos.size(), 3u);
    EXPECT_EQ(demos[0].MenuCaption, "简单计算(&A)");
    EXPECT_EQ(demos[1].MenuCaption, "复杂运算(&B)");
    EXPECT_EQ(demos[2].MenuCaption, "计算机配件(&C)");
    // The named accessors are checked by address, so each one refers to the same element of the
    // list rather than to a copy.
    EXPECT_EQ(&DemoSimpleCalculation(), &demos[0]);
    EXPECT_EQ(&DemoComplexCalculation(), &demos[1]);
    EXPECT_EQ(&DemoComputerParts(), &demos[2]);

    // All three demos end with this same line, which is checked for the simple and parts demos.
    const std::string tail = "'请点击[计算]或者按[F5]或者按[F9]计算结果.";
    EXPECT_EQ(DemoSimpleCalculation().Lines, (std::vector<std::string>{"1+2*3-6+2^3+9/3", "", tail}));
    const auto& parts = DemoComputerParts().Lines;
    ASSERT_EQ(parts.size(), 12u);
    EXPECT_EQ(parts[0], "1390     'CPU ");
    EXPECT_EQ(parts[5], "+1080    '显示器");
    EXPECT_EQ(parts[10], "");
    EXPECT_EQ(parts[11], tail);
    const auto& complex = DemoComplexCalculation().Lines;
    ASSERT_EQ(complex.size(), 44u);
    EXPECT_EQ(complex[5], "+2^3         '乘方或开方运算,如2^3即乘方为8;如8^(1/3)即开方为2");
    EXPECT_EQ(complex[25], "+logn(2,3)   '以参数1为底，参数2的对数，如Logn(2,3)即是以2为底，3的对数");
    EXPECT_EQ(complex[31], "+power(2,1/3)'指定某数的指定开方运算，如Power(8,1/3)，即结果为2，为8的开3次方");
    EXPECT_EQ(complex[43], tail);
}

TEST(DemoDocuments, Values) {
    // The simple demo evaluates as 1+6-6+8+3 = 12.
    EXPECT_EQ(Calculate(DemoSimpleCalculation()), 12);
    EXPECT_EQ(Calculate(DemoComputerParts()), 6318);
    // The format "2" gives two decimal places, so 6318 becomes "6318.00".
    EXPECT_EQ(FormatResult(Calculate(DemoComputerParts()), "2"), "6318.00");
    // Selecting lines 2 and 3 of the parts list: the leading "+" is dropped.
    const auto& parts = DemoComputerParts().Lines;
    TKelParser parser;
    EXPECT_EQ(EvaluateExpression(parser, BuildCalculationText({parts[1], parts[2]})), 2270);
}

TEST(DemoDocuments, ComplexCalculationComputesWithItsTwoArgumentCalls) {
    const double pi = std::numbers::pi, e = std::numbers::e;
    // The expected value is summed term by term in the order of the complex demo's lines.
    double expected = 45 + 0.2                                                     // operators, 20%
                      + std::sin(1) + std::cos(1) + std::tan(1) + 1 / std::tan(1)  // sin .. cot
                      + 1 / std::cos(1) + 1 / std::sin(1)                          // sec, csc
                      + pi / 2 + 0 + pi / 4 + pi / 4 + 0 + pi / 2                  // arcsin .. arccsc
                      + 0 + 0 + 0 + std::log2(3) + e + 9 + 3 + 5                   // ln .. trunc
                      + 8 + std::cbrt(2) + 2 + 3                                   // power, power, min, max
                      + 2 + 1 + 3 + 2 + pi + e;                                    // abs .. floor, PI, LE
    double value = Calculate(DemoComplexCalculation());
    // The sum of many floating-point terms is compared within 1e-12 rather than exactly.
    EXPECT_NEAR(value, expected, 1e-12);
    EXPECT_EQ(FormatResult(value, "2"), "105.96");
    // With eight decimals the value 105.9559133… shows as "105.95591330", and with two it rounds
    // to "105.96".
    EXPECT_EQ(FormatResult(value, "8"), "105.95591330");
}

}  // namespace
