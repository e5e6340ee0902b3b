// Reading lenient digit texts into GMP integers and writing canonical digit texts back.
#include "tools/core/BigDecimal.h"

#include <cstring>

namespace tools {

BigDecimal::BigDecimal() { mpz_init(digits); }

BigDecimal::~BigDecimal() { mpz_clear(digits); }

// Every non-digit, including a sign or a second point, is read as 0, so the value is never
// negative. For example, "0120.500" gives plain "0120500"; the two trailing fraction zeros go,
// then the leading zero, leaving digits 1205, scale 1 and length 4.
void BigDecimal::Read(std::string_view text, BigDecimal& out) {
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);

    std::string plain;
    plain.reserve(whole.size() + fraction.size());
    for (std::string_view part : {whole, fraction})
        for (char c : part) plain.push_back(c >= '0' && c <= '9' ? c : '0');

    // Trailing fraction zeros and leading zeros carry no value; dropping them keeps the integer small.
    size_t end = plain.size();
    size_t fractionDigits = fraction.size();
    // Only zeros of the fraction are dropped; trailing zeros of the whole part are digits of the
    // value.
    while (fractionDigits > 0 && plain[end - 1] == '0') {
        --end;
        --fractionDigits;
    }
    size_t begin = 0;
    while (begin < end && plain[begin] == '0') ++begin;
    plain.resize(end);

    out.scale = static_cast<long>(fractionDigits);
    out.length = static_cast<long>(end - begin);
    // All digits are zero: the scale is reset to 0 so that zero has a single form.
    if (begin == end) {
        mpz_set_ui(out.digits, 0);
        out.scale = 0;
    } else {
        mpz_set_str(out.digits, plain.c_str() + begin, 10);
    }
}

std::string BigDecimal::ToText() const {
    if (mpz_sgn(digits) == 0) return "0";
    // mpz_sizeinbase may count one digit too many, so the string is cut at the terminator that
    // mpz_get_str writes.
    std::string text(mpz_sizeinbase(digits, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, digits);
    text.resize(std::strlen(text.c_str()));
    const bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);

    long fraction = scale;
    // Trailing zeros cancel against the scale: digits 1200 with scale 2 become "12".
    while (fraction > 0 && text.back() == '0') {
        text.pop_back();
        --fraction;
    }
    // A negative scale appends zeros: digits 12 with scale -2 give "1200".
    if (fraction < 0) {
        text.append(static_cast<size_t>(-fraction), '0');
    } else if (fraction > 0) {
        const auto f = static_cast<size_t>(fraction);
        // When there are too few digits for the fraction, zeros are padded so that a 0 precedes
        // the point: digits 5 with scale 3 become "0005", then "0.005".
        if (text.size() <= f) text.insert(0, f - text.size() + 1, '0');
        text.insert(text.size() - f, 1, '.');
    }
    if (negative) text.insert(0, 1, '-');
    return text;
}

}  // namespace tools
