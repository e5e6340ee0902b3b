// Addition and subtraction of digit texts as on paper: one walk over the columns, carry or borrow.
#include "DigitColumns.h"

#include <algorithm>

namespace tools {

namespace {

// Any character other than a digit reads as 0.
inline unsigned DigitOf(char c) {
    const unsigned d = static_cast<unsigned char>(c) - static_cast<unsigned>('0');
    return d <= 9 ? d : 0;
}

// An operand split at its first point, without the characters that carry no value: leading zeros of
// the integer part and trailing zeros of the fraction (junk counts as a zero there too).
struct Columns {
    std::string_view whole;
    std::string_view fraction;

    explicit Columns(std::string_view text) {
        const size_t point = text.find('.');
        whole = text.substr(0, point);
        if (point != std::string_view::npos) fraction = text.substr(point + 1);
        size_t first = 0;
        while (first < whole.size() && DigitOf(whole[first]) == 0) ++first;
        whole.remove_prefix(first);
        size_t end = fraction.size();
        while (end > 0 && DigitOf(fraction[end - 1]) == 0) --end;
        fraction = fraction.substr(0, end);
    }

    // Digit k places left of the point (k = 0 for units), 0 beyond the operand.
    unsigned Whole(size_t k) const { return k < whole.size() ? DigitOf(whole[whole.size() - 1 - k]) : 0; }
    // Digit k places right of the point (k = 0 for tenths), 0 beyond the operand.
    unsigned Fraction(size_t k) const { return k < fraction.size() ? DigitOf(fraction[k]) : 0; }
};

// Canonical form of a result written as integer digits, a point, fraction digits: leading and trailing
// zeros go, a lone point goes, a value below 1 keeps one "0", zero is "0".
std::string Canonical(std::string text, size_t point, bool negative) {
    size_t end = text.size();
    while (end > point + 1 && text[end - 1] == '0') --end;
    if (end == point + 1) end = point;
    size_t begin = 0;
    while (begin < point && text[begin] == '0') ++begin;
    if (begin == point && end == point) return "0";
    std::string out;
    out.reserve(end - begin + 2);
    if (negative) out += '-';
    if (begin == point) out += '0';
    out.append(text, begin, end - begin);
    return out;
}

// The columns of the result: `wholeWidth` integer digits, the point, `fractionWidth` fraction digits.
struct Layout {
    size_t wholeWidth;
    size_t fractionWidth;
    std::string text;

    Layout(size_t whole, size_t fraction)
        : wholeWidth(whole), fractionWidth(fraction), text(whole + 1 + fraction, '0') {
        text[whole] = '.';
    }
    char& Whole(size_t k) { return text[wholeWidth - 1 - k]; }
    char& Fraction(size_t k) { return text[wholeWidth + 1 + k]; }
};

// Which of the two is larger in magnitude: -1, 0 or 1.
int CompareMagnitude(const Columns& a, const Columns& b) {
    if (a.whole.size() != b.whole.size()) return a.whole.size() < b.whole.size() ? -1 : 1;
    for (size_t k = a.whole.size(); k-- > 0;)
        if (a.Whole(k) != b.Whole(k)) return a.Whole(k) < b.Whole(k) ? -1 : 1;
    const size_t width = std::max(a.fraction.size(), b.fraction.size());
    for (size_t k = 0; k < width; ++k)
        if (a.Fraction(k) != b.Fraction(k)) return a.Fraction(k) < b.Fraction(k) ? -1 : 1;
    return 0;
}

}  // namespace

std::string AddDigitColumns(std::string_view a, std::string_view b) {
    const Columns x(a), y(b);
    // One more integer column for the final carry.
    Layout out(std::max(x.whole.size(), y.whole.size()) + 1, std::max(x.fraction.size(), y.fraction.size()));
    unsigned carry = 0;
    for (size_t k = out.fractionWidth; k-- > 0;) {
        const unsigned sum = x.Fraction(k) + y.Fraction(k) + carry;
        carry = sum >= 10;
        out.Fraction(k) = static_cast<char>('0' + sum - 10 * carry);
    }
    for (size_t k = 0; k < out.wholeWidth; ++k) {
        const unsigned sum = x.Whole(k) + y.Whole(k) + carry;
        carry = sum >= 10;
        out.Whole(k) = static_cast<char>('0' + sum - 10 * carry);
    }
    return Canonical(std::move(out.text), out.wholeWidth, false);
}

std::string SubtractDigitColumns(std::string_view a, std::string_view b) {
    const Columns x(a), y(b);
    const int order = CompareMagnitude(x, y);
    if (order == 0) return "0";
    // The larger magnitude is the minuend, so the leftmost column never borrows.
    const Columns& minuend = order > 0 ? x : y;
    const Columns& subtrahend = order > 0 ? y : x;
    Layout out(minuend.whole.size(), std::max(x.fraction.size(), y.fraction.size()));
    unsigned borrow = 0;
    for (size_t k = out.fractionWidth; k-- > 0;) {
        const unsigned take = subtrahend.Fraction(k) + borrow;
        const unsigned have = minuend.Fraction(k);
        borrow = have < take;
        out.Fraction(k) = static_cast<char>('0' + have + 10 * borrow - take);
    }
    for (size_t k = 0; k < out.wholeWidth; ++k) {
        const unsigned take = subtrahend.Whole(k) + borrow;
        const unsigned have = minuend.Whole(k);
        borrow = have < take;
        out.Whole(k) = static_cast<char>('0' + have + 10 * borrow - take);
    }
    return Canonical(std::move(out.text), out.wholeWidth, order < 0);
}

}  // namespace tools
