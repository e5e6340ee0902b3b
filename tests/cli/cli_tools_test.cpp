// numlet-cli's tool subcommands run as a user runs them: output, messages and exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/CliRunner.h"

namespace {

// This is a thin wrapper over RunCli that gives the tables below a short name.
CliRun Cli(const std::vector<std::string>& args) { return RunCli(args); }

// The text is split at each '\n' with getline. A final line break adds no empty element, while an
// empty line in the middle becomes "", which the loan checks rely on. Empty text gives an empty
// vector.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A null `err` leaves standard error unchecked, while "" requires it to be empty. `out` is always
// compared in full.
struct CliCase {
    std::vector<std::string> args;
    int exitCode;
    const char* out;  // whole standard output
    const char* err;  // standard error, when it matters
};

// The arguments are joined, each followed by a space, only to label a failure. Standard error is
// also attached to the exit-code check, so a wrong code shows its message.
void Check(const CliCase& c) {
    const CliRun r = Cli(c.args);
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(r.exitCode, c.exitCode) << joined << r.err;
    EXPECT_EQ(r.out, c.out) << joined;
    if (c.err) {
        EXPECT_EQ(r.err, c.err) << joined;
    }
}

// Division prints the quotient on standard output and a note about truncation and the remainder on
// standard error. By default it keeps as many significant digits as the longer operand has: 10/3
// keeps 2 and gives 3.3 with remainder 0.1, and 1000000/7 keeps 7 and gives 142857.1. A third
// argument sets the count: 5 gives 0.33333. Bad operands exit 1, and a wrong operand count or
// unknown operation exits 64.
TEST(CliTools, LongInt) {
    const CliCase cases[] = {
        {{"longint", "add", "0012", "1"}, 0, "13\n", ""},
        {{"longint", "sub", "5", "12"}, 0, "-7\n", ""},
        {{"longint", "mul", "7", "0.0045"}, 0, "0.0315\n", ""},
        {{"longint", "div", "10", "3"},
         0,
         "3.3\n",
         "商截取到 2 位有效数字，余数为 0.1\n"},                // the longer operand's length
        {{"longint", "div", "010", "3"}, 0, "3.3\n", nullptr},  // leading zeros do not count
        {{"longint", "div", "10", "4"}, 0, "2.5\n", ""},
        {{"longint", "div", "1000000", "7"}, 0, "142857.1\n", nullptr},
        {{"longint", "div", "1", "3", "5"}, 0, "0.33333\n", "商截取到 5 位有效数字，余数为 0.00001\n"},
        {{"longint", "div", "5", "0"}, 1, "", "除数不能为零\n"},
        {{"longint", "div", "0", "0"}, 1, "", "除数不能为零\n"},
        {{"longint", "add", "-5", "1"}, 1, "", "整数一不能带正负号: -5\n"},
        {{"longint", "add", "1,000", "1"}, 1, "", "整数一不是有效的数字: 1,000\n"},
        {{"longint", "sub", "5", "1 2"}, 1, "", "整数二不是有效的数字: 1 2\n"},
        {{"longint", "add", " ", "1"}, 1, "", "请输入整数一!\n"},
        {{"longint", "add", "", ""}, 1, "", "请输入整数一!\n"},
        {{"longint", "mul", "2", ""}, 1, "", "请输入整数二!\n"},
        {{"longint", "div", "1", "3", "0"}, 1, "", nullptr},
        {{"longint", "div", "1", "3", "x"}, 1, "", nullptr},
        {{"longint", "div", "1", "3", "10000001"}, 1, "", nullptr},
        {{"longint", "add", "1", "2", "3"}, 64, "", nullptr},
        {{"longint", "pow", "1", "2"}, 64, "", nullptr},
        {{"longint", "add", "1"}, 64, "", nullptr},
    };
    for (const auto& c : cases) Check(c);
}

// Values are 32-bit two's complement, so FFFFFFFF reads as -1 and -1 prints as 32 ones. The range
// message quotes the decimal bounds for decimal input and -80000000～FFFFFFFF for hexadecimal
// input. Blanks around the digits are accepted.
TEST(CliTools, Base) {
    const CliCase cases[] = {
        {{"base", "10->16", "255"}, 0, "FF\n", ""},
        {{"base", "16->10", "FFFFFFFF"}, 0, "-1\n", ""},
        {{"base", "10->2", "-1"}, 0, "11111111111111111111111111111111\n", ""},
        {{"base", "2->10", " 1010 "}, 0, "10\n", ""},
        {{"base", "10->8", " "}, 1, "", "请输入即将转换的数字。\n"},
        {{"base", "16->10", "0x1F"}, 1, "", "不是有效的16进制数: 0x1F\n"},
        {{"base", "16->10", "１２"}, 1, "", "不是有效的16进制数: １２\n"},
        {{"base", "10->16", "2147483648"}, 1, "", "超出32位整数的范围(-2147483648～2147483647): 2147483648\n"},
        {{"base", "10->16", "4294967295"}, 1, "", "超出32位整数的范围(-2147483648～2147483647): 4294967295\n"},
        {{"base", "16->10", "100000000"}, 1, "", "超出32位整数的范围(-80000000～FFFFFFFF): 100000000\n"},
        {{"base", "2->10", "-101"}, 0, "-5\n", ""},
        {{"base", "3->10", "1"}, 64, "", nullptr},
        {{"base", "2->8"}, 64, "", nullptr},
    };
    for (const auto& c : cases) Check(c);
}

// The first argument picks a conversion by its number in `--list`, and the second is the value.
// Numbers 0 and 43 fall outside the 42 listed and exit 1. An input of 1e5000 is refused when read,
// while 1e4931 is read but its conversion result is out of range.
TEST(CliTools, Measure) {
    const CliCase cases[] = {
        {{"measure", "1", "1"}, 0, "0.0393700787401575\n", ""},
        {{"measure", "25", "3"}, 0, "2000\n", ""},
        {{"measure", "34", "1"}, 0, "568.26125\n", ""},
        {{"measure", "12", "0.001"}, 0, "5.39956803455724E-7\n", ""},
        {{"measure", "1", "1.2.3"}, 1, "", "不是有效的数字: 1.2.3\n"},
        {{"measure", "1", ""}, 1, "", "不是有效的数字: \n"},
        {{"measure", "1", "1e5000"}, 1, "", "数字超出范围: 1e5000\n"},
        {{"measure", "11", "1e4931"}, 1, "", "转换结果超出范围\n"},
        {{"measure", "0", "1"}, 1, "", nullptr},
        {{"measure", "43", "1"}, 1, "", nullptr},
        {{"measure", "1"}, 64, "", nullptr},
    };
    for (const auto& c : cases) Check(c);

    // Each list line is the conversion number, a tab and its description, numbered from 1 to 42.
    const auto list = Lines(Cli({"measure", "--list"}).out);
    ASSERT_EQ(list.size(), 42u);
    EXPECT_EQ(list.front(), "1\t毫米 ==> 英寸");
    EXPECT_EQ(list.back(), "42\t盎司 ==> 千克");
}

// When M exceeds N the command still exits 0 and prints 0, with the complaint on standard error.
// The `comb 99 49` result needs more than 64 bits.
TEST(CliTools, PermAndComb) {
    const CliCase cases[] = {
        {{"perm", "33", "6"}, 0, "797448960\n", ""},
        {{"comb", "33", "6"}, 0, "1107568\n", ""},
        {{"comb", "99", "49"}, 0, "50445672272782096667406248628\n", ""},
        {{"perm", "5", "7"}, 0, "0\n", "M只能小于或者等于N。\n"},
        {{"comb", "5", "7"}, 0, "0\n", "M只能小于或者等于N。\n"},
        {{"perm", "100", "1"}, 1, "", nullptr},
        {{"comb", "1", "-1"}, 1, "", nullptr},
        {{"comb", "1"}, 64, "", nullptr},
    };
    for (const auto& c : cases) Check(c);
}

// The arguments are amount, years and annual rate, and without `--method` two tables are printed.
// Each table has a header, one row per month and two total lines, with an empty line between the
// tables: 2 × (1 + 12 + 2) + 1 = 31 lines. In the second table the principal is 833.33 each month,
// twelve of which make 10000, and the interest is 100.00, which is 12% of 10000 over 12 months.
TEST(CliTools, LoanCsv) {
    const CliRun both = Cli({"loan", "1", "1", "12"});
    ASSERT_EQ(both.exitCode, 0) << both.err;
    const auto lines = Lines(both.out);
    ASSERT_EQ(lines.size(), 2 * (1 + 12 + 2) + 1u);
    const std::string header =
        "月份,本月还款(元),本月本金(元),本月利息(元),已还本金总额(元),已还利息总额(元),累计还款(元)";
    EXPECT_EQ(lines[0], header);
    EXPECT_EQ(lines[1].substr(0, lines[1].find(',')), " 第 1 个月");
    EXPECT_EQ(lines[1].substr(lines[1].find(',') + 1, 7), "888.49,");
    EXPECT_EQ(lines[13], "总还款金额,10661.85");
    EXPECT_EQ(lines[14], "总支付利息,661.85");
    EXPECT_EQ(lines[15], "");
    EXPECT_EQ(lines[16], header);
    EXPECT_EQ(lines[17], " 第 1 个月,933.33,833.33,100.00,833.33,100.00,933.33");
    EXPECT_EQ(lines[29], "总还款金额,10650.00");
    EXPECT_EQ(lines[30], "总支付利息,650.00");

    // 20 years gives 240 rows, plus the header and two totals, for 243 lines in the single table.
    // The first row's principal is 4166.67, which is 1000000 / 240, and its interest is 4083.33,
    // which is 1000000 × 4.9% / 12.
    const CliRun debj = Cli({"loan", "100", "20", "4.90", "--method", "debj"});
    const auto j = Lines(debj.out);
    ASSERT_EQ(j.size(), 243u);
    EXPECT_EQ(j[1], " 第 1 个月,8250.00,4166.67,4083.33,4166.67,4083.33,8250.00");
    EXPECT_EQ(j[241], "总还款金额,1492041.67");

    // The first month's interest, 4083.33, matches the undiscounted 4.90 rate above.
    const CliRun discounted = Cli({"loan", "--discount", "16", "100", "20", "9.80", "--method", "debx"});
    const auto x = Lines(discounted.out);
    ASSERT_EQ(x.size(), 243u);
    EXPECT_EQ(x[1], " 第 1 个月,6544.44,2461.11,4083.33,2461.11,4083.33,6544.44");
    EXPECT_EQ(x[241], "总还款金额,1570665.72");
    EXPECT_EQ(x[242], "总支付利息,570665.72");

    // Half a cent rounds away from zero from the exact amount: 116.875 and 31.875.
    const CliRun ties = Cli({"loan", "1", "1", "6", "--discount", "9", "--method", "debj"});
    const auto t = Lines(ties.out);
    // One year at 6% gives one table: the header, 12 months and 2 totals make 15 lines.
    ASSERT_EQ(t.size(), 15u);
    EXPECT_EQ(t[3], " 第 3 个月,868.75,833.33,35.42,2500.00,116.88,2616.88");
    EXPECT_EQ(t[4], " 第 4 个月,865.21,833.33,31.88,3333.33,148.75,3482.08");

    // A loan of zero years prints no month rows, but both tables still appear with zero totals.
    const CliRun empty = Cli({"loan", "5", "0", "4.90"});
    EXPECT_EQ(empty.out,
              header + "\n总还款金额,0.00\n总支付利息,0.00\n\n" + header + "\n总还款金额,0.00\n总支付利息,0.00\n");
}

// Values that parse but are out of bounds exit 1, while an unknown method, a missing operand or a
// `--discount` without its value exits 64.
TEST(CliTools, LoanErrors) {
    const CliCase cases[] = {
        {{"loan", "1", "1", "1.2.3"}, 1, "", "贷款年利率必须为有效的数字格式。\n"},
        {{"loan", "1", "1", ""}, 1, "", "贷款年利率必须为有效的数字格式。\n"},
        {{"loan", "1", "99", "1e300"}, 1, "", "还款金额超出计算范围。\n"},
        {{"loan", "100", "20", "-5"}, 1, "", "贷款年利率不能为负数。\n"},
        {{"loan", "1", "1", "1e-30"}, 1, "", "贷款年利率最多保留12位小数。\n"},
        {{"loan", "1", "100", "4.9"}, 1, "", nullptr},
        {{"loan", "100000000", "1", "4.9"}, 1, "", nullptr},
        {{"loan", "1", "1", "4.9", "--discount", "17"}, 1, "", nullptr},
        {{"loan", "1", "1", "4.9", "--method", "other"}, 64, "", nullptr},
        {{"loan", "1", "1"}, 64, "", nullptr},
        {{"loan", "1", "1", "4.9", "--discount"}, 64, "", nullptr},
    };
    for (const auto& c : cases) Check(c);
}

TEST(CliTools, HelpForEverySubcommand) {
    for (const char* sub : {"longint", "base", "measure", "loan", "perm", "comb"}) {
        const CliRun r = Cli({sub, "--help"});
        EXPECT_EQ(r.exitCode, 0) << sub;
        // The check uses `rfind` at position 0, so it passes only when the help text begins with
        // the usage line for that subcommand.
        EXPECT_EQ(r.out.rfind(std::string("usage: numlet-cli ") + sub, 0), 0u) << sub << ": " << r.out;
    }
}

}  // namespace
