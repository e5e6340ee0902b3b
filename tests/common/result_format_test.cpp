// Result formatting: rounding half away from zero on the expansion cut to 18 significant digits.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "common/ResultFormat.h"
#include "common/SimpleCalculation.h"

namespace {

TEST(FormatResult, FixedPointRounding) {
    struct Case {
        double value;
        const char* decimals;
        const char* expected;
    };
    // Each row passes its decimals as text; a half rounds away from zero only when the double's
    // expansion, rounded to 18 significant digits, is exactly half, so 2.675, stored just below,
    // gives 2.67, and a result that rounds to zero, as -0.001 at two decimals, loses its minus
    // sign.
    const Case cases[] = {
        {6318, "2", "6318.00"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.125, "2", "0.13"},
        {-0.125, "2", "-0.13"},
        {2.675, "2", "2.67"},  // the double is 2.67499999999999982...
        {1.005, "2", "1.00"},  // 1.00499999999999989...
        {-0.001, "2", "0.00"},
        {-0.0, "3", "0.000"},
        {0, "0", "0"},
        {0.5, "0", "1"},
        {0.05, "1", "0.1"},  // 0.05000000000000000277...
        {0.0049, "2", "0.00"},
        {0.005, "2", "0.01"},  // 0.005000000000000000104...
        {12, "0", "12"},
        {12, "8", "12.00000000"},
        {9.9999, "2", "10.00"},
        {-9.995, "2", "-9.99"},  // -9.99499999999999957...
        {99.5, "0", "100"},
        {3.14159265358979324, "8", "3.14159265"},
        // The expansion is rounded to 18 digits, not cut, before the shown digit is rounded.
        {1000000000000000.125, "2", "1000000000000000.13"},  // exactly half at the 19th digit
        {-1000000000000000.375, "2", "-1000000000000000.38"},
        {1000000000000000.375, "1", "1000000000000000.4"},
        {1234567890.123456789, "8", "1234567890.12345672"},  // the double is 1234567890.1234567165...
        {12345678901234567.0, "2", "12345678901234568.00"},
        {1e-9, "8", "0.00000000"},
        {5e-9, "8", "0.00000001"},
        // More than 18 integer digits: the digits after the 18th are zeros.
        {1e20, "2", "100000000000000000000.00"},
        {123456789012345678901.0, "0", "123456789012345684000"},  // the double is ...683968,
        {-1e19, "1", "-10000000000000000000.0"},
        // Infinities and not-a-number, should a caller pass one.
        {std::numeric_limits<double>::infinity(), "2", "INF"},
        {-std::numeric_limits<double>::infinity(), "2", "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), "2", "NAN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatResult(c.value, c.decimals), c.expected) << c.value << " with " << c.decimals;
}

TEST(FormatResult, LargestDoubleIsWrittenInFull) {
    // DBL_MAX has 309 integer digits; its 19th significant digit is 8, so the first 18 round from
    // 179769313486231570 to 179769313486231571, and the other 291 must be zeros.
    std::string text = FormatResult(DBL_MAX, "0");
    EXPECT_EQ(text.size(), 309u);
    EXPECT_EQ(text.substr(0, 18), "179769313486231571");  // 1797693134862315708145...
    EXPECT_EQ(text.find_first_not_of('0', 18), std::string::npos);
}

TEST(DecimalsFromText, WholeNumbersHeldWithinRangeOthersGiveTwo) {
    struct Case {
        const char* text;
        int expected;
    };
    // Whole numbers above 8 are held at 8 and negative ones at 0, even one too long for any
    // integer type; text that is not a signed whole number after trimming blanks gives 2.
    const Case cases[] = {{"0", 0},  {"3", 3},   {"8", 8},
                          {"12", 8}, {" 4 ", 4}, {"+5", 5},
                          {"-1", 0}, {"007", 7}, {"99999999999999999999", 8},
                          {"", 2},   {"abc", 2}, {"1.5", 2},
                          {"-", 2},  {"3a", 2}};
    for (const auto& c : cases) EXPECT_EQ(DecimalsFromText(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(FormatResult(1.5, "abc"), "1.50");
    EXPECT_EQ(FormatResult(1.5, "12"), "1.50000000");
}

// A slow reference: the exact expansion from glibc's printf, rounded half away from zero to 18 digits as a
// 64-bit integer, and the rounding at the shown digit in 128-bit integer arithmetic.
std::string ReferenceFormat(double value, int decimals) {
    // Folds negative zero into positive zero before the digits are taken.
    if (value == 0) value = 0;
    char buffer[1200];
    // Writes the magnitude in scientific form with 800 digits after the point; glibc prints the
    // exact decimal digits, so the first 19 of them are the true ones.
    std::snprintf(buffer, sizeof buffer, "%.800e", std::fabs(value));
    std::string digits;
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (*p != '.' && digits.size() < 19) digits += *p;
    int exponent = std::atoi(p + 1);
    unsigned __int128 mantissa = std::stoull(digits.substr(0, 18));  // value = mantissa * 10^(exponent - 17)
    // Rounds half away from zero on the 19th digit; a carry to 10^18, as from eighteen nines, is
    // brought back to 18 digits by dividing by 10 and raising the exponent.
    if (digits[18] >= '5' && ++mantissa == 1000000000000000000ull) {
        mantissa /= 10;
        ++exponent;
    }
    // Power of ten that turns the mantissa into units of the last shown digit: 2.5 at 0 decimals
    // has mantissa 250000000000000000 and exponent 0, so shift is -17 and the quotient 2 with
    // remainder half the divisor rounds to 3.
    int shift = exponent - 17 + decimals;
    std::string units;
    if (shift >= 0) {
        units = std::to_string(static_cast<unsigned long long>(mantissa)) +
                std::string(static_cast<std::size_t>(shift), '0');
    } else if (shift < -19) {
        // With mantissa below 10^18 and the divisor at least 10^20, the remainder is under half a
        // unit, so the result is zero.
        units = "0";
    } else {
        unsigned __int128 divisor = 1;
        for (int i = 0; i < -shift; ++i) divisor *= 10;
        // The divisor reaches 10^19 and twice the remainder can pass 64 bits, hence the 128-bit
        // arithmetic.
        unsigned __int128 q = mantissa / divisor, r = mantissa % divisor;
        if (2 * r >= divisor) ++q;
        units = std::to_string(static_cast<unsigned long long>(q));
    }
    // Decides the sign on the rounded units, so a value that rounds to zero is written without a
    // minus.
    bool zero = units.find_first_not_of('0') == std::string::npos;
    while (units.size() < static_cast<std::size_t>(decimals) + 1) units.insert(0, "0");
    std::string text = (value < 0 && !zero) ? "-" : "";
    text += units.substr(0, units.size() - static_cast<std::size_t>(decimals));
    if (decimals > 0) text += "." + units.substr(units.size() - static_cast<std::size_t>(decimals));
    return text;
}

TEST(FormatResult, MatchesExactReference) {
    std::mt19937_64 random(3);
    std::uniform_int_distribution<int> decimals(0, 8), exponent(-12, 22), scale(0, 1000000);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int i = 0; i < 20000; ++i) {
        double value;
        switch (i % 3) {
            // Spreads magnitudes from 10^-12 to 10^22, both signs.
            case 0: value = unit(random) * std::pow(10.0, exponent(random)); break;
            // Decimal halves and their neighbours, where the rounding rule shows.
            case 1: value = (scale(random) + 0.5) / std::pow(10.0, decimals(random)); break;
            // One step of the double above or below a decimal half at the third place, the
            // direction chosen by a bit of the loop counter.
            default: value = std::nextafter(scale(random) / 1000.0 + 0.0005, (i & 4) ? 1e9 : -1e9); break;
        }
        int n = decimals(random);
        // Stops at the first mismatch, printing the value and the decimals.
        ASSERT_EQ(FormatResult(value, std::to_string(n)), ReferenceFormat(value, n)) << value << " with " << n;
    }
}

TEST(ReduceToSignificantDigits, FifteenDigitsHalfAwayFromZero) {
    struct Case {
        double value, expected;
    };
    const Case cases[] = {
        {12345678901234567.0, 12345678901234600.0},
        {-12345678901234567.0, -12345678901234600.0},
        {0.1 + 0.2, 0.3},
        {1.0 / 3, 0.333333333333333},
        {2.0 / 3, 0.666666666666667},
        {999999999999999.5, 1e15},
        {123, 123},
        {0, 0},
    };
    // 12345678901234567 keeps 15 digits; the 16th is 6, so 123456789012345 rounds up to
    // 123456789012346, giving 12345678901234600.
    for (const auto& c : cases) EXPECT_EQ(ReduceToSignificantDigits(c.value, 15), c.expected) << c.value;
    // Rounded to 15 digits the largest double lies beyond itself: it stays as it is.
    EXPECT_EQ(ReduceToSignificantDigits(DBL_MAX, 15), DBL_MAX);
    // The negative largest double is kept likewise.
    EXPECT_EQ(ReduceToSignificantDigits(-DBL_MAX, 15), -DBL_MAX);
    // An infinity stays infinite instead of turning into a number.
    EXPECT_TRUE(std::isinf(ReduceToSignificantDigits(std::numeric_limits<double>::infinity(), 15)));
}

}  // namespace
