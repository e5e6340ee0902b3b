// Exact loan amounts: the rate is a decimal, so every amount is a rational; all amounts of a schedule
// share one denominator, and the running sums are sums of numerators.
#include "tools/core/LoanAmounts.h"

#include <gmp.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "tools/core/FloatText.h"

namespace tools::loan {

namespace {

class Integer {
public:
    Integer() { mpz_init(v); }
    explicit Integer(unsigned long value) { mpz_init_set_ui(v, value); }
    ~Integer() { mpz_clear(v); }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
    mpz_t v;
};

constexpr long kMaxRateDecimals = 12;

// The rate text as digits × 10^exponent, negative when it carries a minus.
struct DecimalRate {
    std::string digits;  // no leading zeros; empty for zero
    long exponent = 0;
    bool negative = false;
};

DecimalRate ReadDecimalRate(std::string_view text) {
    DecimalRate rate;
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) rate.negative = text[i++] == '-';
    bool point = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            point = true;
            continue;
        }
        if (!(rate.digits.empty() && text[i] == '0')) rate.digits += text[i];
        if (point) --rate.exponent;
    }
    if (i < text.size()) {
        // A valid rate's exponent is bounded by the 80-bit range; saturating keeps it so.
        const long written = std::strtol(std::string(text.substr(i + 1)).c_str(), nullptr, 10);
        rate.exponent += std::max(-100000L, std::min(100000L, written));
    }
    while (!rate.digits.empty() && rate.digits.back() == '0') {
        rate.digits.pop_back();
        ++rate.exponent;
    }
    if (rate.digits.empty()) rate = {};
    return rate;
}

// |numerator / denominator| rounded half away from zero to the cent: (200 n + d) div 2d.
std::string CentsText(const mpz_t numerator, const mpz_t denominator) {
    Integer n, d;
    mpz_mul_ui(n.v, numerator, 200);
    mpz_add(n.v, n.v, denominator);
    mpz_mul_ui(d.v, denominator, 2);
    mpz_fdiv_q(n.v, n.v, d.v);
    std::string text(mpz_sizeinbase(n.v, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, n.v);
    text.resize(std::char_traits<char>::length(text.c_str()));
    if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
    text.insert(text.size() - 2, 1, '.');
    return text;
}

void SetAmount(TAmount& amount, const mpz_t numerator, const mpz_t denominator) {
    amount.Text = CentsText(numerator, denominator);
    amount.Value = std::strtod(amount.Text.c_str(), nullptr);
}

// The monthly rate r = rn / rd in lowest terms: rate / 100 × multiplier / 12, the multiplier in hundredths.
void MonthlyRate(const LoanInput& input, mpz_t rn, mpz_t rd) {
    const DecimalRate rate = ReadDecimalRate(input.RateText);
    const auto hundredths =
        static_cast<unsigned long>(std::lround(RateDiscounts()[static_cast<size_t>(input.Discount)].Multiplier * 100));
    mpz_set_str(rn, rate.digits.empty() ? "0" : rate.digits.c_str(), 10);
    mpz_mul_ui(rn, rn, hundredths);
    mpz_set_ui(rd, 120000);
    if (rate.exponent >= 0) {
        Integer power;
        mpz_ui_pow_ui(power.v, 10, static_cast<unsigned long>(rate.exponent));
        mpz_mul(rn, rn, power.v);
    } else {
        Integer power;
        mpz_ui_pow_ui(power.v, 10, static_cast<unsigned long>(-rate.exponent));
        mpz_mul(rd, rd, power.v);
    }
    Integer g;
    mpz_gcd(g.v, rn, rd);
    mpz_divexact(rn, rn, g.v);
    mpz_divexact(rd, rd, g.v);
}

// Writes the rows from numerators over one denominator; `numerators(k, principal, interest)` sets month k's.
template <class Numerators>
void WriteRows(Schedule& schedule, const mpz_t denominator, TKelCancel cancel, Numerators numerators) {
    if (schedule.Rows.empty()) return;  // the totals keep their "0.00"
    Integer principal, interest, payment, principalSum, interestSum, paymentSum;
    for (size_t k = 1; k <= schedule.Rows.size(); ++k) {
        KelStopIfCancelled(cancel);
        numerators(static_cast<long>(k), principal.v, interest.v);
        mpz_add(payment.v, principal.v, interest.v);
        mpz_add(principalSum.v, principalSum.v, principal.v);
        mpz_add(interestSum.v, interestSum.v, interest.v);
        mpz_add(paymentSum.v, paymentSum.v, payment.v);
        ScheduleRow& row = schedule.Rows[k - 1];
        SetAmount(row.Payment, payment.v, denominator);
        SetAmount(row.Principal, principal.v, denominator);
        SetAmount(row.Interest, interest.v, denominator);
        SetAmount(row.PrincipalSoFar, principalSum.v, denominator);
        SetAmount(row.InterestSoFar, interestSum.v, denominator);
        SetAmount(row.PaymentSoFar, paymentSum.v, denominator);
    }
    SetAmount(schedule.TotalPayment, paymentSum.v, denominator);
    SetAmount(schedule.TotalInterest, interestSum.v, denominator);
}

}  // namespace

std::string RateRefusal(std::string_view rateText) {
    const auto value = ParseFloat(rateText);
    if (!IsValidFloat(rateText)) return std::string(kInvalidRateMessage);
    if (!value) return value.Error;
    const DecimalRate rate = ReadDecimalRate(rateText);
    if (rate.negative && !rate.digits.empty()) return std::string(kNegativeRateMessage);
    if (rate.exponent < -kMaxRateDecimals) return std::string(kRateDecimalsMessage);
    return {};
}

void WriteExactDebx(const LoanInput& input, Schedule& schedule, TKelCancel cancel) {
    const auto months = static_cast<unsigned long>(schedule.Rows.size());
    Integer rn, rd, amount(static_cast<unsigned long>(input.Amount));
    mpz_mul_ui(amount.v, amount.v, 10000);
    MonthlyRate(input, rn.v, rd.v);
    if (mpz_sgn(rn.v) == 0) {
        // Interest-free: P / n each month.
        Integer n(months);
        WriteRows(schedule, n.v, cancel, [&](long, mpz_t principal, mpz_t interest) {
            mpz_set(principal, amount.v);
            mpz_set_ui(interest, 0);
        });
        return;
    }
    // q = A / B; over the denominator B (A^n - B^n), month k's principal is P rn A^(k-1) B^(n-k+1)
    // and its interest P rn (A^n - A^(k-1) B^(n-k+1)).
    Integer a, an, bn, denominator, weight, scale;
    mpz_add(a.v, rd.v, rn.v);
    mpz_pow_ui(an.v, a.v, months);
    mpz_pow_ui(bn.v, rd.v, months);
    mpz_sub(denominator.v, an.v, bn.v);
    mpz_mul(denominator.v, denominator.v, rd.v);
    mpz_mul(scale.v, amount.v, rn.v);
    mpz_set(weight.v, bn.v);  // A^(k-1) B^(n-k+1), from k = 1
    WriteRows(schedule, denominator.v, cancel, [&](long k, mpz_t principal, mpz_t interest) {
        if (k > 1) {
            mpz_mul(weight.v, weight.v, a.v);
            mpz_divexact(weight.v, weight.v, rd.v);
        }
        mpz_mul(principal, scale.v, weight.v);
        mpz_sub(interest, an.v, weight.v);
        mpz_mul(interest, interest, scale.v);
    });
}

void WriteExactDebj(const LoanInput& input, Schedule& schedule, TKelCancel cancel) {
    const auto months = static_cast<unsigned long>(schedule.Rows.size());
    if (months == 0) return;
    Integer rn, rd, amount(static_cast<unsigned long>(input.Amount));
    mpz_mul_ui(amount.v, amount.v, 10000);
    MonthlyRate(input, rn.v, rd.v);
    // Over the denominator n rd: principal P rd, interest P (n - k + 1) rn.
    Integer denominator(months);
    mpz_mul(denominator.v, denominator.v, rd.v);
    WriteRows(schedule, denominator.v, cancel, [&](long k, mpz_t principal, mpz_t interest) {
        mpz_mul(principal, amount.v, rd.v);
        mpz_mul_ui(interest, amount.v, months - static_cast<unsigned long>(k) + 1);
        mpz_mul(interest, interest, rn.v);
    });
}

}  // namespace tools::loan
