// The shared integer steps of the routines: Trunc's range and the integer power's exponent handling.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/KelFunctions.h"

namespace {

// The evaluation loop reads the x87 status word, so that is where a fault must show.
constexpr unsigned kX87Invalid = 0x01, kX87ZeroDivide = 0x04, kX87Overflow = 0x08;

void ClearX87Faults() { asm volatile("fnclex"); }

unsigned X87Faults() {
    unsigned short status;
    asm volatile("fnstsw %0" : "=m"(status));
    return status & (kX87Invalid | kX87ZeroDivide | kX87Overflow);
}

TEST(KelTrunc, CutsTowardZeroWithinTheSigned64BitRange) {
    const struct {
        Extended x;
        std::int64_t expected;
    } cases[] = {
        {2.9L, 2}, {-2.9L, -2}, {-0.5L, 0}, {0x1p63L - 1, INT64_MAX}, {-(0x1p63L - 1), -INT64_MAX},
    };
    for (const auto& c : cases) {
        ClearX87Faults();
        const auto n = KelTrunc(c.x);
        ASSERT_TRUE(n.has_value()) << static_cast<double>(c.x);
        EXPECT_EQ(*n, c.expected);
        EXPECT_EQ(X87Faults(), 0u);
    }
}

TEST(KelTrunc, MagnitudeOf2To63OrMoreRaisesInvalidOperation) {
    for (Extended x :
         {0x1p63L, -0x1p63L, 1E19L, LDBL_MAX, static_cast<Extended>(INFINITY), static_cast<Extended>(NAN)}) {
        ClearX87Faults();
        EXPECT_FALSE(KelTrunc(x).has_value()) << static_cast<double>(x);
        EXPECT_EQ(X87Faults(), kX87Invalid) << static_cast<double>(x);
    }
    ClearX87Faults();
}

TEST(KelIntPower, ExponentHandling) {
    const struct {
        Extended a;
        std::int32_t n;
        Extended expected;
    } cases[] = {
        {3, 0, 1},
        {0, 0, 1},
        {-2, 5, -32},
        {2, -3, 0.125L},
        {-1, INT32_MIN, 1},  // magnitude 2^31 has no positive int32
        {-1, INT32_MAX, -1},
        {LDBL_MAX, 1, LDBL_MAX},  // the base is not squared after the last bit
        {0x1p9000L, 2, static_cast<Extended>(INFINITY)},
    };
    for (const auto& c : cases) EXPECT_EQ(KelIntPower(c.a, c.n), c.expected) << c.n;
}

TEST(KelIntPower, FaultsComeFromTheArithmetic) {
    ClearX87Faults();
    KelIntPower(LDBL_MAX, 1);
    EXPECT_EQ(X87Faults(), 0u);
    KelIntPower(0x1p9000L, 2);
    EXPECT_EQ(X87Faults(), kX87Overflow);
    ClearX87Faults();
    KelIntPower(0, -1);
    EXPECT_EQ(X87Faults(), kX87ZeroDivide);
    ClearX87Faults();
}

}  // namespace
