// The repayment schedules, checked to the cent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exception.h"
#include "tools/core/DecimalFormat.h"
#include "tools/core/FloatText.h"
#include "tools/core/LoanSchedule.h"

namespace {

using namespace tools::loan;

// A row as the list shows it: caption and the six amounts with two decimals.
std::vector<std::string> Shown(const ScheduleRow& row) {
    std::vector<std::string> cells{row.Caption};
    for (double v : {row.Payment, row.Principal, row.Interest, row.PrincipalSoFar, row.InterestSoFar, row.PaymentSoFar})
        cells.push_back(tools::FormatFixed(v, 2));
    return cells;
}

std::string Money(double v) { return tools::FormatFixed(v, 2); }

LoanInput Loan(long long amount, int years, const char* rate, int discount = kStandardDiscount) {
    return {amount, years, rate, discount};
}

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
    EXPECT_DOUBLE_EQ(ApplyLlzk(0, 0.05), 0.08);
    EXPECT_DOUBLE_EQ(ApplyLlzk(16, 0.05), 0.025);
    ASSERT_EQ(RateDiscounts().size(), 17u);
    EXPECT_EQ(RateDiscounts()[kStandardDiscount].Item, "基准");
    EXPECT_EQ(RateDiscounts()[9].Item, "8.5 折");
}

TEST(LoanSchedule, EmptyAndZeroLoans) {
    for (auto calc : {CalcDebx, CalcDebj}) {
        const Schedule none = calc(Loan(100, 0, "4.90"));
        EXPECT_TRUE(none.Rows.empty());
        EXPECT_EQ(Money(none.TotalPayment), "0.00");
        EXPECT_EQ(Money(none.TotalInterest), "0.00");
        const Schedule zero = calc(Loan(0, 2, "4.90"));
        ASSERT_EQ(zero.Rows.size(), 24u);
        for (const auto& row : zero.Rows)
            EXPECT_EQ(Shown(row),
                      (std::vector<std::string>{row.Caption, "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
    }
}

// A rate of 0 (or one too small to change 1 + r) is an interest-free loan: P/n each month.
TEST(LoanSchedule, InterestFreeLoanRepaysEqualParts) {
    for (const char* rate : {"0", ".", "0.000", "1e-30"}) {
        for (auto calc : {CalcDebx, CalcDebj}) {
            const Schedule s = calc(Loan(12, 1, rate));
            ASSERT_EQ(s.Rows.size(), 12u) << rate;
            EXPECT_EQ(Shown(s.Rows[0]), (std::vector<std::string>{" 第 1 个月", "10000.00", "10000.00", "0.00",
                                                                  "10000.00", "0.00", "10000.00"}))
                << rate;
            EXPECT_EQ(Money(s.Rows[11].PrincipalSoFar), "120000.00") << rate;
            EXPECT_EQ(Money(s.TotalPayment), "120000.00") << rate;
            EXPECT_EQ(Money(s.TotalInterest), "0.00") << rate;
        }
    }
    EXPECT_EQ(Money(CalcDebx(Loan(1, 3, "0")).Rows[0].Payment), "277.78");
}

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
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
    EXPECT_THROW(CalcDebx(Loan(1, 1, "1.2.3")), EConvertError);
    EXPECT_EQ(kInvalidRateMessage, "贷款年利率必须为有效的数字格式。");
}

}  // namespace
