// Reading decimal floating-point texts with the point as separator, whatever the locale.
#pragma once

#include <string_view>

namespace tools {

// True when the whole text is: optional leading blanks, optional sign, digits with at most one point,
// optional exponent ("E" or "e", optional sign, digits). Empty is not valid; a lone point is (it is 0).
bool IsValidFloat(std::string_view text);

// The value of a text that IsValidFloat accepts, as the nearest 80-bit value. Throws EConvertError
// "'TEXT' is not a valid floating point value" for any other text and for a value beyond the range.
long double ReadFloat(std::string_view text);

}  // namespace tools
