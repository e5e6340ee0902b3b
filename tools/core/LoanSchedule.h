// Monthly repayment schedules of a loan: equal instalments and equal principal.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/KelCancel.h"
#include "tools/core/Checked.h"

namespace tools::loan {

struct RateDiscount {
    std::string_view Item;  // as the drop-down list shows it: "1.6 倍", "基准", "8.5 折"
    long double Multiplier;
};

std::span<const RateDiscount> RateDiscounts();
inline constexpr int kStandardDiscount = 6;  // "基准"

inline constexpr std::array<std::string_view, 7> kColumnCaptions{
    "月份", "本月还款(元)", "本月本金(元)", "本月利息(元)", "已还本金总额(元)", "已还利息总额(元)", "累计还款(元)"};
inline constexpr std::string_view kInvalidRateMessage = "贷款年利率必须为有效的数字格式。";
inline constexpr std::string_view kNegativeRateMessage = "贷款年利率不能为负数。";
inline constexpr std::string_view kRateDecimalsMessage = "贷款年利率最多保留12位小数。";
inline constexpr std::string_view kAmountOverflowMessage = "还款金额超出计算范围。";

struct LoanInput {
    long long Amount = 0;  // in units of 10,000 yuan
    int Years = 20;
    std::string RateText = "4.90";  // annual rate in percent
    int Discount = kStandardDiscount;
};

// An amount in yuan as the list, the totals, the CSV export and numlet-cli show it: rounded half away
// from zero to the cent from its exact value, which decides a half cent the float sums would not.
struct TAmount {
    std::string Text = "0.00";  // "1570665.72", no thousands separators
    double Value = 0;           // the shown amount
};

struct ScheduleRow {
    std::string Caption;  // " 第 k 个月"
    TAmount Payment, Principal, Interest, PrincipalSoFar, InterestSoFar, PaymentSoFar;
};

struct Schedule {
    std::vector<ScheduleRow> Rows;
    TAmount TotalPayment;
    TAmount TotalInterest;
};

// The annual rate (a fraction) times the multiplier of the discount index, in extended precision.
double ApplyLlzk(int index, double annualRate);

// Both throw EConvertError with the message of CheckLoanInput and EMathError "还款金额超出计算范围。"
// for a rate so large that the amounts leave the 64-bit range. A rate of zero is an interest-free
// loan: equal instalments of the amount over the months. Both look at cancel once a month and raise
// EEvaluationCancelled once it is set.
Schedule CalcDebx(const LoanInput& input, TKelCancel cancel = nullptr);
Schedule CalcDebj(const LoanInput& input, TKelCancel cancel = nullptr);

// The rate field checked as the calculation reads it. Refusals: "贷款年利率必须为有效的数字格式。" (not a
// number), "贷款年利率不能为负数。", "贷款年利率最多保留12位小数。", "数字超出范围: 1e5000".
TChecked<double> ParseLoanRate(std::string_view rateText);

// Both schedules for the window and numlet-cli, or the message that refuses the input; a cancel raises.
struct TLoanSchedules {
    Schedule Debx;  // equal instalments
    Schedule Debj;  // equal principal
};
TChecked<TLoanSchedules> CalcLoanSchedules(const LoanInput& input, TKelCancel cancel = nullptr);

}  // namespace tools::loan
