// Reading decimal floating-point texts with the point as separator, whatever the locale.
#pragma once

#include <string_view>

#include "tools/core/Checked.h"

namespace tools {

// True when the whole text is: optional leading blanks, optional sign, digits with at most one point,
// optional exponent ("E" or "e", optional sign, digits). Empty is not valid; a lone point is (it is 0).
bool IsValidFloat(std::string_view text);

// The value of a text that IsValidFloat accepts, as the nearest 80-bit value. Refusals:
//   not such a text                                      "不是有效的数字: 1.2.3"
//   beyond the 80-bit range, or so small it would read   "数字超出范围: 1e5000"
//   as 0 or lose digits
TChecked<long double> ParseFloat(std::string_view text);

// ParseFloat's value; throws EConvertError with its message.
long double ReadFloat(std::string_view text);

}  // namespace tools
