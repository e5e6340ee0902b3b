// The result text: fixed-point with 0 to 8 decimals, rounded half away from zero on the value rounded to 18
// significant digits.
#include <cmath>
#include <string>

#include "common/DecimalExpansion.h"
#include "common/ResultFormat.h"
#include "common/TextHelpers.h"

namespace {
constexpr int kDefaultDecimals = 2;
constexpr int kMaxDecimals = 8;
}  // namespace

// Digits stop being added once the value passes 8, so a long digit run cannot overflow: "123"
// gives 1, then 12, then stays 12 and is held to 8. A sign with no digits gives the default, and a
// "-" before any digits gives 0.
int DecimalsFromText(std::string_view decimals) {
    std::string_view s = TrimControlsAndSpaces(decimals);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return kDefaultDecimals;
    int value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return kDefaultDecimals;
        if (value <= kMaxDecimals) value = value * 10 + (c - '0');
    }
    if (negative) return 0;
    return value > kMaxDecimals ? kMaxDecimals : value;
}

std::string FormatResult(double value, std::string_view decimals) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    const int n = DecimalsFromText(decimals);
    TDecimalExpansion e = RoundedDecimalExpansion18(value);

    // units: the value as a whole number of 10^-n, from the digits down to that place, then rounded.
    const int keep = e.Exponent + n + 1;
    std::string units;
    if (keep >= 18) {
        units = e.Digits + std::string(static_cast<std::size_t>(keep - 18), '0');
    } else if (keep >= 0) {
        units = e.Digits.substr(0, static_cast<std::size_t>(keep));
        // When keep is 0, the first digit decides alone: 0.006 with 2 decimals has exponent -3, so
        // units becomes "0", then "1", which shows as 0.01.
        if (units.empty()) units.assign(1, '0');
        if (e.Digits[static_cast<std::size_t>(keep)] >= '5') IncrementDigits(units);
    } else {
        units.assign(1, '0');
    }

    // Checked before padding, so a value that rounds to zero gets no "-".
    bool zero = units.find_first_not_of('0') == std::string::npos;
    if (units.size() < static_cast<std::size_t>(n) + 1)
        units.insert(0, static_cast<std::size_t>(n) + 1 - units.size(), '0');
    std::size_t intDigits = units.size() - static_cast<std::size_t>(n);
    std::size_t firstSignificant = units.find_first_not_of('0');
    // Leading zeros are dropped, but one integer digit always stays.
    if (firstSignificant == std::string::npos || firstSignificant >= intDigits) firstSignificant = intDigits - 1;
    std::string out;
    if (e.Negative && !zero) out += '-';
    out.append(units, firstSignificant, intDigits - firstSignificant);
    if (n > 0) {
        out += '.';
        out.append(units, intDigits, std::string::npos);
    }
    return out;
}
