// The path from a text to the parser: normalisation, validity, the value as a double, and no exception out.
#include <gtest/gtest.h>

#include <string>

#include "KelParser10.h"
#include "U_CommonFunction.h"

namespace {

TEST(ExpressionIsValid, NormalisesAndEvaluates) {
    struct Case {
        const char* text;
        bool valid;
        double value;  // what EvaluateExpression gives
    };
    const Case cases[] = {
        {"1+2*3-6+2^3+9/3", true, 12},
        {"  SIN(0)+1\t", true, 1},
        {"[1+2]*{3}", true, 9},
        {"MAX(2,3)", true, 3},
        {"", true, 0},
        {"1+", false, 0},
        {"100元", false, 0},
        {"1 + 2", false, 0},  // blanks inside are the parser's business
        {"max(1,000,000)", false, 0},
        {"2^1E19", false, 0},  // the exponent cannot be truncated: raises while compiling
        {"ln(0)", true, 0},   // a domain error only sets the flag, which these functions never read
        {"1e400", true, 0},   // beyond a double: valid, but the narrowing gives 0
        {"-1e400", true, 0},
    };
    TKelParser parser;
    for (const auto& c : cases) {
        EXPECT_EQ(ExpressionIsValid(parser, c.text), c.valid) << c.text;
        EXPECT_EQ(EvaluateExpression(parser, c.text), c.value) << c.text;
    }
}

TEST(ExpressionIsValid, OnlyAsciiLettersAreLowered) {
    TKelParser parser;
    // "Ｘ" is not an ASCII letter: it stays as it is and the parser rejects it.
    EXPECT_FALSE(ExpressionIsValid(parser, "Ｘ+1"));
    EXPECT_TRUE(ExpressionIsValid(parser, "X+1"));
}

TEST(EvaluateExpression, NarrowsTheValueToADouble) {
    TKelParser parser;
    EXPECT_EQ(EvaluateExpression(parser, "0.1"), 0.1);
    EXPECT_EQ(EvaluateExpression(parser, "1.7976931348623157e308"), 1.7976931348623157e308);
    EXPECT_EQ(EvaluateExpression(parser, "1.7976931348623159e308"), 0.0);
}

TEST(ExpressionIsValid, AnOwnersErrorHandlerIsSetAsideAndKept) {
    TKelParser parser;
    int calls = 0;
    parser.OnParserError = [&calls](TKelCustomParser&, const Exception&) { ++calls; };
    EXPECT_FALSE(ExpressionIsValid(parser, "1+"));
    EXPECT_EQ(EvaluateExpression(parser, "1+"), 0.0);
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(parser.OnParserError);
    parser.SetExpression("1+");
    EXPECT_EQ(calls, 1);
}

}  // namespace
