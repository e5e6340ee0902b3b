// Monthly repayment schedules of a loan: equal instalments and equal principal.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

struct LoanInput {
    long long Amount = 0;  // in units of 10,000 yuan
    int Years = 20;
    std::string RateText = "4.90";  // annual rate in percent
    int Discount = kStandardDiscount;
};

struct ScheduleRow {
    std::string Caption;  // " 第 k 个月"
    double Payment, Principal, Interest, PrincipalSoFar, InterestSoFar, PaymentSoFar;
};

struct Schedule {
    std::vector<ScheduleRow> Rows;
    double TotalPayment = 0;
    double TotalInterest = 0;
};

// The annual rate (a fraction) times the multiplier of the discount index, in extended precision.
double ApplyLlzk(int index, double annualRate);

// Both throw EConvertError for a rate text that is not a number and EMathError for a floating-point
// fault (a rate so large that the amounts overflow). A rate of zero is an interest-free loan: equal
// instalments of the amount over the months.
Schedule CalcDebx(const LoanInput& input);
Schedule CalcDebj(const LoanInput& input);

}  // namespace tools::loan
