// Exact decimal expansion of an 80-bit value on GMP, and the two rounding formats built on it.
#include "tools/core/DecimalFormat.h"

#include <gmp.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace tools {

namespace {

// |value| = digits × 10^-scale exactly; digits has no leading zeros ("0" for zero).
struct Expansion {
    std::string digits;
    long scale = 0;
};

Expansion Expand(long double value) {
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);
    auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 64));
    long binaryExponent = exponent - 64L;
    while (mantissa != 0 && (mantissa & 1) == 0 && binaryExponent < 0) {
        mantissa >>= 1;
        ++binaryExponent;
    }
    mpz_t n;
    mpz_init(n);
    mpz_import(n, 1, 1, sizeof mantissa, 0, 0, &mantissa);
    Expansion out;
    if (binaryExponent >= 0) {
        mpz_mul_2exp(n, n, static_cast<mp_bitcnt_t>(binaryExponent));
    } else {
        // m × 2^-k = m × 5^k × 10^-k
        mpz_t five;
        mpz_init(five);
        mpz_ui_pow_ui(five, 5, static_cast<unsigned long>(-binaryExponent));
        mpz_mul(n, n, five);
        mpz_clear(five);
        out.scale = -binaryExponent;
    }
    out.digits.resize(mpz_sizeinbase(n, 10) + 1);
    mpz_get_str(out.digits.data(), 10, n);
    out.digits.resize(std::strlen(out.digits.c_str()));
    mpz_clear(n);
    return out;
}

// Adds one unit in the last place of a digit string.
void Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Keeps `keep` leading digits, rounding half away from zero by the first dropped digit.
void RoundTo(Expansion& e, long keep) {
    const long drop = static_cast<long>(e.digits.size()) - keep;
    if (drop <= 0) return;
    const bool up = keep >= 0 && e.digits[static_cast<size_t>(keep)] >= '5';
    e.digits.resize(static_cast<size_t>(keep < 0 ? 0 : keep));
    if (up) Increment(e.digits);
    if (e.digits.empty()) e.digits.push_back('0');
    e.scale -= drop;
}

const char* NonFinite(long double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

}  // namespace

std::string FormatFixed(long double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    Expansion e = Expand(value);
    RoundTo(e, static_cast<long>(e.digits.size()) - (e.scale - decimals));
    // Now digits × 10^-scale with scale <= decimals; pad to exactly `decimals` fraction digits.
    std::string text = e.digits;
    if (e.scale < decimals) text.append(static_cast<size_t>(decimals - e.scale), '0');
    const auto d = static_cast<size_t>(decimals);
    if (text.size() <= d) text.insert(0, d - text.size() + 1, '0');
    const bool zero = text.find_first_not_of('0') == std::string::npos;
    if (d > 0) text.insert(text.size() - d, 1, '.');
    if (value < 0 && !zero) text.insert(0, 1, '-');
    return text;
}

std::string FormatGeneral(long double value, int precision) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (value == 0) return "0";
    Expansion e = Expand(value);
    RoundTo(e, precision);
    while (e.digits.size() > 1 && e.digits.back() == '0') {
        e.digits.pop_back();
        --e.scale;
    }
    // Decimal exponent of the leading digit: value = d.ddd × 10^lead.
    const long lead = static_cast<long>(e.digits.size()) - 1 - e.scale;
    std::string text;
    if (lead >= -4 && lead < precision) {
        if (e.scale <= 0) {
            text = e.digits + std::string(static_cast<size_t>(-e.scale), '0');
        } else {
            text = e.digits;
            const auto s = static_cast<size_t>(e.scale);
            if (text.size() <= s) text.insert(0, s - text.size() + 1, '0');
            text.insert(text.size() - s, 1, '.');
        }
    } else {
        text = e.digits;
        if (text.size() > 1) text.insert(1, 1, '.');
        text += 'E';
        text += std::to_string(lead);
    }
    if (value < 0) text.insert(0, 1, '-');
    return text;
}

}  // namespace tools
