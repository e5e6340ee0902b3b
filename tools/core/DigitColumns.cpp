// Addition and subtraction of digit texts as on paper: one walk over the columns, carry or borrow.
#include "tools/core/DigitColumns.h"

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

    // Digit k places right of the point (k = 0 for tenths), 0 beyond the operand.
    unsigned Fraction(size_t k) const { return k < fraction.size() ? DigitOf(fraction[k]) : 0; }
};

// The result's text: `spare` columns kept free for a carry, a "0" before the point and a sign, then
// `wholeWidth` integer digits, the point and `fractionWidth` fraction digits.
struct Layout {
    size_t point;
    std::string text;

    Layout(size_t spare, size_t wholeWidth, size_t fractionWidth)
        : point(spare + wholeWidth), text(spare + wholeWidth + 1 + fractionWidth, '0') {
        text[point] = '.';
    }

    // In place, so a long result is not copied again: no leading or trailing zeros, no lone point, one
    // "0" before the point of a value below 1, zero as "0".
    std::string Canonical(bool negative) && {
        size_t end = text.size();
        while (end > point + 1 && text[end - 1] == '0') --end;
        if (end == point + 1) end = point;
        size_t begin = 0;
        while (begin < point && text[begin] == '0') ++begin;
        if (begin == point && end == point) return "0";
        if (begin == point) text[--begin] = '0';
        if (negative) text[--begin] = '-';
        text.erase(end);
        text.erase(0, begin);
        return std::move(text);
    }
};

// Walks the columns of x and y from the rightmost to the leftmost, writing step(digit of x, digit of y)
// into each column of `out` (the spare columns included); the loops are split where an operand ends,
// so the long middle stretch reads both digits without bounds checks.
template <class Step>
void WalkColumns(const Columns& x, const Columns& y, Layout& out, Step step) {
    char* column = out.text.data() + out.text.size();
    const size_t sharedFraction = std::min(x.fraction.size(), y.fraction.size());
    for (size_t k = x.fraction.size(); k-- > sharedFraction;) *--column = step(DigitOf(x.fraction[k]), 0u);
    for (size_t k = y.fraction.size(); k-- > sharedFraction;) *--column = step(0u, DigitOf(y.fraction[k]));
    for (size_t k = sharedFraction; k-- > 0;) *--column = step(DigitOf(x.fraction[k]), DigitOf(y.fraction[k]));
    --column;  // the point

    const char* xDigit = x.whole.data() + x.whole.size();
    const char* yDigit = y.whole.data() + y.whole.size();
    const size_t sharedWhole = std::min(x.whole.size(), y.whole.size());
    for (size_t k = 0; k < sharedWhole; ++k) *--column = step(DigitOf(*--xDigit), DigitOf(*--yDigit));
    for (size_t k = sharedWhole; k < x.whole.size(); ++k) *--column = step(DigitOf(*--xDigit), 0u);
    for (size_t k = sharedWhole; k < y.whole.size(); ++k) *--column = step(0u, DigitOf(*--yDigit));
    while (column != out.text.data()) *--column = step(0u, 0u);
}

// Which of the two is larger in magnitude: -1, 0 or 1.
int CompareMagnitude(const Columns& a, const Columns& b) {
    if (a.whole.size() != b.whole.size()) return a.whole.size() < b.whole.size() ? -1 : 1;
    for (size_t i = 0; i < a.whole.size(); ++i)
        if (DigitOf(a.whole[i]) != DigitOf(b.whole[i])) return DigitOf(a.whole[i]) < DigitOf(b.whole[i]) ? -1 : 1;
    const size_t width = std::max(a.fraction.size(), b.fraction.size());
    for (size_t k = 0; k < width; ++k)
        if (a.Fraction(k) != b.Fraction(k)) return a.Fraction(k) < b.Fraction(k) ? -1 : 1;
    return 0;
}

}  // namespace

std::string AddDigitColumns(std::string_view a, std::string_view b) {
    const Columns x(a), y(b);
    // One spare column takes the final carry, or the "0" before the point of a sum below 1.
    Layout out(1, std::max(x.whole.size(), y.whole.size()), std::max(x.fraction.size(), y.fraction.size()));
    unsigned carry = 0;
    WalkColumns(x, y, out, [&carry](unsigned dx, unsigned dy) {
        const unsigned sum = dx + dy + carry;
        carry = sum >= 10;
        return static_cast<char>('0' + sum - 10 * carry);
    });
    return std::move(out).Canonical(false);
}

std::string SubtractDigitColumns(std::string_view a, std::string_view b) {
    const Columns x(a), y(b);
    const int order = CompareMagnitude(x, y);
    if (order == 0) return "0";
    // The larger magnitude is the minuend, so the leftmost column never borrows.
    const Columns& minuend = order > 0 ? x : y;
    const Columns& subtrahend = order > 0 ? y : x;
    // Two spare columns: "-0" in front of a negative difference below 1.
    Layout out(2, minuend.whole.size(), std::max(x.fraction.size(), y.fraction.size()));
    unsigned borrow = 0;
    WalkColumns(minuend, subtrahend, out, [&borrow](unsigned have, unsigned give) {
        const unsigned take = give + borrow;
        borrow = have < take;
        return static_cast<char>('0' + have + 10 * borrow - take);
    });
    return std::move(out).Canonical(order < 0);
}

}  // namespace tools
