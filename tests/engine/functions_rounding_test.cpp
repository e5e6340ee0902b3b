// CEIL, FLOOR, TRUNC, INT, MOD and DIV on many generated arguments, against the C library's exact
// rounding functions and the rules of integer division.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/KelFunctions.h"

namespace {

std::string Digits(Extended x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", x);
    return text;
}

TKelRoutine Function1(std::string_view name) {
    for (const TKelFunctionEntry& f : KelFunctions1())
        if (name == f.name) return f.routine;
    return nullptr;
}

// Runs a routine on a hand-made record; returns false when it reported a domain error.
bool RunRoutine(TKelRoutine routine, Extended a, Extended b, Extended& result) {
    Extended first = a, second = b;
    result = 0;
    TKelOperation op;
    op.first = &first;
    op.second = &second;
    op.result = &result;
    routine(op);
    return op.error == 0;
}

// Whole numbers, halves, arbitrary fractions and the neighbours of whole numbers one unit in the last
// place away, where adding or subtracting 1 before cutting would round across a whole number.
std::vector<Extended> GeneratedArguments() {
    std::mt19937_64 random(20261213);
    std::vector<Extended> values = {0.0L, -0.0L, 0.5L, -0.5L, 1 - 0x1p-64L, -(1 - 0x1p-64L), 0x1p62L + 0.5L};
    for (int i = 0; i < 4000; ++i) {
        const int magnitude = static_cast<int>(random() % 63);
        const Extended whole = static_cast<Extended>(random() >> (63 - magnitude));
        const Extended sign = (random() & 1) ? -1 : 1;
        const Extended fraction = static_cast<Extended>(random() >> 11) * 0x1p-53L;
        values.push_back(sign * whole);
        values.push_back(sign * (whole + fraction));
        values.push_back(sign * (whole + 0.5L));
        values.push_back(nextafterl(sign * whole, INFINITY));
        values.push_back(nextafterl(sign * whole, -INFINITY));
    }
    return values;
}

TEST(RoundingFunctions, AgreeWithTheCLibraryOnGeneratedArguments) {
    const struct {
        const char* name;
        Extended (*reference)(Extended);
    } functions[] = {{"CEIL", ceill}, {"FLOOR", floorl}, {"TRUNC", truncl}, {"INT", truncl}};
    const std::vector<Extended> arguments = GeneratedArguments();
    for (const auto& f : functions) {
        const TKelRoutine routine = Function1(f.name);
        ASSERT_NE(routine, nullptr) << f.name;
        int failures = 0;
        for (Extended x : arguments) {
            Extended result;
            ASSERT_TRUE(RunRoutine(routine, x, 0, result));
            if (result != f.reference(x) && ++failures <= 5)
                ADD_FAILURE() << f.name << "(" << Digits(x) << ") = " << Digits(result);
        }
    }
}

TEST(IntegerDivision, ModAndDivFollowTheTruncatedOperands) {
    const TKelRoutine mod = KelOperatorRoutine(kkRemainder);
    const TKelRoutine div = KelOperatorRoutine(kkIntQuotient);
    std::mt19937_64 random(42);
    int failures = 0;
    for (int i = 0; i < 20000; ++i) {
        const Extended a = static_cast<Extended>(static_cast<std::int64_t>(random())) * 0x1p-3L;
        const Extended b = static_cast<Extended>(static_cast<std::int64_t>(random()) >> (random() % 63)) + 0.75L;
        const auto ta = static_cast<std::int64_t>(truncl(a)), tb = static_cast<std::int64_t>(truncl(b));
        Extended remainder, quotient;
        const bool modOk = RunRoutine(mod, a, b, remainder);
        const bool divOk = RunRoutine(div, a, b, quotient);
        if (tb == 0) {
            EXPECT_FALSE(modOk || divOk) << static_cast<double>(b);
            continue;
        }
        ASSERT_TRUE(modOk && divOk);
        // The remainder is exact in fmodl and carries the sign of the dividend.
        const bool consistent =
            remainder == fmodl(truncl(a), truncl(b)) &&
            static_cast<__int128>(static_cast<std::int64_t>(quotient)) * tb + static_cast<std::int64_t>(remainder) ==
                ta;
        if (!consistent && ++failures <= 5) ADD_FAILURE() << Digits(a) << " MOD/DIV " << Digits(b);
    }
}

}  // namespace
