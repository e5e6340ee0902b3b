// numlet-cli eval, calc, simple, decode and encode, run as a separate program.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/CliRunner.h"

#include "tests/support/TempFolder.h"

namespace {

CliRun Cli(const std::vector<std::string>& args, const std::string* input = nullptr) { return RunCli(args, input); }

const std::string kInvalid = "表达式无效,无法计算结果!\n";

// The documents the .qlc reader's own tests use.
const std::string kDocuments = std::string(NUMLET_SOURCE_DIR) + "/tests/full/core/data";

TEST(CliEval, ResultsInvalidAndUsage) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* out;
        std::string err;
    };
    const Case cases[] = {
        {{"eval", "1+2*3-6+2^3+9/3"}, 0, "12.00\n", ""},
        {{"eval", "--decimals", "0", "2.5"}, 0, "3\n", ""},
        {{"eval", "--decimals=8", "[1+2]*{3}"}, 0, "9.00000000\n", ""},
        {{"eval", "--decimals", "12", "1"}, 0, "1.00000000\n", ""},
        {{"eval", "-5+3"}, 0, "-2.00\n", ""},
        {{"eval", "--", "--5"}, 1, "", kInvalid},
        {{"eval", "1+"}, 1, "", kInvalid},
        {{"eval", "--", "-"}, 1, "", kInvalid},
        {{"eval", "--", "@x"}, 1, "", kInvalid},
        {{"eval"}, 64, "", ""},
        {{"eval", "1", "2"}, 64, "", ""},
        {{"eval", "--decimals", "x", "1"}, 64, "", ""},
        {{"eval", "--decimals"}, 64, "", ""},
        {{"eval", "--bogus", "1"}, 64, "", ""},
    };
    for (const auto& c : cases) {
        CliRun run = Cli(c.args);
        std::string name = ::testing::PrintToString(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << name;
        EXPECT_EQ(run.out, c.out) << name;
        if (c.exitCode != 64)
            EXPECT_EQ(run.err, c.err) << name;
        else
            EXPECT_NE(run.err.find("usage: numlet-cli eval"), std::string::npos) << name;
    }
}

// A value that is none prints nothing: the exit code and the reason on standard error say what went wrong. A
// document fails as an expression does.
TEST(CliEval, CalculationFaultsExitThreeWithTheirReason) {
    const struct {
        const char* expression;
        int exitCode;
        std::string out;
        std::string err;
    } cases[] = {
        {"1/0", 3, "", "numlet-cli: 计算出错: 除数为零\n"},
        {"7DIV0.5", 3, "", "numlet-cli: 计算出错: 除数为零\n"},
        {"7MOD0", 3, "", "numlet-cli: 计算出错: 除数为零\n"},
        {"1+1/0*5", 3, "", "numlet-cli: 计算出错: 除数为零\n"},
        {"SQRT(-1)", 3, "", "numlet-cli: 计算出错: 定义域错误\n"},
        {"LN(0)", 3, "", "numlet-cli: 计算出错: 定义域错误\n"},
        {"LOGN(2,-1)", 3, "", "numlet-cli: 计算出错: 定义域错误\n"},
        {"(-8)^(1/3)", 3, "", "numlet-cli: 计算出错: 定义域错误\n"},
        {"COTAN(0)", 3, "", "numlet-cli: 计算出错: 定义域错误\n"},
        {"1E308*10", 3, "", "numlet-cli: 计算出错: 溢出\n"},
        {"1E4000", 3, "", "numlet-cli: 计算出错: 溢出\n"},
        {"-1e400", 3, "", "numlet-cli: 计算出错: 溢出\n"},
        {"ARCSEC(0)", 3, "", "numlet-cli: 计算出错: 溢出\n"},
        // proper values, also a true 0 and the largest double
        {"1-1", 0, "0.00\n", ""},
        {"0/5", 0, "0.00\n", ""},
        {"1.7976931348623157E308", 0, "179769313486231571" + std::string(291, '0') + ".00\n", ""},
        // faults the engine raises leave the expression invalid, as the windows report them
        {"COT(0)", 1, "", kInvalid},
        {"ARCSIN(2)", 1, "", kInvalid},
        // ... with the reason when it is a value beyond the 80-bit range; calc names the line
        {"EXP(11357)", 1, "", kInvalid + "numlet-cli: 数值超出范围(溢出)\n"},
        {"1E5000", 1, "", kInvalid + "numlet-cli: 数值超出范围(溢出)\n"},
    };
    for (const auto& c : cases) {
        const std::string document = std::string(c.expression) + "\n";
        std::string calcErr = c.err;
        if (const std::size_t reason = calcErr.find("numlet-cli: 数值"); reason != std::string::npos)
            calcErr.insert(reason + std::string("numlet-cli: ").size(), "第1行: ");
        const CliRun eval = Cli({"eval", c.expression}), calc = Cli({"calc", "-"}, &document);
        for (const CliRun* run : {&eval, &calc}) {
            EXPECT_EQ(run->exitCode, c.exitCode) << c.expression;
            EXPECT_EQ(run->out, c.out) << c.expression;
            EXPECT_EQ(run->err, run == &eval ? c.err : calcErr) << c.expression;
        }
    }
    // Spread over lines, as a document holds it.
    for (const std::string document : {"1\n/0\n", "1/0\n+2\n", "1E308\n*10\n", "SQRT(-1)\n"}) {
        const CliRun calc = Cli({"calc", "-"}, &document);
        EXPECT_EQ(calc.exitCode, 3) << document;
        EXPECT_EQ(calc.out, "") << document;
        EXPECT_EQ(calc.err.rfind("numlet-cli: 计算出错: ", 0), 0u) << calc.err;
    }
}

TEST(CliHelp, EverySubcommandHasHelp) {
    for (const char* sub : {"eval", "calc", "simple", "decode", "encode"}) {
        CliRun run = Cli({sub, "--help"});
        EXPECT_EQ(run.exitCode, 0) << sub;
        EXPECT_EQ(run.out.rfind(std::string("usage: numlet-cli ") + sub, 0), 0u) << run.out;
    }
}

TEST(CliSimple, ResultAndHistoryLine) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* out;
    };
    const Case cases[] = {
        {{"simple", "1+2"}, 0, "3.00\n1+2=3.00\n"},
        {{"simple", "  1,000 + 2 = "}, 0, "1002.00\n1000 + 2 =1002.00\n"},
        {{"simple", "--keep-space", "  1,000 + 2 = "}, 0, "1002.00\n1000 + 2  = 1002.00\n"},
        {{"simple", "--filtrate-comma", "max(2,3)"}, 0, "3.00\nmax(2,3)=3.00\n"},
        {{"simple", "12345678901234567"}, 0, "12345678901234600.00\n12345678901234567=12345678901234600.00\n"},
        {{"simple", "--decimals", "0", "-2.5"}, 0, "-3\n-2.5=-3\n"},
        {{"simple", "="}, 0, ""},
        {{"simple", "**5"}, 1, ""},
        {{"simple", "1/0"}, 3, ""},
        {{"simple", "SQRT(-1)"}, 3, ""},
        {{"simple", "1E308*10"}, 3, ""},
        {{"simple", "--keep-space=1", "1"}, 64, ""},
    };
    for (const auto& c : cases) {
        CliRun run = Cli(c.args);
        std::string name = ::testing::PrintToString(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << name;
        EXPECT_EQ(run.out, c.out) << name;
    }
}

TEST(CliCalc, DocumentsFromTextQlcAndStandardInput) {
    TempFolder folder;
    folder.Write("parts.txt", "1390     'CPU \n+1090    '主板\r\n+1180    '显卡");
    CliRun run = Cli({"calc", folder.Path("parts.txt")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "3660.00\n");

    std::string text = "'复杂\n+max(2,3)\n+1,000\n";
    run = Cli({"calc", "--decimals", "1", "-"}, &text);
    EXPECT_EQ(run.out, "1003.0\n");

    std::string hand = kDocuments + "/hand.qlc";
    run = Cli({"calc", hand});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "9.00\n");
    std::string sum = "1\n+2\n";
    ASSERT_EQ(Cli({"encode", "--key", "abcdefgh", "-o", folder.Path("sum.qlc"), "-"}, &sum).exitCode, 0);
    EXPECT_EQ(Cli({"calc", "--key", "abcdefgh", folder.Path("sum.qlc")}).out, "3.00\n");
    folder.Write("upper.QLC", "647E67\r\n");  // the extension in any case
    EXPECT_EQ(Cli({"calc", folder.Path("upper.QLC")}).out, "3.00\n");

    run = Cli({"calc", kDocuments + "/odd_line.qlc"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "7.00\n");  // "1+2", an empty line, "+4"
    EXPECT_EQ(run.err, "numlet-cli: 文件“" + kDocuments + "/odd_line.qlc”第2行：密文错误！\n");

    folder.Write("bad.txt", "1+\n");
    run = Cli({"calc", folder.Path("bad.txt")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, kInvalid);

    run = Cli({"calc", folder.Path("missing.txt")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
}

// A document refused for one of the engine's limits says which, and where it is crossed; a syntax error
// says no more than the message. A NUL reads as a blank, wherever it stands.
TEST(CliCalc, LimitsAreNamedAndNulIsABlank) {
    std::string ones = "1\n";
    for (int k = 1; k < 2049; ++k) ones += "+1\n";
    CliRun run = Cli({"calc", "-"}, &ones);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "2049.00\n");

    std::string tooMany = ones + "+1\n+1\n";
    run = Cli({"calc", "-"}, &tooMany);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, kInvalid + "numlet-cli: 第2050行: 超过一个表达式的上限(最多2049项、2048层括号)\n");

    std::string huge = "1\n+1E5000\n";
    run = Cli({"calc", "-"}, &huge);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, kInvalid + "numlet-cli: 第2行: 数值超出范围(溢出)\n");
    run = Cli({"eval", "1E5000"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, kInvalid + "numlet-cli: 数值超出范围(溢出)\n");

    for (const std::string& text : {std::string("1\n+5\0\n", 5), std::string("1\n+5\0\n+6\n", 8)}) {
        run = Cli({"calc", "-"}, &text);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, text.size() == 5 ? "6.00\n" : "12.00\n");
    }
}

TEST(CliEncodeDecode, RoundTripAndErrors) {
    TempFolder folder;
    std::string text = "'中文注释\n\n+1   \n'😀\n";
    CliRun run = Cli({"encode", "-o", folder.Path("a.qlc"), "-"}, &text);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = Cli({"decode", folder.Path("a.qlc")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, text);

    run = Cli({"encode", "--key", "abcdefgh", "-"}, &text);
    std::string scrambled = run.out;
    EXPECT_EQ(scrambled.find_first_not_of("0123456789ABCDEF\r\n"), std::string::npos);
    run = Cli({"decode", "--key", "abcdefgh", "-"}, &scrambled);
    EXPECT_EQ(run.out, text);

    std::string empty;
    run = Cli({"encode", "-"}, &empty);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");

    run = Cli({"decode", kDocuments + "/bad_pair.qlc"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "1+2\n");
    EXPECT_EQ(run.err, "numlet-cli: 文件“" + kDocuments + "/bad_pair.qlc”第2行：“1+”不是有效的十六进制数。\n");

    // A NUL byte is part of its line: decode gives back what encode was given.
    std::string withNul("a\0b\n\0\n", 6);
    run = Cli({"encode", "-o", folder.Path("nul.qlc"), "-"}, &withNul);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = Cli({"decode", folder.Path("nul.qlc")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, withNul);

    std::string notUtf8 = "\xFF\n";
    run = Cli({"encode", "-o", folder.Path("b.qlc"), "-"}, &notUtf8);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("b.qlc")));

    EXPECT_EQ(Cli({"decode"}).exitCode, 64);
    EXPECT_EQ(Cli({"encode", "-o"}).exitCode, 64);
}

}  // namespace

namespace {

TEST(CliCalc, TotalsBesideEveryLine) {
    const std::string text = "'电脑配件\n1390 'CPU\n+1090 '主板\n\n+(1180\n+10) '显卡\n*2\n+";
    const CliRun run = Cli({"calc", "--totals", "--decimals", "1", "-"}, &text);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "\n1390.0\n2480.0\n\n\n3670.0\n4860.0\n\n");
    EXPECT_EQ(run.err, "");
}

// The lines are the editor's (the window's totals test reads the same documents): a U+2029 inside a line ends it,
// while U+2028 and U+00A0 are characters of their line, which the calculation reads as they stand.
TEST(CliCalc, TotalsOfTheEditorsLines) {
    const struct {
        std::string document;
        std::string out;
    } cases[] = {
        {"1\n+2 'a\u2028b\n+3\u2029+4\n+5\u2028+6\n", "1.000\n3.000\n6.000\n10.000\n\n"},
        {"1\n+2\u00A0\n", "1.000\n\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = Cli({"calc", "--totals", "--decimals", "3", "-"}, &c.document);
        EXPECT_EQ(run.exitCode, 0) << c.document;
        EXPECT_EQ(run.out, c.out) << c.document;
    }
    // A whole document reads the same lines: the U+2029 goes, the U+2028 stays and makes the text invalid.
    const std::string split = "1\u2029+2";
    EXPECT_EQ(Cli({"calc", "-"}, &split).out, "3.00\n");
    const std::string kept = "1\u2028+2";
    EXPECT_EQ(Cli({"calc", "-"}, &kept).exitCode, 1);
}

// A total that is a fault leaves its line empty, as one that is no expression; standard error names the line
// and its reason, and the exit code is 3. A later line can have a value again.
TEST(CliCalc, TotalsThatAreFaultsPrintNoNumber) {
    const struct {
        std::string document;
        std::string out;
        std::string err;
    } cases[] = {
        {"1\n/0\n+2\n", "1.00\n\n\n", "numlet-cli: 第2行: 计算出错: 除数为零\nnumlet-cli: 第3行: 计算出错: 除数为零\n"},
        {"2\n'note\n+SQRT(-1)\n", "2.00\n\n\n", "numlet-cli: 第3行: 计算出错: 定义域错误\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = Cli({"calc", "--totals", "-"}, &c.document);
        EXPECT_EQ(run.exitCode, 3) << c.document;
        EXPECT_EQ(run.out, c.out) << c.document;
        EXPECT_EQ(run.err, c.err) << c.document;
    }
    // 1E308*10 overflows; 1E308*10/100 is 1E308*(10/100), a value again.
    const std::string recovers = "1E308\n*10\n/100\n";
    const CliRun run = Cli({"calc", "--totals", "--decimals", "0", "-"}, &recovers);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err, "numlet-cli: 第2行: 计算出错: 溢出\n");
    const std::size_t first = run.out.find('\n');
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(run.out.substr(0, first).size(), 309u) << run.out;
    EXPECT_EQ(run.out.substr(first, 2), "\n\n") << run.out;
    EXPECT_EQ(run.out.size() - first - 2, 308u) << run.out;  // 9.99...E306: 307 digits and the line end
}

// Past 2,049 terms no line has a total: the line where the limit is crossed is named once, in the simple form
// (numbers and operators) and in the general one (a name in the document).
TEST(CliCalc, TotalsNameTheTermLimitWhereItIsCrossed) {
    for (const std::string first : {"1", "SQRT(1)"}) {
        std::string document = first + "\n";
        for (int k = 1; k < 2052; ++k) document += "+1\n";
        const CliRun run = Cli({"calc", "--totals", "--decimals", "0", "-"}, &document);
        EXPECT_EQ(run.exitCode, 1) << first;
        EXPECT_EQ(run.err, "numlet-cli: 第2050行: 超过一个表达式的上限(最多2049项、2048层括号)\n") << first;
        std::vector<std::string> lines;
        for (std::size_t at = 0, end; (end = run.out.find('\n', at)) != std::string::npos; at = end + 1)
            lines.push_back(run.out.substr(at, end - at));
        ASSERT_EQ(lines.size(), 2052u) << first;
        EXPECT_EQ(lines[2048], "2049") << first;
        EXPECT_EQ(lines[2049], "") << first;
        EXPECT_EQ(lines[2051], "") << first;
    }
}

}  // namespace
