// The repayment schedules, checked to the cent.
#include <gmp.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "base/Exception.h"
#include "tools/core/FloatText.h"
#include "tools/core/LoanSchedule.h"

namespace {

using namespace tools::loan;

// A row as the list shows it: caption and the six amounts with two decimals.
std::vector<std::string> Shown(const ScheduleRow& row) {
    // The caption comes first, then payment, principal and interest, then the running sums of
    // principal, interest and payment. ReferenceSchedule builds its rows in the same order so they
    // can be compared whole.
    std::vector<std::string> cells{row.Caption};
    for (const TAmount* v :
         {&row.Payment, &row.Principal, &row.Interest, &row.PrincipalSoFar, &row.InterestSoFar, &row.PaymentSoFar})
        cells.push_back(v->Text);
    return cells;
}

// Tests compare the displayed text, so they check rounding to the cent rather than the raw value.
std::string Money(const TAmount& v) { return v.Text; }

// The amount is in units of ten thousand: Loan(100, ...) repays 1000000.00, and ReferenceSchedule
// multiplies by 10000. The discount is an index into RateDiscounts().
LoanInput Loan(long long amount, int years, const char* rate, int discount = kStandardDiscount) {
    return {amount, years, rate, discount};
}

// 1000000 at 4.90% over 240 months. The first month's interest is 1000000 × 0.049 / 12 = 4083.33,
// and the rest of the fixed 6544.44 payment, 2461.11, goes to principal.
TEST(LoanSchedule, EqualInstalmentsOfAMillionOverTwentyYears) {
    const Schedule s = CalcDebx(Loan(100, 20, "4.90"));
    ASSERT_EQ(s.Rows.size(), 240u);
    EXPECT_EQ(Shown(s.Rows[0]), (std::vector<std::string>{" 第 1 个月", "6544.44", "2461.11", "4083.33", "2461.11",
                                                          "4083.33", "6544.44"}));
    EXPECT_EQ(s.Rows[239].Caption, " 第 240 个月");
    for (const auto& row : s.Rows) EXPECT_EQ(Money(row.Payment), "6544.44") << row.Caption;
    EXPECT_EQ(Money(s.Rows[239].PrincipalSoFar), "1000000.00");
    EXPECT_EQ(Money(s.TotalPayment), "1570665.72");
    EXPECT_EQ(Money(s.TotalInterest), "570665.72");
}

// A set flag stops both schedules (no refusal: the runner drops it); one never set changes no amount.
TEST(LoanSchedule, CancelStopsAndANeverSetFlagChangesNothing) {
    // The flag is set before the calls, so each of them throws. CalcLoanSchedules throws too
    // rather than returning an Error. A flag that stays false must give the same rows and totals
    // as passing none.
    const std::atomic_bool cancelled{true}, never{false};
    const LoanInput input = Loan(100, 30, "4.90");
    EXPECT_THROW(CalcDebx(input, &cancelled), EEvaluationCancelled);
    EXPECT_THROW(CalcDebj(input, &cancelled), EEvaluationCancelled);
    EXPECT_THROW(CalcLoanSchedules(input, &cancelled), EEvaluationCancelled);
    const auto plain = CalcLoanSchedules(input);
    const auto watched = CalcLoanSchedules(input, &never);
    ASSERT_TRUE(plain && watched);
    for (const auto& [a, b] :
         {std::pair{&plain.Value->Debx, &watched.Value->Debx}, std::pair{&plain.Value->Debj, &watched.Value->Debj}}) {
        ASSERT_EQ(a->Rows.size(), b->Rows.size());
        for (std::size_t k = 0; k < a->Rows.size(); ++k) EXPECT_EQ(Shown(a->Rows[k]), Shown(b->Rows[k]));
        EXPECT_EQ(Money(a->TotalPayment), Money(b->TotalPayment));
    }
}

// The principal is a fixed 1000000 / 240 = 4166.67. Interest is on what remains: month 2 gives
// (1000000 - 4166.67) × 0.049 / 12 = 4066.32, and the last month gives 4166.67 × 0.049 / 12 =
// 17.01.
TEST(LoanSchedule, EqualPrincipalOfAMillionOverTwentyYears) {
    const Schedule s = CalcDebj(Loan(100, 20, "4.90"));
    ASSERT_EQ(s.Rows.size(), 240u);
    EXPECT_EQ(Shown(s.Rows[0]), (std::vector<std::string>{" 第 1 个月", "8250.00", "4166.67", "4083.33", "4166.67",
                                                          "4083.33", "8250.00"}));
    EXPECT_EQ(Money(s.Rows[1].Payment), "8232.99");
    EXPECT_EQ(Money(s.Rows[1].Interest), "4066.32");
    EXPECT_EQ(Money(s.Rows[239].Payment), "4183.68");
    EXPECT_EQ(Money(s.Rows[239].Interest), "17.01");
    EXPECT_EQ(Money(s.TotalPayment), "1492041.67");
    EXPECT_EQ(Money(s.TotalInterest), "492041.67");
}

// The monthly rate is 1%. For CalcDebj, the first payment is 833.33 + 100.00 = 933.33 and the last
// is 833.33 + 8.33 = 841.67.
TEST(LoanSchedule, TenThousandForOneYearAtTwelvePercent) {
    const Schedule x = CalcDebx(Loan(1, 1, "12"));
    ASSERT_EQ(x.Rows.size(), 12u);
    for (const auto& row : x.Rows) EXPECT_EQ(Money(row.Payment), "888.49");
    EXPECT_EQ(Money(x.TotalPayment), "10661.85");
    EXPECT_EQ(Money(x.TotalInterest), "661.85");
    const Schedule j = CalcDebj(Loan(1, 1, "12"));
    EXPECT_EQ(Money(j.Rows.front().Payment), "933.33");
    EXPECT_EQ(Money(j.Rows.back().Payment), "841.67");
    EXPECT_EQ(Money(j.TotalPayment), "10650.00");
    EXPECT_EQ(Money(j.TotalInterest), "650.00");
}

TEST(LoanSchedule, DiscountScalesTheRate) {
    // 8.5 折 of 5.88% is 4.998%; 1.1 倍 of 4.90% is 5.39%.
    const Schedule discounted = CalcDebj(Loan(100, 20, "5.88", 9));
    EXPECT_EQ(Money(discounted.Rows[0].Interest), "4165.00");
    const Schedule raised = CalcDebj(Loan(100, 20, "4.90", 5));
    EXPECT_EQ(Money(raised.Rows[0].Interest), "4491.67");
    // The index runs from 0, which multiplies the rate by 1.6 (0.05 to 0.08), to 16, which halves
    // it. There are 17 entries in all.
    EXPECT_DOUBLE_EQ(ApplyLlzk(0, 0.05), 0.08);
    EXPECT_DOUBLE_EQ(ApplyLlzk(16, 0.05), 0.025);
    ASSERT_EQ(RateDiscounts().size(), 17u);
    EXPECT_EQ(RateDiscounts()[kStandardDiscount].Item, "基准");
    EXPECT_EQ(RateDiscounts()[9].Item, "8.5 折");
}

TEST(LoanSchedule, EmptyAndZeroLoans) {
    // The function pointers cannot carry default arguments, so nullptr is passed for the flag
    // explicitly.
    for (auto calc : {CalcDebx, CalcDebj}) {
        // Zero years gives no rows and zero totals, while a zero amount still gives 24 rows with
        // every cell at 0.00.
        const Schedule none = calc(Loan(100, 0, "4.90"), nullptr);
        EXPECT_TRUE(none.Rows.empty());
        EXPECT_EQ(Money(none.TotalPayment), "0.00");
        EXPECT_EQ(Money(none.TotalInterest), "0.00");
        const Schedule zero = calc(Loan(0, 2, "4.90"), nullptr);
        ASSERT_EQ(zero.Rows.size(), 24u);
        for (const auto& row : zero.Rows)
            EXPECT_EQ(Shown(row),
                      (std::vector<std::string>{row.Caption, "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
    }
}

// A rate of 0 is an interest-free loan: P/n each month.
TEST(LoanSchedule, InterestFreeLoanRepaysEqualParts) {
    // Zero written four ways. "0e-30" passes although "1e-30" is refused for having more than 12
    // decimals. With r = 0 the instalment formula P·r·q^k / (q^n - 1) would be 0/0, so both
    // schedules must come out as P/n = 120000 / 12 = 10000.00.
    for (const char* rate : {"0", ".", "0.000", "0e-30"}) {
        for (auto calc : {CalcDebx, CalcDebj}) {
            const Schedule s = calc(Loan(12, 1, rate), nullptr);
            ASSERT_EQ(s.Rows.size(), 12u) << rate;
            EXPECT_EQ(Shown(s.Rows[0]), (std::vector<std::string>{" 第 1 个月", "10000.00", "10000.00", "0.00",
                                                                  "10000.00", "0.00", "10000.00"}))
                << rate;
            EXPECT_EQ(Money(s.Rows[11].PrincipalSoFar), "120000.00") << rate;
            EXPECT_EQ(Money(s.TotalPayment), "120000.00") << rate;
            EXPECT_EQ(Money(s.TotalInterest), "0.00") << rate;
        }
    }
    // 10000 / 36 = 277.777..., which rounds to 277.78.
    EXPECT_EQ(Money(CalcDebx(Loan(1, 3, "0")).Rows[0].Payment), "277.78");
}

// 999999990000 over 1188 months. The principal sums must still reach the whole amount exactly.
TEST(LoanSchedule, LargestInputsStayFinite) {
    const Schedule s = CalcDebx(Loan(99999999, 99, "4.90"));
    ASSERT_EQ(s.Rows.size(), 1188u);
    EXPECT_EQ(Money(s.Rows[1187].PrincipalSoFar), "999999990000.00");
}

TEST(LoanSchedule, FloatingFaultsAreErrors) {
    // q^n overflows the extended range; a rate beyond the double range overflows on narrowing.
    EXPECT_THROW(CalcDebx(Loan(1, 99, "1e300")), EMathError);
    EXPECT_THROW(CalcDebj(Loan(1, 99, "1e400")), EMathError);
    try {
        CalcDebx(Loan(1, 99, "1e8"));
        ADD_FAILURE();
    } catch (const EMathError& e) {
        EXPECT_STREQ(e.what(), "还款金额超出计算范围。");
    }
    // CalcDebx throws on an unreadable rate, whereas CalcLoanSchedules returns the same refusal as
    // an Error.
    EXPECT_THROW(CalcDebx(Loan(1, 1, "1.2.3")), EConvertError);
    EXPECT_EQ(kInvalidRateMessage, "贷款年利率必须为有效的数字格式。");
}

TEST(LoanSchedule, RefusesRatesItCannotTakeAsWritten) {
    const struct {
        const char* rate;
        const char* message;
    } cases[] = {
        {"-5", "贷款年利率不能为负数。"},
        {"-0.01", "贷款年利率不能为负数。"},
        {"1.2.3", "贷款年利率必须为有效的数字格式。"},
        {"", "贷款年利率必须为有效的数字格式。"},
        {"1e5000", "数字超出范围: 1e5000"},
        {"1e-30", "贷款年利率最多保留12位小数。"},
        {"0.0000000000001", "贷款年利率最多保留12位小数。"},
    };
    // Each refusal must appear three ways: as ParseLoanRate's Error, as CalcLoanSchedules' Error
    // and as an EConvertError from CalcDebj.
    for (const auto& c : cases) {
        EXPECT_EQ(ParseLoanRate(c.rate).Error, c.message) << c.rate;
        EXPECT_EQ(CalcLoanSchedules(Loan(100, 20, c.rate)).Error, c.message) << c.rate;
        EXPECT_THROW(CalcDebj(Loan(100, 20, c.rate)), EConvertError) << c.rate;
    }
    // "-0" is not negative, exactly 12 decimals is allowed, and exponent and '+' forms are taken
    // as written.
    for (const char* rate : {"-0", "0.000000000001", "4.90", "4.9e0", "490e-2", "+3"})
        EXPECT_TRUE(ParseLoanRate(rate)) << rate;
    // A range failure also comes back from CalcLoanSchedules as an Error rather than an exception.
    EXPECT_EQ(CalcLoanSchedules(Loan(1, 99, "1e300")).Error, "还款金额超出计算范围。");
}

// Half a cent goes away from zero wherever it falls: 1 万元 over a year at 6% × 0.85 = 5.1% has interest
// sums ending in exactly half a cent that the float sums left just below it.
TEST(LoanSchedule, HalfCentTiesRoundAwayFromZero) {
    // The monthly rate is 0.051 / 12 = 0.00425. Month 4's interest on the remaining 7500 is
    // 31.875, which rounds to 31.88. Month 3's interest on 8333.33 is 35.4166..., which rounds to
    // 35.42.
    const Schedule s = CalcDebj(Loan(1, 1, "6", 9));
    EXPECT_EQ(Shown(s.Rows[2]),
              (std::vector<std::string>{" 第 3 个月", "868.75", "833.33", "35.42", "2500.00", "116.88", "2616.88"}));
    EXPECT_EQ(Money(s.Rows[3].Interest), "31.88");  // 31.875
    EXPECT_EQ(Money(s.Rows[5].InterestSoFar), "201.88");
    EXPECT_EQ(Money(s.Rows[9].Interest), "10.63");
}

// Slow literal reference: every amount straight from its formula in rationals, rounded half away.
std::string ReferenceCents(const mpq_t value) {
    // The result is floor((200v + 1) / 2) = floor(100v + 1/2): numerator plus denominator, over
    // twice the denominator. That is half up, which equals half away from zero for the nonnegative
    // amounts used here. For example, 31.875 gives floor(3188.0) = 3188, shown as "31.88".
    mpz_t n;
    mpz_init(n);
    mpq_t scaled;
    mpq_init(scaled);
    mpq_set_ui(scaled, 200, 1);
    mpq_mul(scaled, scaled, value);
    mpz_add(n, mpq_numref(scaled), mpq_denref(scaled));
    mpz_mul_ui(mpq_denref(scaled), mpq_denref(scaled), 2);
    mpz_fdiv_q(n, n, mpq_denref(scaled));
    // Units and cents are split from the cent count, and the cents get a leading zero below 10.
    std::string text = std::to_string(mpz_get_ui(n) / 100) + ".";
    const unsigned long cents = mpz_get_ui(n) % 100;
    text += std::string(cents < 10 ? "0" : "") + std::to_string(cents);
    mpq_clear(scaled);
    mpz_clear(n);
    return text;
}

// rateFraction is the monthly rate as an exact fraction. For instalments, the principal is
// P·r·q^(k-1) / (q^n - 1) and the interest is P·r·(q^n - q^(k-1)) / (q^n - 1). Otherwise the
// principal is P/n and the interest is r times what remains. Every cell, sums included, is rounded
// from its exact value, never summed from rounded cents.
std::vector<std::vector<std::string>> ReferenceSchedule(long long amount, int years, const char* rateFraction,
                                                        bool instalments) {
    mpq_t r, q, qn, qk, p, principal, interest, payment, sums[3], t;
    // mpq_init sets each value to 0, which is what lets the three sums start without an explicit
    // reset.
    for (mpq_t* x : {&r, &q, &qn, &qk, &p, &principal, &interest, &payment, &sums[0], &sums[1], &sums[2], &t})
        mpq_init(*x);
    mpq_set_str(r, rateFraction, 10);
    // mpq_set_str does not reduce the fraction; canonical form is required before the arithmetic.
    mpq_canonicalize(r);
    mpq_set_ui(p, static_cast<unsigned long>(amount) * 10000, 1);
    const long n = years * 12L;
    mpq_set_ui(q, 1, 1);
    mpq_add(q, q, r);
    mpq_set_ui(qn, 1, 1);
    // q^n by repeated multiplication; n is at most 360 here.
    for (long i = 0; i < n; ++i) mpq_mul(qn, qn, q);
    mpq_set_ui(qk, 1, 1);
    std::vector<std::vector<std::string>> rows;
    for (long k = 1; k <= n; ++k) {
        if (instalments) {
            mpq_set_ui(t, 1, 1);
            mpq_sub(t, qn, t);  // q^n - 1
            mpq_mul(principal, p, r);
            mpq_mul(principal, principal, qk);
            mpq_div(principal, principal, t);
            mpq_sub(interest, qn, qk);
            mpq_mul(interest, interest, p);
            mpq_mul(interest, interest, r);
            mpq_div(interest, interest, t);
            // qk holds q^(k-1) while row k is computed and moves on only after both amounts use
            // it.
            mpq_mul(qk, qk, q);
        } else {
            mpq_set_ui(t, static_cast<unsigned long>(n), 1);
            mpq_div(principal, p, t);
            mpq_set_ui(t, static_cast<unsigned long>(k - 1), 1);
            mpq_mul(t, t, principal);
            mpq_sub(interest, p, t);
            mpq_mul(interest, interest, r);
        }
        mpq_add(payment, principal, interest);
        mpq_add(sums[0], sums[0], principal);
        mpq_add(sums[1], sums[1], interest);
        mpq_add(sums[2], sums[2], payment);
        rows.push_back({" 第 " + std::to_string(k) + " 个月", ReferenceCents(payment), ReferenceCents(principal),
                        ReferenceCents(interest), ReferenceCents(sums[0]), ReferenceCents(sums[1]),
                        ReferenceCents(sums[2])});
    }
    for (mpq_t* x : {&r, &q, &qn, &qk, &p, &principal, &interest, &payment, &sums[0], &sums[1], &sums[2], &t})
        mpq_clear(*x);
    return rows;
}

// The monthly column follows from rate and discount: 6% × 0.85 / 12 = 17/4000, and index 6 leaves
// 4.90% as is, giving 49/12000.
TEST(LoanSchedule, EveryAmountAgreesWithTheRationalReference) {
    const struct {
        long long amount;
        int years;
        const char* rate;
        int discount;
        const char* monthly;  // rate / 100 × multiplier / 12 as a fraction
    } cases[] = {
        {1, 1, "6", 9, "17/4000"},      {100, 20, "4.90", 6, "49/12000"}, {7, 5, "3.25", 12, "91/48000"},
        {33, 10, "5.88", 0, "49/6250"}, {1, 2, "12", 16, "1/200"},        {250, 30, "4.35", 3, "377/80000"},
    };
    for (const auto& c : cases) {
        for (const bool instalments : {true, false}) {
            const LoanInput input = Loan(c.amount, c.years, c.rate, c.discount);
            const Schedule s = instalments ? CalcDebx(input) : CalcDebj(input);
            const auto expected = ReferenceSchedule(c.amount, c.years, c.monthly, instalments);
            ASSERT_EQ(s.Rows.size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(Shown(s.Rows[i]), expected[i])
                    << c.amount << " " << c.years << " " << c.rate << " " << (instalments ? "debx" : "debj");
            // The last row's running sums must equal the totals: column 6 holds the payment sum
            // and column 5 the interest sum.
            EXPECT_EQ(Money(s.TotalPayment), expected.back()[6]);
            EXPECT_EQ(Money(s.TotalInterest), expected.back()[5]);
        }
    }
}

}  // namespace
