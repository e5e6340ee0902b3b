// The long-integer operations against the literal digit-by-digit reference on generated operands.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/tools/LongIntReference.h"
#include "tools/core/qlLongIntCalc.h"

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

// Operands built to stress the column walks: long runs of 9s for carries, runs of 0s for borrows, a
// sign in front (it reads as a 0), leading zeros, a point anywhere, lengths from 0 to a few hundred.
std::string ColumnOperand(std::mt19937& rng) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::string s;
    if (pick(4) == 0) s += "-+ "[pick(3)];
    s += std::string(static_cast<size_t>(pick(3) == 0 ? pick(5) : 0), '0');
    const int pieces = pick(5);
    for (int i = 0; i < pieces; ++i) {
        const int length = pick(3) == 0 ? pick(200) + 1 : pick(6) + 1;
        switch (pick(4)) {
            case 0: s += std::string(static_cast<size_t>(length), '9'); break;
            case 1: s += std::string(static_cast<size_t>(length), '0'); break;
            case 2: s += static_cast<char>('1' + pick(9)); break;
            default:
                for (int k = 0; k < length; ++k) s += static_cast<char>('0' + pick(10));
        }
    }
    if (pick(2) == 0) s.insert(static_cast<size_t>(pick(static_cast<int>(s.size()) + 1)), ".");
    return s;
}

// A second operand of the same magnitude as the first, or one unit of its last place away from it, so
// that the difference cancels long runs of digits or the sum carries through them.
std::string Partner(const std::string& a, std::mt19937& rng) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const bool hasPoint = a.find('.') != std::string::npos;
    switch (pick(4)) {
        case 0: return "00" + a + (hasPoint ? "00" : "");  // equal value, written differently
        case 1: {
            std::string unit(a.size(), '0');  // one unit in the operand's last column
            if (!unit.empty()) unit.back() = '1';
            if (const size_t point = a.find('.'); point != std::string::npos) unit[point] = '.';
            return unit;
        }
        case 2: return ColumnOperand(rng);
        default: {
            std::string near = a;  // the same digits with one of them changed
            if (!near.empty()) {
                char& c = near[static_cast<size_t>(pick(static_cast<int>(near.size())))];
                if (c != '.') c = static_cast<char>('0' + pick(10));
            }
            return near;
        }
    }
}

TEST(LongIntDifferential, SumsAndDifferencesAgreeOnCarriesBorrowsAndEqualValues) {
    std::mt19937 rng(20261214);
    for (int i = 0; i < 6000; ++i) {
        std::string a = ColumnOperand(rng), b = Partner(a, rng);
        if (rng() % 2 == 0) std::swap(a, b);
        ASSERT_EQ(tools::LongIntAdd(a, b), reference::Add(a, b)) << '"' << a << "\" + \"" << b << '"';
        ASSERT_EQ(tools::LongIntSubtract(a, b), reference::Subtract(a, b)) << '"' << a << "\" - \"" << b << '"';
    }
}

}  // namespace
