// Decimal arithmetic of any length on digit texts: the four operations of the long-integer tool.
#pragma once

#include <string>
#include <string_view>

namespace tools {

// Operands are read leniently: the first "." separates integer and fraction digits, every other
// character (a blank, a sign, a letter, a further point) counts as the digit 0, and an empty text is
// zero. Results are canonical: no leading zeros, "0" before a lone point, no trailing fraction zeros,
// no point without fraction digits, zero as "0".

std::string LongIntAdd(std::string_view a, std::string_view b);
// A "-" precedes the difference when b > a.
std::string LongIntSubtract(std::string_view a, std::string_view b);
std::string LongIntMultiply(std::string_view a, std::string_view b);
// a / b truncated toward zero to `digits` significant digits (taken as 1 when smaller);
// "0" when a or b is zero.
std::string LongIntDivide(std::string_view a, std::string_view b, long digits);

// A result with what the long-integer window needs to say how far a quotient is carried.
struct TLongIntResult {
    std::string Value;
    std::string Remainder = "0";  // of a quotient: dividend - divisor × quotient
    bool Exact = true;            // the remainder is zero
    long Digits = 0;              // significant digits a quotient was carried to; 0 for the other operations
};

// LongIntDivide with the remainder of the truncated quotient; b must not be zero.
TLongIntResult LongIntDivideWithRemainder(std::string_view a, std::string_view b, long digits);

}  // namespace tools
