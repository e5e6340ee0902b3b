// Rounding of values written from their exact decimal expansion: fixed two decimals and general format.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "tools/core/DecimalFormat.h"

namespace {

using tools::FormatFixed;
using tools::FormatGeneral;

TEST(FormatFixed, RoundsHalfAwayFromZeroOnTheExactValue) {
    const struct {
        long double value;
        const char* expected;
    } cases[] = {
        {0, "0.00"},
        {0.125L, "0.13"},  // an exact half goes up, where printf's half-even gives 0.12
        {0.375L, "0.38"},
        {-0.125L, "-0.13"},
        {2.675, "2.67"},       // the double below 2.675 stays below
        {1.005, "1.00"},       // likewise just below 1.005
        {0.995L, "1.00"},      // the long double just above 0.995, carrying into the units
        {0.005L, "0.00"},      // the long double just below 0.005
        {0.005, "0.01"},       // the double just above it
        {-0.001L, "0.00"},     // no sign on a zero
        {999.995, "1000.00"},  // just above the half: the carry runs through every digit
        {999.995L, "999.99"},  // just below it
        {1570665.72, "1570665.72"},
        {1e15, "1000000000000000.00"},
        {99999999e4, "999999990000.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, 2), c.expected) << static_cast<double>(c.value);
}

TEST(FormatFixed, NotFiniteValues) {
    EXPECT_EQ(FormatFixed(INFINITY, 2), "INF");
    EXPECT_EQ(FormatFixed(-INFINITY, 2), "-INF");
    EXPECT_EQ(FormatFixed(NAN, 2), "NAN");
}

TEST(FormatGeneral, FifteenSignificantDigits) {
    const struct {
        long double value;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {1.0L * 0.0394, "0.0394"},
        {100.0L * 25.4001, "2540.01"},
        {3.0L * 666.6667, "2000.0001"},
        {1852, "1852"},
        {0.0001L, "0.0001"},  // the smallest fixed value
        {0.00009L, "9E-5"},
        {5e-7L, "5E-7"},
        {3.94e-7L, "3.94E-7"},
        {1.5e20L, "1.5E20"},
        {999999999999999.0L, "999999999999999"},
        {1e15L, "1E15"},
        {9999999999999995.0L, "1E16"},            // rounding carries into a new digit
        {100000000000002.5L, "100000000000003"},  // an exact tie goes up, not to even
        {123456789012345678.0L, "1.23456789012346E17"},
        {1.0L / 3, "0.333333333333333"},
        {2.0L / 3, "0.666666666666667"},
        {-2.5L, "-2.5"},
        {-1e-10L, "-1E-10"},
        {LDBL_MAX, "1.18973149535723E4932"},
        {LDBL_TRUE_MIN, "3.64519953188247E-4951"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.expected);
}

}  // namespace
