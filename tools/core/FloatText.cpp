// Validation and locale-independent conversion of decimal floating-point texts.
#include "tools/core/FloatText.h"

#include <locale.h>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/Exception.h"

namespace tools {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text rewritten for strtold ("-0.5e3"), or nothing when it is not a number.
std::optional<std::string> Canonical(std::string_view text) {
    // Only spaces are skipped in front, not tabs or line ends; a sign is copied, then the digits
    // before and after a single point are collected apart, so " .5" becomes "0.5" and "5." becomes
    // "5".
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::string out;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) out += text[i++];
    const size_t mantissaStart = i;
    std::string whole, fraction;
    while (i < text.size() && IsDigit(text[i])) whole += text[i++];
    bool point = false;
    if (i < text.size() && text[i] == '.') {
        point = true;
        ++i;
        while (i < text.size() && IsDigit(text[i])) fraction += text[i++];
    }
    // Refused when nothing but a sign was read. A lone point passes and is written as "0".
    if (i == mantissaStart || (!point && whole.empty())) return std::nullopt;
    out += whole.empty() ? "0" : whole;
    if (!fraction.empty()) out += "." + fraction;
    // An exponent needs at least one digit after its optional sign, so "1e" and "1e+" are refused.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        out += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) out += text[i++];
        const size_t exponentStart = i;
        while (i < text.size() && IsDigit(text[i])) out += text[i++];
        if (i == exponentStart) return std::nullopt;
    }
    // Anything left over, trailing blanks included, refuses the whole text.
    if (i != text.size()) return std::nullopt;
    return out;
}

locale_t ClassicLocale() {
    // Made once, on the first call; strtold_l reads this "C" locale, so the point is the separator
    // whatever the process locale is.
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

}  // namespace

bool IsValidFloat(std::string_view text) { return Canonical(text).has_value(); }

TChecked<long double> ParseFloat(std::string_view text) {
    const auto canonical = Canonical(text);
    if (!canonical) return TChecked<long double>::Refused("不是有效的数字: " + QuotedInput(text));
    // Cleared first, since strtold_l only sets errno on a failure and an earlier call could have
    // left ERANGE behind.
    errno = 0;
    const long double value = strtold_l(canonical->c_str(), nullptr, ClassicLocale());
    // ERANGE: an infinity, or a value that underflows to zero or to fewer digits; none may pass changed.
    if (errno == ERANGE || std::isinf(value))
        return TChecked<long double>::Refused("数字超出范围: " + QuotedInput(text));
    return TChecked<long double>::Ok(value);
}

long double ReadFloat(std::string_view text) {
    const auto value = ParseFloat(text);
    if (!value) throw EConvertError(value.Error);
    return *value.Value;
}

}  // namespace tools
