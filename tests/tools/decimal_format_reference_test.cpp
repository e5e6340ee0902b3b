// The GMP-based rounding against a plain one that rounds the exact digits printf gives, on many values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "tools/core/DecimalFormat.h"

namespace {

// Rounds a digit string half away from zero at `keep` digits: the first dropped digit decides.
std::string RoundDigits(std::string digits, size_t keep, int& carry) {
    const bool up = digits.size() > keep && digits[keep] >= '5';
    digits.resize(keep);
    carry = 0;
    for (size_t i = digits.size(); up && i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    if (up) carry = 1;
    return digits;
}

// printf's %.100Lf is exact for every value above 2^-36: round its digits to two decimals.
std::string ReferenceFixed2(long double v) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%.100Lf", std::fabs(v));
    std::string text = buffer;
    const size_t point = text.find('.');
    std::string digits = text.substr(0, point) + text.substr(point + 1);
    int carry = 0;
    digits = RoundDigits(digits, point + 2, carry);
    if (carry) digits.insert(0, "1");
    digits.insert(digits.size() - 2, ".");
    while (digits.size() > 4 && digits[0] == '0') digits.erase(0, 1);
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    return (v < 0 && !zero ? "-" : "") + digits;
}

// printf's %.120Le is exact for the magnitudes generated here (1e-12 to 1e22).
std::string ReferenceGeneral15(long double v) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%.120Le", std::fabs(v));
    const std::string text = buffer;
    const size_t e = text.find('e');
    int exponent = std::stoi(text.substr(e + 1));
    int carry = 0;
    std::string digits = RoundDigits(text.substr(0, 1) + text.substr(2, e - 2), 15, carry);
    if (carry) {
        digits.insert(0, "1");
        digits.pop_back();
        ++exponent;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out;
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            out = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        } else {
            digits.resize(std::max(digits.size(), static_cast<size_t>(exponent) + 1), '0');
            out = digits.substr(0, static_cast<size_t>(exponent) + 1);
            if (digits.size() > static_cast<size_t>(exponent) + 1)
                out += "." + digits.substr(static_cast<size_t>(exponent) + 1);
        }
    } else {
        out = digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + "E" + std::to_string(exponent);
    }
    return (v < 0 ? "-" : "") + out;
}

TEST(DecimalFormatReference, FixedTwoDecimalsOnGeneratedValues) {
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> magnitude(-6, 12);
    for (int i = 0; i < 5000; ++i) {
        const double amount = std::pow(10.0, magnitude(rng)) * (rng() % 2 ? 1 : -1);
        ASSERT_EQ(tools::FormatFixed(amount, 2), ReferenceFixed2(amount)) << amount;
        // Exact halves and their neighbours, where half-up and half-even part ways.
        const long double half = static_cast<long double>(rng() % 100000) / 8;
        for (long double v : {half, std::nextafter(half, 0.0L), std::nextafter(half, 1e9L)})
            ASSERT_EQ(tools::FormatFixed(v, 2), ReferenceFixed2(v)) << static_cast<double>(v);
    }
}

TEST(DecimalFormatReference, GeneralFifteenDigitsOnGeneratedValues) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<long double> magnitude(-12, 22);
    for (int i = 0; i < 5000; ++i) {
        const long double v = std::pow(10.0L, magnitude(rng)) * (rng() % 2 ? 1 : -1);
        ASSERT_EQ(tools::FormatGeneral(v), ReferenceGeneral15(v)) << static_cast<double>(v);
        // Exact values of sixteen significant digits ending in 5, ties at the fifteenth: a 15-digit
        // integer and a 5 (written with an exponent), a 14-digit integer and a half (written fixed).
        const auto head = static_cast<long double>(rng() % 900000000000000ULL + 100000000000000ULL);
        for (long double tie : {head * 10 + 5, std::floor(head / 10) + 0.5L})
            ASSERT_EQ(tools::FormatGeneral(tie), ReferenceGeneral15(tie)) << static_cast<double>(tie);
    }
}

}  // namespace
