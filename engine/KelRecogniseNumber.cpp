// Number syntax, conversion to Extended and the power kind of a numeric exponent.
#include "engine/KelRecogniseNumber.h"
#include "engine/KelCharacters.h"

#include <locale.h>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/KelExceptions.h"

namespace {

locale_t ClassicLocale() {
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

// strtold's verdict on a whole NUL-terminated text; overflow to infinity is the only range error raised.
bool Convert(const std::string& text, bool classic, Extended& value) {
    char* end = nullptr;
    errno = 0;
    const Extended v = classic ? strtold_l(text.c_str(), &end, ClassicLocale()) : std::strtold(text.c_str(), &end);
    if (end == text.c_str() || end != text.c_str() + text.size()) return false;
    if (errno == ERANGE && std::isinf(v)) throw EOverflow();
    value = v;
    return true;
}

bool ReadFixed(std::string_view t, Extended& value) {
    std::size_t k = 0;
    const std::size_t n = t.size();
    std::string normal;
    if (k < n && (t[k] == '+' || t[k] == '-')) {
        normal += t[k];
        if (++k == n) return false;
    }
    const std::size_t intStart = k;
    while (k < n && KelIsDigit(t[k])) ++k;
    const std::size_t intEnd = k;
    std::size_t fracStart = k, fracEnd = k;
    if (k < n && t[k] == '.') {
        fracStart = ++k;
        while (k < n && KelIsDigit(t[k])) ++k;
        fracEnd = k;
    }
    std::size_t expStart = k, expEnd = k;
    if (k < n && (t[k] == 'E' || t[k] == 'e')) {
        expStart = ++k;
        if (k < n && (t[k] == '+' || t[k] == '-')) ++k;
        const std::size_t digits = k;
        while (k < n && KelIsDigit(t[k])) ++k;
        if (k == digits) return false;
        expEnd = k;
    }
    if (k != n) return false;
    // An empty mantissa counts as 0; strtold needs at least one digit.
    if (intEnd == intStart) normal += '0';
    normal.append(t.substr(intStart, intEnd - intStart));
    if (fracEnd > fracStart) {
        normal += '.';
        normal.append(t.substr(fracStart, fracEnd - fracStart));
    }
    if (expEnd > expStart) {
        normal += 'e';
        normal.append(t.substr(expStart, expEnd - expStart));
    }
    return Convert(normal, true, value);
}

}  // namespace

bool KelReadNumber(std::string_view text, bool fixedNumberFormat, Extended& value) {
    if (text == "PI" || text == "-PI") {
        value = text[0] == '-' ? -kKelPi : kKelPi;
        return true;
    }
    if (fixedNumberFormat) return ReadFixed(text, value);
    return Convert(std::string(text), false, value);
}

bool KelReadNumberWithin(std::string_view text, bool fixedNumberFormat, Extended& value) {
    if (fixedNumberFormat || text.empty() || text == "PI" || text == "-PI")
        return KelReadNumber(text, fixedNumberFormat, value);
    // strtold takes the longest number at the start: one that ends inside the text leaves the text no
    // number; one that ends exactly at its end is the text's own.
    char* end = nullptr;
    errno = 0;
    const Extended v = std::strtold(text.data(), &end);
    const auto consumed = static_cast<std::size_t>(end - text.data());
    if (consumed > text.size()) return KelReadNumber(text, false, value);
    if (consumed < text.size()) return false;
    if (errno == ERANGE && std::isinf(v)) throw EOverflow();
    value = v;
    return true;
}

std::uint8_t KelPowerKind(Extended v) {
    if (!(std::fabs(v) < 9223372036854775808.0L)) throw EInvalidOp();
    const auto whole = static_cast<std::int64_t>(v);
    const auto n = static_cast<std::int32_t>(static_cast<std::uint32_t>(whole));
    if (static_cast<Extended>(n) != v) return kkPower;
    switch (n) {
        case 2: return kkSquare;
        case 3: return kkCube;
        case 4: return kkFourthPower;
        default: return kkIntPower;
    }
}
