// The long-integer operations: reading of operands, canonical results, and the worked examples.
#include <gtest/gtest.h>

#include <string>

#include "tools/core/qlLongIntCalc.h"

namespace {

using tools::LongIntAdd;
using tools::LongIntDivide;
using tools::LongIntMultiply;
using tools::LongIntSubtract;

struct BinaryCase {
    const char* a;
    const char* b;
    const char* expected;
};

TEST(LongIntAdd, CanonicalSums) {
    const BinaryCase cases[] = {
        {"0012", "1", "13"},                                     // leading zeros dropped
        {"99999999999999999999", "1", "100000000000000000000"},  // carry out of twenty nines
        {"1.5", "2.25", "3.75"},
        {"0.25", "0.75", "1"},  // fraction vanishes: no point left
        {".5", ".5", "1"},      // a leading point reads as 0.
        {"0.05", "0", "0.05"},  // one zero before the point
        {"1.50", "0", "1.5"},   // trailing fraction zeros dropped
        {"1200", "0", "1200"},  // integer zeros stay
        {"", "", "0"},          // empty is zero
        {"", "7", "7"},
        {"000", "0.000", "0"},
        {"1 2", "0", "102"},      // a blank counts as the digit 0
        {"-5", "1", "6"},         // so does a sign
        {"a1", "1", "2"},         // and a letter
        {"1.2.3", "0", "1.203"},  // only the first point separates
    };
    for (const auto& c : cases) EXPECT_EQ(LongIntAdd(c.a, c.b), c.expected) << c.a << " + " << c.b;
}

TEST(LongIntSubtract, SignAndCanonicalForm) {
    const BinaryCase cases[] = {
        {"5", "12", "-7"},
        {"12", "12", "0"},  // never "-0"
        {"0.5", "0.75", "-0.25"},
        {"12.5", "12.25", "0.25"},
        {"100", "0.001", "99.999"},
        {"0.001", "100", "-99.999"},
        {"", "3", "-3"},
        {"1000000000000000000000", "1", "999999999999999999999"},
        {"007", "07.000", "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(LongIntSubtract(c.a, c.b), c.expected) << c.a << " - " << c.b;
}

TEST(LongIntMultiply, PointPlacement) {
    const BinaryCase cases[] = {
        {"1.20", "2.50", "3"},  {"7", "0.0045", "0.0315"},
        {"0.1", "0.1", "0.01"}, {"12", "0", "0"},
        {"", "5", "0"},         {"123456789", "987654321", "121932631112635269"},
        {"250", "40", "10000"},
    };
    for (const auto& c : cases) EXPECT_EQ(LongIntMultiply(c.a, c.b), c.expected) << c.a << " * " << c.b;
}

TEST(LongIntDivide, TruncatesToBudget) {
    const struct {
        const char* a;
        const char* b;
        long digits;
        const char* expected;
    } cases[] = {
        {"10", "3", 2, "3.3"},
        {"1", "3", 1, "0.3"},
        {"100", "7", 3, "14.2"},
        {"1000000", "7", 7, "142857.1"},
        {"1200", "123", 4, "9.756"},
        {"7", "2", 1, "3"},             // truncated, never rounded
        {"1000000", "7", 1, "100000"},  // integer positions beyond the budget become zeros
        {"12.5", "0.04", 4, "312.5"},
        {"1", "8", 10, "0.125"},  // an exact quotient stops early
        {"2", "3", 5, "0.66666"},
        {"1", "1000", 3, "0.001"},
        {"5", "0", 3, "0"},
        {"0", "5", 3, "0"},
        {"", "5", 3, "0"},
        {"abc", "5", 3, "0"},  // junk reads as zero digits
        {"9", "3", 0, "3"},    // a budget below 1 counts as 1
        {"99999999999999999999", "3", 20, "33333333333333333333"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LongIntDivide(c.a, c.b, c.digits), c.expected) << c.a << " / " << c.b << " to " << c.digits;
}

TEST(LongIntOperations, LongOperandsKeepEveryDigit) {
    const std::string nines(5000, '9');
    EXPECT_EQ(LongIntAdd(nines, "1"), "1" + std::string(5000, '0'));
    EXPECT_EQ(LongIntSubtract("1" + std::string(5000, '0'), "1"), nines);
    EXPECT_EQ(LongIntMultiply(nines, nines), std::string(4999, '9') + "8" + std::string(4999, '0') + "1");
    EXPECT_EQ(LongIntDivide(LongIntMultiply(nines, nines), nines, 10000), nines);
    EXPECT_EQ(LongIntDivide("1", "0." + std::string(3000, '0') + "1", 1), "1" + std::string(3001, '0'));
}

}  // namespace
