// The long-integer tool's four operations, computed exactly on GMP integers with a decimal scale.
#include "qlLongIntCalc.h"

#include "BigDecimal.h"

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

namespace {

// Sum or difference: both operands on the finer of their two scales, then one GMP step.
std::string Aligned(std::string_view a, std::string_view b, void (*step)(mpz_ptr, mpz_srcptr, mpz_srcptr)) {
    BigDecimal x, y;
    BigDecimal::Read(a, x);
    BigDecimal::Read(b, y);
    AlignScales(x, y);
    step(x.digits, x.digits, y.digits);
    return x.ToText();
}

}  // namespace

std::string LongIntAdd(std::string_view a, std::string_view b) { return Aligned(a, b, mpz_add); }

std::string LongIntSubtract(std::string_view a, std::string_view b) { return Aligned(a, b, mpz_sub); }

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

}  // namespace tools
