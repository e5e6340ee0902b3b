// The long-integer tool's four operations: sums and differences column by column on the digit texts,
// products and quotients exactly on GMP integers with a decimal scale.
#include "tools/core/qlLongIntCalc.h"

#include <algorithm>

#include "tools/core/BigDecimal.h"
#include "tools/core/DigitColumns.h"

namespace tools {

namespace {

void MultiplyByPowerOfTen(mpz_t value, long exponent) {
    if (exponent <= 0) return;
    mpz_t power;
    mpz_init(power);
    mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(exponent));
    mpz_mul(value, value, power);
    mpz_clear(power);
}

}  // namespace

// A sum or difference is one pass over the digits: converting to binary and back would cost far more.
std::string LongIntAdd(std::string_view a, std::string_view b) { return AddDigitColumns(a, b); }

std::string LongIntSubtract(std::string_view a, std::string_view b) { return SubtractDigitColumns(a, b); }

std::string LongIntMultiply(std::string_view a, std::string_view b) {
    BigDecimal x, y;
    BigDecimal::Read(a, x);
    BigDecimal::Read(b, y);
    mpz_mul(x.digits, x.digits, y.digits);
    x.scale += y.scale;
    return x.ToText();
}

std::string LongIntDivide(std::string_view a, std::string_view b, long digits) {
    BigDecimal x, y;
    BigDecimal::Read(a, x);
    BigDecimal::Read(b, y);
    if (x.length == 0 || y.length == 0) return "0";
    if (digits < 1) digits = 1;

    // x/y lies strictly between 10^(lx-ly-1) and 10^(lx-ly+1); shifting it by 10^k gives a quotient
    // of `digits` or `digits`+1 digits, and one more truncation by 10 settles the longer case.
    long k = digits - (x.length - y.length);
    MultiplyByPowerOfTen(x.digits, k);
    MultiplyByPowerOfTen(y.digits, -k);
    BigDecimal q;
    mpz_tdiv_q(q.digits, x.digits, y.digits);
    mpz_t limit;
    mpz_init(limit);
    mpz_ui_pow_ui(limit, 10, static_cast<unsigned long>(digits));
    if (mpz_cmp(q.digits, limit) >= 0) {
        mpz_tdiv_q_ui(q.digits, q.digits, 10);
        --k;
    }
    mpz_clear(limit);
    q.scale = k + x.scale - y.scale;
    return q.ToText();
}

TLongIntResult LongIntDivideWithRemainder(std::string_view a, std::string_view b, long digits) {
    TLongIntResult result;
    result.Digits = digits < 1 ? 1 : digits;
    result.Value = LongIntDivide(a, b, result.Digits);
    BigDecimal x, y, q;
    BigDecimal::Read(a, x);
    BigDecimal::Read(b, y);
    BigDecimal::Read(result.Value, q);
    // remainder = x - y×q, both brought to the finer of the two scales.
    mpz_mul(y.digits, y.digits, q.digits);
    y.scale += q.scale;
    const long scale = std::max(x.scale, y.scale);
    MultiplyByPowerOfTen(x.digits, scale - x.scale);
    MultiplyByPowerOfTen(y.digits, scale - y.scale);
    mpz_sub(x.digits, x.digits, y.digits);
    x.scale = scale;
    result.Exact = mpz_sgn(x.digits) == 0;
    result.Remainder = x.ToText();
    return result;
}

}  // namespace tools
