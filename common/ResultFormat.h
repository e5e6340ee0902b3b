// The result as the result box shows it: the decimals text read, and the value written with them.
#pragma once

#include <string>
#include <string_view>

// The number of decimals a decimals text stands for: a whole number (blanks around it and a "+" allowed)
// is held within 0 to 8 ("12" gives 8, "-1" gives 0); any other text (empty, "abc", "1.5") gives 2.
int DecimalsFromText(std::string_view decimals);

// Fixed-point text of the value with DecimalsFromText(decimals) decimals, rounded half away from zero at
// the last shown digit of the value's decimal expansion rounded (half away from zero) to 18 significant
// digits: 1000000000000000.125 with 2 decimals shows "1000000000000000.13", 2.675 "2.67"; no sign on a value
// that rounds to zero. An integer part of more than 18 digits is written in full, its digits after the 18th
// being zeros. Infinities and not-a-number give "INF", "-INF" and "NAN".
std::string FormatResult(double value, std::string_view decimals);
