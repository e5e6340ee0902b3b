// The GMP long-integer operations against the literal digit-by-digit reference on generated operands.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "LongIntReference.h"
#include "qlLongIntCalc.h"

namespace {

// Operands as a user might type or paste them: leading and trailing zeros, fractions, junk
// characters, empty texts.
std::string RandomOperand(std::mt19937& rng) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    if (pick(20) == 0) return "";
    std::string s(static_cast<size_t>(pick(3)), '0');
    const int length = pick(4) == 0 ? pick(30) + 1 : pick(8) + 1;
    for (int i = 0; i < length; ++i) s += static_cast<char>('0' + pick(10));
    if (pick(2) == 0) {
        s.insert(static_cast<size_t>(pick(static_cast<int>(s.size()) + 1)), ".");
        s += std::string(static_cast<size_t>(pick(3)), '0');
    } else {
        s += std::string(static_cast<size_t>(pick(4)), '0');
    }
    if (pick(6) == 0) {
        static const char junk[] = " -+aZ,x";
        char& victim = s[static_cast<size_t>(pick(static_cast<int>(s.size())))];
        if (victim != '.') victim = junk[pick(7)];
    }
    return s;
}

// At most one point per operand: the literal column walks know of no second one.
TEST(LongIntDifferential, AgreesWithDigitByDigitReference) {
    std::mt19937 rng(20261213);
    for (int i = 0; i < 4000; ++i) {
        const std::string a = RandomOperand(rng), b = RandomOperand(rng);
        ASSERT_EQ(tools::LongIntAdd(a, b), reference::Add(a, b)) << '"' << a << "\" + \"" << b << '"';
        ASSERT_EQ(tools::LongIntSubtract(a, b), reference::Subtract(a, b)) << '"' << a << "\" - \"" << b << '"';
        ASSERT_EQ(tools::LongIntMultiply(a, b), reference::Multiply(a, b)) << '"' << a << "\" * \"" << b << '"';
        const long budget = static_cast<long>(rng() % 60) + 1;
        ASSERT_EQ(tools::LongIntDivide(a, b, budget), reference::Divide(a, b, budget))
            << '"' << a << "\" / \"" << b << "\" to " << budget;
    }
}

}  // namespace
