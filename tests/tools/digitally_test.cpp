// Base conversion: wrap-around arithmetic of the digit routines and the twelve conversion modes.
#include <gtest/gtest.h>

#include <string>

#include "tools/core/BaseConversion.h"
#include "tools/core/qlDigitally.h"

namespace {

using tools::BaseToInt;
using tools::DigitValue;
using tools::IntToBase;
using tools::PowerOf;

// Letters count 10 to 35 in either case, so 'G' is worth 16 even though it is not a hex digit.
// Every other character, including a non-ASCII byte and '\0', is worth -1.
TEST(Digitally, DigitValuesCoverTheAlphabetInEitherCase) {
    const struct {
        char c;
        int value;
    } cases[] = {{'0', 0},  {'9', 9},  {'A', 10}, {'a', 10}, {'Z', 35},  {'z', 35},
                 {'G', 16}, {' ', -1}, {'-', -1}, {'.', -1}, {'\0', -1}, {'\xE4', -1}};
    for (const auto& c : cases) EXPECT_EQ(DigitValue(c.c), c.value) << int(c.c);
}

// Results are taken modulo 2^32 and read as int32. A negative exponent gives 1, as 0 does. 2^31
// wraps to INT32_MIN and 2^32 to 0.
TEST(Digitally, PowerOfWrapsModulo2To32) {
    EXPECT_EQ(PowerOf(10, 0), 1);
    EXPECT_EQ(PowerOf(10, -3), 1);
    EXPECT_EQ(PowerOf(16, 7), 268435456);
    EXPECT_EQ(PowerOf(2, 31), INT32_MIN);
    EXPECT_EQ(PowerOf(2, 32), 0);
    EXPECT_EQ(PowerOf(10, 10), 1410065408);  // 10^10 mod 2^32
}

// Each character's value is multiplied by its positional weight and the products are summed, all
// wrapping modulo 2^32, with no check against the base. For example, "1-" in base 10 is 1 × 10 +
// (-1) × 1 = 9. "1" followed by 11 zeros in base 8 is 8^11 = 2^33, which wraps to 0, as 4294967296
// = 2^32 does in base 10.
TEST(Digitally, BaseToIntWrapsAndAcceptsAnyCharacter) {
    const struct {
        std::string text;
        int base;
        int32_t value;
    } cases[] = {
        {"1010", 2, 10},
        {"777", 8, 511},
        {"ff", 16, 255},
        {"FFFFFFFF", 16, -1},
        {"80000000", 16, INT32_MIN},
        {"12", 2, 4},  // digits are not checked against the base
        {"G", 16, 16},
        {"1-", 10, 9},  // a character outside the alphabet is worth -1
        {"", 16, 0},
        {std::string(31, '1'), 2, 2147483647},
        {std::string(32, '1'), 2, -1},
        {std::string(33, '1'), 2, -1},  // the 33rd digit's weight wraps to 0
        {"1" + std::string(11, '0'), 8, 0},
        {"4294967296", 10, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(BaseToInt(c.text, c.base), c.value) << c.text << " base " << c.base;
}

// Every digit above the 32nd weighs 0, so only the last 32 digits count: 29 ones then 101 give
// 0xFFFFFFFD.
TEST(Digitally, BaseToIntReadsLongTextsInOnePass) {
    EXPECT_EQ(BaseToInt(std::string(1'000'000, '1') + "101", 2), 0xFFFFFFFD);
}

// The third argument pads with leading zeros to a minimum width. A width shorter than the digits,
// as in (255, 16, 1), cuts nothing.
TEST(Digitally, IntToBaseWritesUpperCaseDigits) {
    EXPECT_EQ(IntToBase(0, 2), "0");
    EXPECT_EQ(IntToBase(255, 16), "FF");
    EXPECT_EQ(IntToBase(35, 36), "Z");
    EXPECT_EQ(IntToBase(8, 8), "10");
    EXPECT_EQ(IntToBase(5, 2, 8), "00000101");
    EXPECT_EQ(IntToBase(255, 16, 1), "FF");
    EXPECT_EQ(IntToBase(0xFFFFFFFF, 16), "FFFFFFFF");
}

// Modes run grouped by source base: index 0 is 2->8, index 6 is 10->2 and index 11 is 16->10.
// Every mode must accept "1".
TEST(BaseConversion, ModesInOrder) {
    const auto modes = tools::base::Modes();
    ASSERT_EQ(modes.size(), 12u);
    EXPECT_EQ(modes[0].Title, "2进制 --> 8进制");
    EXPECT_EQ(modes[0].Code, "2->8");
    EXPECT_EQ(modes[6].Title, "10进制 --> 2进制");
    EXPECT_EQ(modes[11].Title, "16进制 --> 10进制");
    EXPECT_EQ(modes[11].Code, "16->10");
    for (const auto& mode : modes) EXPECT_TRUE(tools::base::ConvertBase(mode.Code, "1").has_value()) << mode.Code;
}

// The lenient ConvertBase never refuses a text in a known mode. A decimal text it cannot read or
// that is out of range becomes "0", and other bases go through the wrapping BaseToInt. For "2->16"
// with "-1": '-' is worth -1 at weight 2 plus 1 at weight 1, which is -1, written as FFFFFFFF.
TEST(BaseConversion, Conversions) {
    const struct {
        const char* code;
        std::string text;
        const char* expected;
    } cases[] = {
        {"10->16", "255", "FF"},
        {"16->2", "ff", "11111111"},
        {"2->10", "1010", "10"},
        {"8->10", "777", "511"},
        {"2->8", "111111", "77"},
        {"8->16", "777", "1FF"},
        {"16->8", "FF", "377"},
        {"8->2", "17", "1111"},
        {"10->8", "64", "100"},
        {"10->2", "0", "0"},
        {"10->2", "abc", "0"},         // not a decimal integer
        {"10->8", "2147483648", "0"},  // out of range
        {"10->16", "2147483647", "7FFFFFFF"},
        {"10->16", "+17", "11"},
        {"10->16", "1.5", "0"},
        {"10->16", "+-1", "0"},
        {"2->10", "12", "4"},
        {"16->10", "G", "16"},
        {"2->10", std::string(31, '1'), "2147483647"},
        {"2->10", std::string(32, '1'), "-1"},
        {"2->10", std::string(33, '1'), "-1"},
        {"16->10", "FFFFFFFF", "-1"},
        {"16->10", "  ff\t", "255"},  // surrounding blanks ignored
        {"10->2", " 5 ", "101"},
        // Negative values in bases 2, 8 and 16 show their 32-bit two's complement.
        {"10->16", "-1", "FFFFFFFF"},
        {"10->2", "-2147483648", "10000000000000000000000000000000"},
        {"10->8", "-8", "37777777770"},
        {"2->16", "-1", "FFFFFFFF"},  // "-" is worth -1 at weight 2
        {"16->2", "80000000", "10000000000000000000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tools::base::ConvertBase(c.code, c.text), std::string(c.expected)) << c.code << " " << c.text;
}

// Blank text gives an empty string, which is still a value. An unknown code, a same-base code or
// an empty code gives no value at all.
TEST(BaseConversion, EmptyTextAndUnknownMode) {
    EXPECT_EQ(tools::base::ConvertBase("2->8", ""), std::string());
    EXPECT_EQ(tools::base::ConvertBase("16->10", " \t "), std::string());
    EXPECT_FALSE(tools::base::ConvertBase("2->36", "1").has_value());
    EXPECT_FALSE(tools::base::ConvertBase("10->10", "1").has_value());
    EXPECT_FALSE(tools::base::ConvertBase("", "1").has_value());
    EXPECT_EQ(tools::base::kEmptySourceMessage, "请输入即将转换的数字。");
}

}  // namespace
