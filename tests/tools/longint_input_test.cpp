// The long-integer tool's input check, its zero divisor and the remainder of a truncated quotient.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tools/core/LongIntInput.h"
#include "tools/core/qlLongIntCalc.h"

namespace {

using tools::CalculateLongInt;
using tools::TLongIntOperation;

// Each row gives the operation, both operand texts and the exact error text CalculateLongInt must
// return. The rows also fix the order of the checks: an empty or blank-only first operand is
// reported before anything about the second, as in " " with "x". A first operand with content is
// judged before the second is found empty, as in "x" with "". The zero divisor is refused only
// after both operands pass, so "-0" is refused for its sign, while "000.000" is refused as zero.
TEST(LongIntInput, RefusesWhatIsNoUnsignedNumber) {
    const struct {
        TLongIntOperation operation;
        const char* a;
        const char* b;
        const char* message;
    } cases[] = {
        {TLongIntOperation::Add, "-5", "1", "整数一不能带正负号: -5"},
        {TLongIntOperation::Subtract, "5", "-3", "整数二不能带正负号: -3"},
        {TLongIntOperation::Add, "+5", "1", "整数一不能带正负号: +5"},
        {TLongIntOperation::Add, "1,000", "1", "整数一不是有效的数字: 1,000"},
        {TLongIntOperation::Add, "1 2", "0", "整数一不是有效的数字: 1 2"},
        {TLongIntOperation::Add, "12\n34", "1", "整数一不是有效的数字: 12\n34"},
        {TLongIntOperation::Add, "１２３", "1", "整数一不是有效的数字: １２３"},
        {TLongIntOperation::Multiply, "2", "1.2.3", "整数二不是有效的数字: 1.2.3"},
        {TLongIntOperation::Multiply, "2", ".", "整数二不是有效的数字: ."},
        {TLongIntOperation::Multiply, "2", "1e3", "整数二不是有效的数字: 1e3"},
        {TLongIntOperation::Add, " ", "x", "请输入整数一!"},
        {TLongIntOperation::Add, "", "", "请输入整数一!"},
        {TLongIntOperation::Add, "1", "\t\n", "请输入整数二!"},
        {TLongIntOperation::Add, "x", "", "整数一不是有效的数字: x"},
        {TLongIntOperation::Divide, "5", "0", "除数不能为零"},
        {TLongIntOperation::Divide, "0", "0", "除数不能为零"},
        {TLongIntOperation::Divide, "5", "000.000", "除数不能为零"},
        {TLongIntOperation::Divide, "5", "-0", "整数二不能带正负号: -0"},
    };
    // A refusal must convert to false. The ternary reads Value only when a value came back, so a
    // wrongly accepted case prints that value instead of dereferencing nothing.
    for (const auto& c : cases) {
        const auto result = CalculateLongInt(c.operation, c.a, c.b);
        EXPECT_FALSE(result) << c.a << " " << c.b << " gave " << (result ? result.Value->Value : "");
        EXPECT_EQ(result.Error, c.message) << c.a << " " << c.b;
    }
}

// A hundred digits followed by junk are quoted by their first 40 characters and an ellipsis, so
// the message stays short however much was pasted.
TEST(LongIntInput, LongPasteIsQuotedInPart) {
    const std::string pasted = std::string(100, '1') + "x";
    const auto result = CalculateLongInt(TLongIntOperation::Add, pasted, "1");
    EXPECT_EQ(result.Error, "整数一不是有效的数字: " + std::string(40, '1') + "…");
}

// Blanks around an operand are stripped, and leading zeros and a point with no digits on one side
// are accepted. A negative result is allowed even though the operands may carry no sign. Zero is
// refused only as the divisor, so "0" divided by "7" gives "0".
TEST(LongIntInput, AcceptsDigitsWithBlanksAround) {
    const struct {
        TLongIntOperation operation;
        const char* a;
        const char* b;
        const char* value;
    } cases[] = {
        {TLongIntOperation::Add, " 12\r\n", "1", "13"},
        {TLongIntOperation::Add, "0012", "1", "13"},
        {TLongIntOperation::Add, "1.5", "2.25", "3.75"},
        {TLongIntOperation::Subtract, "5", "12", "-7"},
        {TLongIntOperation::Multiply, "7", "0.0045", "0.0315"},
        {TLongIntOperation::Multiply, ".5", "4.", "2"},
        {TLongIntOperation::Divide, "0", "7", "0"},
    };
    // ASSERT_TRUE ends this case before Value is read, so a refusal shows its error text.
    for (const auto& c : cases) {
        const auto result = CalculateLongInt(c.operation, c.a, c.b);
        ASSERT_TRUE(result) << c.a << " " << c.b << ": " << result.Error;
        EXPECT_EQ(result.Value->Value, c.value) << c.a << " " << c.b;
    }
}

// The remainder is dividend minus divisor times the truncated quotient. For 1000000 / 7 at one
// digit that is 1000000 − 7 × 100000 = 300000. For 10 / 3 at two digits it is 10 − 3 × 3.3 = 0.1.
// Digits reports the budget actually used, also when 0 lets the tool choose.
TEST(LongIntInput, QuotientSaysItsDigitsAndRemainder) {
    const struct {
        const char* a;
        const char* b;
        long digits;  // 0: as the tool chooses
        const char* quotient;
        const char* remainder;
        // The count that Digits must report back.
        long digitsUsed;
    } cases[] = {
        {"7", "2", 0, "3", "1", 1},
        {"07", "2", 0, "3", "1", 1},  // leading zeros do not buy digits
        {"0007.000", "02", 0, "3", "1", 1},
        {"1", "3", 0, "0.3", "0.1", 1},
        {"10", "3", 0, "3.3", "0.1", 2},
        {"10", "4", 0, "2.5", "0", 2},
        {"1000000", "7", 0, "142857.1", "0.3", 7},
        {"12.5", "0.04", 0, "312.5", "0", 4},
        {"1", "7", 30, "0.142857142857142857142857142857", "0.000000000000000000000000000001", 30},
        {"1000000", "7", 1, "100000", "300000", 1},
    };
    for (const auto& c : cases) {
        const auto result = CalculateLongInt(TLongIntOperation::Divide, c.a, c.b, c.digits);
        ASSERT_TRUE(result) << c.a << " / " << c.b << ": " << result.Error;
        EXPECT_EQ(result.Value->Value, c.quotient) << c.a << " / " << c.b;
        EXPECT_EQ(result.Value->Remainder, c.remainder) << c.a << " / " << c.b;
        // Exact must be true exactly when the remainder reads "0". For example, 10 / 4 gives 2.5
        // and is exact.
        EXPECT_EQ(result.Value->Exact, std::string(c.remainder) == "0") << c.a << " / " << c.b;
        EXPECT_EQ(result.Value->Digits, c.digitsUsed) << c.a << " / " << c.b;
    }
}

// dividend = divisor × quotient + remainder, and the remainder is below one unit of the quotient's
// last carried digit times the divisor, on generated operands.
TEST(LongIntInput, RemainderCompletesTheQuotient) {
    // The fixed seed replays the same operands on every run, so a failure can be reproduced.
    std::mt19937 rng(7071);
    auto digitsOf = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>('0' + rng() % 10);
        return s;
    };
    for (int i = 0; i < 2000; ++i) {
        // The divisor starts with "1", so it is never zero. The dividend may be all zeros.
        std::string a = digitsOf(1 + static_cast<int>(rng() % 25)), b = "1" + digitsOf(static_cast<int>(rng() % 12));
        // The insert position is below a.size(), so the point never ends the text but may lead it.
        if (rng() % 2) a.insert(rng() % a.size(), ".");
        const long digits = 1 + static_cast<long>(rng() % 20);
        const auto r = tools::LongIntDivideWithRemainder(a, b, digits);
        // Adding "0" brings the dividend to canonical form, for example "0012.50" to "12.5". Both
        // sides can then be compared as texts.
        ASSERT_EQ(tools::LongIntAdd(tools::LongIntMultiply(b, r.Value), r.Remainder), tools::LongIntAdd(a, "0"))
            << a << " / " << b << " to " << digits;
        // A remainder that is never negative means the quotient never overshoots.
        ASSERT_EQ(r.Remainder.find('-'), std::string::npos) << a << " / " << b;
        // One more unit in the last carried place would overshoot: (q + unit) × b > a.
        std::string unit = r.Value;
        // Zeroing every digit of the quotient and setting the last one to 1 gives one unit of its
        // last place. For "3.3" that is "0.1".
        const size_t point = unit.find('.');
        for (char& c : unit)
            if (c != '.') c = '0';
        unit.back() = '1';
        // A nonzero integer quotient needs a different unit. Here the unit is 10 to the number of
        // positions past the budget. For "100000" at one digit, significant is 1 and the unit is
        // "100000", not "000001". For "3" at five digits it stays "1".
        if (point == std::string::npos && r.Value.find_first_not_of('0') != std::string::npos) {
            // An integer quotient longer than the budget is carried only to its first `digits` digits.
            const size_t significant = std::min(unit.size(), static_cast<size_t>(digits));
            unit = "1" + std::string(unit.size() - significant, '0');
        }
        // Quotient plus one unit, times the divisor, must exceed the dividend. This shows the
        // quotient is the largest truncation the budget allows.
        const std::string over = tools::LongIntMultiply(b, tools::LongIntAdd(r.Value, unit));
        ASSERT_EQ(tools::LongIntSubtract(a, over).front(), '-') << a << " / " << b << " to " << digits;
    }
}

}  // namespace
