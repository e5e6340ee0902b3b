// The two repayment schedules, with the precisions of the loan tool: rates and amounts held as
// doubles, formulas evaluated in extended precision.
#include "tools/core/LoanSchedule.h"

#include <cmath>
#include <functional>

#include "base/Exception.h"
#include "tools/core/FloatText.h"
#include "tools/core/LoanAmounts.h"

namespace tools::loan {

namespace {

// The order of the rows fixes which multiplier the index in LoanInput::Discount picks. The floats
// here use the multiplier as it stands; the exact amounts round it to hundredths.
constexpr std::array<RateDiscount, 17> kDiscounts{{
    {"1.6 倍", 1.6L},
    {"1.5 倍", 1.5L},
    {"1.4 倍", 1.4L},
    {"1.3 倍", 1.3L},
    {"1.2 倍", 1.2L},
    {"1.1 倍", 1.1L},
    {"基准", 1.0L},
    {"9.5 折", 0.95L},
    {"9 折", 0.9L},
    {"8.5 折", 0.85L},
    {"8 折", 0.8L},
    {"7.5 折", 0.75L},
    {"7 折", 0.7L},
    {"6.5 折", 0.65L},
    {"6 折", 0.6L},
    {"5.5 折", 0.55L},
    {"5 折", 0.5L},
}};

// The faults the calculation stops on, as the floating-point unit would have raised them.
long double Checked(long double value) {
    if (std::isnan(value)) throw EMathError("Invalid floating point operation");
    if (std::isinf(value)) throw EMathError(std::string(kAmountOverflowMessage));
    return value;
}

// Held as a 64-bit float: a value beyond its range overflows here.
double ToDouble(long double value) {
    // Narrowing a finite extended value beyond the double range gives an infinity, which the
    // second check turns into the overflow message.
    const auto narrowed = static_cast<double>(Checked(value));
    Checked(narrowed);
    return narrowed;
}

// Exponentiation by squaring. For exponent 5 (binary 101): result = base, base becomes base², then
// base⁴, and result = base·base⁴ = base⁵. Squaring is skipped after the last bit, and an exponent
// of 0 or less gives 1.
long double IntPower(long double base, long exponent) {
    long double result = 1;
    while (exponent > 0) {
        if (exponent & 1) result *= base;
        exponent >>= 1;
        if (exponent > 0) base *= base;
    }
    return result;
}

struct Terms {
    long double amount;  // P in yuan
    long months;         // n
    double monthlyRate;  // r
};

Terms ReadTerms(const LoanInput& input) {
    // The rate is refused first, so a negative rate or one with more than 12 decimals throws
    // EConvertError with its message before anything is computed.
    if (const std::string refusal = RateRefusal(input.RateText); !refusal.empty()) throw EConvertError(refusal);
    // The percent becomes a fraction, the discount is applied and the result is split over 12
    // months, each step held as a double. For example "4.9" at 基准 gives 0.049 a year and about
    // 0.0040833 a month.
    const double rate = ToDouble(ReadFloat(input.RateText) / 100.0L);
    const double annual = ToDouble(ApplyLlzk(input.Discount, rate));
    const double monthly = ToDouble(static_cast<long double>(annual) / 12.0L);
    // Amount counts ten-thousands of yuan, so 100 is 1,000,000 yuan; 20 years is 240 months.
    return {static_cast<long double>(input.Amount) * 10000.0L, input.Years * 12L, monthly};
}

// Runs the months through `principalAndInterest` in floats, which stops with EMathError where an amount
// leaves the 64-bit range; the shown amounts are then written from the exact values.
Schedule Accumulate(long months, TKelCancel cancel,
                    const std::function<void(long, double&, double&)>& principalAndInterest) {
    // The float sums only make an out-of-range amount stop the run; the rows keep just their
    // label, and the amount texts are filled in later from exact values.
    Schedule schedule;
    schedule.Rows.reserve(static_cast<size_t>(months));
    double principalSum = 0, interestSum = 0, paymentSum = 0;
    for (long k = 1; k <= months; ++k) {
        KelStopIfCancelled(cancel);
        double principal = 0, interest = 0;
        principalAndInterest(k, principal, interest);
        const double payment = ToDouble(principal + interest);
        principalSum = ToDouble(principalSum + principal);
        interestSum = ToDouble(interestSum + interest);
        paymentSum = ToDouble(paymentSum + payment);
        schedule.Rows.push_back({" 第 " + std::to_string(k) + " 个月", {}, {}, {}, {}, {}, {}});
    }
    return schedule;
}

}  // namespace

std::span<const RateDiscount> RateDiscounts() { return kDiscounts; }

double ApplyLlzk(int index, double annualRate) {
    return static_cast<double>(static_cast<long double>(annualRate) *
                               kDiscounts.at(static_cast<size_t>(index)).Multiplier);
}

Schedule CalcDebx(const LoanInput& input, TKelCancel cancel) {
    const Terms t = ReadTerms(input);
    const long double r = t.monthlyRate;
    const long double q = 1 + r;
    const long double total = Checked(IntPower(q, t.months));
    const long double growth = total - 1;
    // Without interest (q^n - 1 vanishes) the instalment formula is 0/0: each month repays P/n.
    const bool interestFree = growth == 0;
    Schedule schedule = Accumulate(t.months, cancel, [&](long k, double& principal, double& interest) {
        if (interestFree) {
            principal = ToDouble(t.amount / t.months);
            interest = 0;
            return;
        }
        // Principal P·r·q^(k-1)/(q^n-1). With P = 10000, r = 0.01 and n = 2: growth = 0.0201, so
        // month 1 has principal ≈ 4975.12 and interest 100, and month 2 has ≈ 5024.88 and ≈ 50.25.
        // The payment is ≈ 5075.12 in both months.
        const long double earlier = IntPower(q, k - 1);
        principal = ToDouble(t.amount * r * earlier / growth);
        interest = ToDouble(t.amount * r * (total - earlier) / growth);
    });
    WriteExactDebx(input, schedule, cancel);
    return schedule;
}

Schedule CalcDebj(const LoanInput& input, TKelCancel cancel) {
    const Terms t = ReadTerms(input);
    // Zero years gives an empty schedule, and its totals keep their defaults.
    if (t.months == 0) return {};
    const long double each = t.amount / t.months;
    Schedule schedule = Accumulate(t.months, cancel, [&](long k, double& principal, double& interest) {
        principal = ToDouble(each);
        // Interest is charged on the balance left before month k: P minus k−1 equal repayments.
        interest = ToDouble((t.amount - each * (k - 1)) * t.monthlyRate);
    });
    WriteExactDebj(input, schedule, cancel);
    return schedule;
}

TChecked<double> ParseLoanRate(std::string_view rateText) {
    if (const std::string refusal = RateRefusal(rateText); !refusal.empty()) return TChecked<double>::Refused(refusal);
    return TChecked<double>::Ok(static_cast<double>(ReadFloat(rateText)));
}

TChecked<TLoanSchedules> CalcLoanSchedules(const LoanInput& input, TKelCancel cancel) {
    try {
        TLoanSchedules both;
        both.Debx = CalcDebx(input, cancel);
        both.Debj = CalcDebj(input, cancel);
        return TChecked<TLoanSchedules>::Ok(std::move(both));
    } catch (const EEvaluationCancelled&) {
        throw;
    } catch (const Exception& e) {
        return TChecked<TLoanSchedules>::Refused(e.Message());
    }
}

}  // namespace tools::loan
