// The decimal expansion of a double to 18 significant digits, cut or rounded.
#include "common/DecimalExpansion.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// The first `count` significant digits of the value's exact decimal expansion, cut there.
TDecimalExpansion LeadingDigits(double value, std::size_t count) {
    TDecimalExpansion e;
    e.Negative = std::signbit(value);
    if (value == 0) {
        e.Digits.assign(count, '0');
        return e;
    }
    // Every double's exact expansion has at most 767 significant digits, so this prints it exactly and
    // the cut below truncates rather than rounds twice.
    char buffer[800];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 770);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    std::size_t ePos = text.find('e');
    e.Digits.reserve(count);
    for (std::size_t i = 0; i < ePos && e.Digits.size() < count; ++i)
        if (text[i] != '.') e.Digits += text[i];
    e.Exponent = std::atoi(std::string(text.substr(ePos + 1)).c_str());
    return e;
}

}  // namespace

TDecimalExpansion DecimalExpansion18(double value) { return LeadingDigits(value, 18); }

TDecimalExpansion RoundedDecimalExpansion18(double value) {
    TDecimalExpansion e = LeadingDigits(value, 19);
    const bool up = e.Digits.back() >= '5';
    e.Digits.pop_back();
    if (up) {
        IncrementDigits(e.Digits);
        if (e.Digits.size() > 18) {  // 999... carried into a new first digit
            e.Digits.pop_back();
            ++e.Exponent;
        }
    }
    return e;
}

void IncrementDigits(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}
