// Reading decimal numbers with the point as separator.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "base/Exception.h"
#include "tools/core/FloatText.h"

namespace {

TEST(FloatText, Validity) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"4.90", true}, {"12", true},   {".5", true},     {".", true},     {"5.", true},     {"-1", true},
        {"+1.5", true}, {"  3", true},  {"1e3", true},    {"1E-3", true},  {"2.5e+2", true}, {"-.", true},
        {"", false},    {" ", false},   {"1.2.3", false}, {"..", false},   {"1e", false},    {"e5", false},
        {"-", false},   {"1 ", false},  {"1,5", false},   {"0x10", false}, {"inf", false},   {"nan", false},
        {"1e+", false}, {"--1", false},
    };
    for (const auto& c : cases) EXPECT_EQ(tools::IsValidFloat(c.text), c.valid) << '"' << c.text << '"';
}

TEST(FloatText, Values) {
    EXPECT_EQ(tools::ReadFloat(".5"), 0.5L);
    EXPECT_EQ(tools::ReadFloat("."), 0.0L);
    EXPECT_EQ(tools::ReadFloat(" -2.5e1"), -25.0L);
    EXPECT_EQ(tools::ReadFloat("0.1"), 0.1L);  // nearest 80-bit value, not the double
    EXPECT_EQ(tools::ReadFloat("0e-5000"), 0.0L);
    EXPECT_EQ(tools::ReadFloat("1e4000"), 1e4000L);
}

TEST(FloatText, RefusalsNameTheText) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "不是有效的数字: "},
        {"1.2.3", "不是有效的数字: 1.2.3"},
        {"abc", "不是有效的数字: abc"},
        {"1e5000", "数字超出范围: 1e5000"},
        {"-1e5000", "数字超出范围: -1e5000"},
        {"1e-5000", "数字超出范围: 1e-5000"},  // would read as 0
        {"1e-4940", "数字超出范围: 1e-4940"},  // would lose its digits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tools::ParseFloat(c.text).Error, c.message) << c.text;
        try {
            tools::ReadFloat(c.text);
            ADD_FAILURE() << c.text;
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// The windows run under the user's locale, where the decimal separator may be a comma.
// The test is alone in its process while it switches the locale.
// NOLINTBEGIN(concurrency-mt-unsafe)
TEST(FloatText, PointSeparatorWhateverTheLocale) {
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(tools::ReadFloat("1.5"), 1.5L);
    EXPECT_FALSE(tools::IsValidFloat("1,5"));
    std::setlocale(LC_NUMERIC, "C");
}
// NOLINTEND(concurrency-mt-unsafe)

}  // namespace
