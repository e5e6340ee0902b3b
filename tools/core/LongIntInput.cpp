// Checking the long-integer tool's operands before any digit is read, and running the operation.
#include "tools/core/LongIntInput.h"

#include <algorithm>

namespace tools {

namespace {

// Compares against ASCII '0' to '9' directly, so no byte of a multi-byte UTF-8 character ever
// counts as a digit.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Leading zeros and trailing fraction zeros dropped from digits with at most one point.
std::string Canonical(std::string_view text) {
    // With no point, `point` is npos: substr(0, npos) keeps the whole text and the fraction stays
    // empty. For example, "007.500" splits into "007" and "500" and becomes "7.5".
    const size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    // A whole part made only of zeros, or a text such as ".5", gets "0" in front, giving "0" and
    // "0.5"; "0.000" becomes "0".
    std::string out(whole.empty() ? "0" : whole);
    if (!fraction.empty()) out.append(".").append(fraction);
    return out;
}

}  // namespace

TChecked<std::string> ParseLongIntOperand(std::string_view text, std::string_view name) {
    const std::string_view trimmed = TrimBlanks(text);
    // Any name other than "整数二" gets the first operand's message.
    if (trimmed.empty())
        return TChecked<std::string>::Refused(
            std::string(name == "整数二" ? kEmptySecondOperandMessage : kEmptyFirstOperandMessage));
    const auto refuse = [&](std::string_view why) {
        return TChecked<std::string>::Refused(std::string(name).append(why).append(QuotedInput(trimmed)));
    };
    // The operands are unsigned: a sign would otherwise be taken for a digit.
    if (trimmed.front() == '-' || trimmed.front() == '+') return refuse("不能带正负号: ");
    // Digits plus points must make up the whole text, so any other character is refused. For
    // "1,000" there are 4 digits, 0 points and 5 characters; "." alone has no digit, and "1.2.3"
    // has two points.
    const size_t digits = static_cast<size_t>(std::count_if(trimmed.begin(), trimmed.end(), IsDigit));
    const size_t points = static_cast<size_t>(std::count(trimmed.begin(), trimmed.end(), '.'));
    if (digits == 0 || points > 1 || digits + points != trimmed.size()) return refuse("不是有效的数字: ");
    return TChecked<std::string>::Ok(Canonical(trimmed));
}

long QuotientDigits(std::string_view a, std::string_view b) {
    // The canonical length counts a point as well, so "1.5" and "2" give 3.
    return static_cast<long>(std::max(Canonical(TrimBlanks(a)).size(), Canonical(TrimBlanks(b)).size()));
}

TChecked<TLongIntResult> CalculateLongInt(TLongIntOperation operation, std::string_view a, std::string_view b,
                                          long digits) {
    // The first operand is checked first, so when both are bad only its message is returned.
    auto first = ParseLongIntOperand(a, "整数一");
    if (!first) return TChecked<TLongIntResult>::Refused(first.Error);
    auto second = ParseLongIntOperand(b, "整数二");
    if (!second) return TChecked<TLongIntResult>::Refused(second.Error);
    const std::string &x = *first.Value, &y = *second.Value;
    TLongIntResult result;
    switch (operation) {
        case TLongIntOperation::Add: result.Value = LongIntAdd(x, y); break;
        case TLongIntOperation::Subtract: result.Value = LongIntSubtract(x, y); break;
        case TLongIntOperation::Multiply: result.Value = LongIntMultiply(x, y); break;
        case TLongIntOperation::Divide:
            // The operand is already canonical, so every zero divisor ("000", "0.00") arrives here
            // as exactly "0".
            if (y == "0") return TChecked<TLongIntResult>::Refused(std::string(kDivideByZeroMessage));
            result = LongIntDivideWithRemainder(x, y, digits > 0 ? digits : QuotientDigits(x, y));
            break;
    }
    return TChecked<TLongIntResult>::Ok(std::move(result));
}

}  // namespace tools
