// Floating values written from their exact decimal expansion, rounding half away from zero.
#pragma once

#include <string>

namespace tools {

// Fixed notation with exactly `decimals` decimals, as "%.2f" shows amounts ("1570665.72"); a value
// that rounds to zero is written without a sign.
std::string FormatFixed(long double value, int decimals);

// General notation rounded to `precision` significant digits without trailing zeros: fixed for 0 and
// for magnitudes from 0.0001 below 10^precision, otherwise mantissa, "E" and exponent ("5E-7", "1.5E20").
std::string FormatGeneral(long double value, int precision = 15);

}  // namespace tools
