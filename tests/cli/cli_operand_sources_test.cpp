// numlet-cli operands and expressions read from files (@FILE) and standard input (-), run as a user runs them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/CliRunner.h"
#include "tests/support/TempFolder.h"

namespace {

struct SourceCase {
    const char* name;
    std::vector<std::string> literal;  // the arguments as written on the command line
    size_t operand;                    // which of them is read from a file or standard input instead
};

// Every subcommand that takes operands or an expression gives the same output, messages and exit code for a
// literal argument, for @FILE (the file ending in a line break) and for - (standard input).
TEST(CliOperandSources, FileAndStandardInputStandForTheArgument) {
    const SourceCase cases[] = {
        {"longint A", {"longint", "add", "0012", "1"}, 2},
        {"longint B", {"longint", "sub", "5", "12"}, 3},
        {"longint div", {"longint", "div", "1", "7", "30"}, 3},
        {"engine", {"engine", "--ops", "SIN(X)+2^3"}, 2},
        {"engine, compilation error", {"engine", "1+"}, 1},
        {"eval", {"eval", "--decimals", "3", "1+2*3-6+2^3+9/3"}, 3},
        {"simple", {"simple", "1,000 + 2 ="}, 1},
        {"base", {"base", "10->16", "255"}, 2},
        {"measure", {"measure", "1", "1"}, 2},
        {"loan rate", {"loan", "100", "20", "4.9", "--method", "debx"}, 3},
        {"perm", {"perm", "10", "3"}, 1},
        {"comb", {"comb", "99", "49"}, 2},
    };
    for (const auto& c : cases) {
        const CliRun expected = RunCli(c.literal);
        ASSERT_FALSE(expected.out.empty()) << c.name << ": " << expected.err;
        TempFolder folder;
        folder.Write("operand", c.literal[c.operand] + "\n");
        std::vector<std::string> fromFile = c.literal, fromStdin = c.literal;
        fromFile[c.operand] = "@" + folder.Path("operand");
        fromStdin[c.operand] = "-";
        const std::string input = c.literal[c.operand] + "\r\n";
        for (const CliRun& run : {RunCli(fromFile), RunCli(fromStdin, &input)}) {
            EXPECT_EQ(run.exitCode, expected.exitCode) << c.name << ": " << run.err;
            EXPECT_EQ(run.out, expected.out) << c.name;
            EXPECT_EQ(run.err, expected.err) << c.name;
        }
    }
}

// Only the line ends at the very end go; every other character stays, as the measurement conversion shows by
// quoting a text it refuses exactly as it read it.
TEST(CliOperandSources, OnlyFinalLineEndsAreDropped) {
    const struct {
        const char* name;
        std::string contents;
        std::string read;  // the operand after the line ends at the end are dropped
        bool number;       // whether that reads as a number
    } cases[] = {
        {"no line end", "5", "5", true},
        {"LF", "5\n", "5", true},
        {"CR LF", "5\r\n", "5", true},
        {"several line ends", "5\n\r\n\n", "5", true},
        {"a lone CR stays", "5\r", "5\r", false},
        {"a CR before the line end stays", "5\r\r\n", "5\r", false},
        {"trailing blank stays", "5 \n", "5 ", false},
        {"leading blank stays", " 5\n", " 5", true},
        {"inner line end stays", "5\n7\n", "5\n7", false},
        {"a point", "1.5\n", "1.5", true},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.Write("a", c.contents);
        // Millimetres to inches.
        const std::string value =
            c.read.find("1.5") != std::string::npos ? "0.0590551181102362\n" : "0.196850393700787\n";
        for (const CliRun& run :
             {RunCli({"measure", "1", "@" + folder.Path("a")}), RunCli({"measure", "1", "-"}, &c.contents)}) {
            if (c.number) {
                EXPECT_EQ(run.out, value) << c.name;
            } else {
                EXPECT_EQ(run.exitCode, 1) << c.name;
                EXPECT_EQ(run.err, "不是有效的数字: " + c.read + "\n") << c.name;
            }
        }
    }
}

TEST(CliOperandSources, EmptySourcesReadAsEmptyOperands) {
    TempFolder folder;
    folder.Write("empty", "");
    folder.Write("newline", "\n");
    CliRun run = RunCli({"longint", "add", "@" + folder.Path("empty"), "1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "请输入整数一!\n");
    run = RunCli({"longint", "add", "1", "@" + folder.Path("newline")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "请输入整数二!\n");
    run = RunCli({"engine", "@" + folder.Path("newline")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "0 false\n");
}

TEST(CliOperandSources, UnreadableFilesAndSecondStandardInputAreErrors) {
    TempFolder folder;
    const std::string missing = folder.Path("missing.txt");
    const std::string missingText = "numlet-cli: 无法打开文件“" + missing + "”：文件或文件夹不存在。\n";
    const std::string folderText = "numlet-cli: 无法读取文件“" + folder.Path("") + "”：这是一个文件夹。\n";
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"longint", "add", "@" + missing, "1"}, missingText},
        {{"longint", "mul", "2", "@" + missing}, missingText},
        {{"engine", "@" + missing}, missingText},
        {{"eval", "@" + missing}, missingText},
        {{"simple", "@" + missing}, missingText},
        {{"base", "10->2", "@" + missing}, missingText},
        {{"measure", "1", "@" + missing}, missingText},
        {{"loan", "@" + missing, "20", "4.9"}, missingText},
        {{"perm", "5", "@" + missing}, missingText},
        {{"longint", "add", "@" + folder.Path(""), "1"}, folderText},
        {{"engine", "@"}, "numlet-cli: 无法打开文件“”：文件或文件夹不存在。\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args[0];
        EXPECT_EQ(run.out, "") << c.args[0];
        EXPECT_EQ(run.err, c.err) << c.args[0];
    }

    const std::string input = "1\n";
    const CliRun twice = RunCli({"longint", "add", "-", "-"}, &input);
    EXPECT_EQ(twice.exitCode, 64);
    EXPECT_EQ(twice.out, "");
    EXPECT_EQ(twice.err,
              "numlet-cli longint: standard input (-) can be read only once\n"
              "Try 'numlet-cli longint --help'.\n");
    EXPECT_EQ(RunCli({"loan", "-", "20", "-"}, &input).exitCode, 64);
}

// "--" ends the options and the sources alike: "-" and "@FILE" after it are texts, and standard input is
// left unread.
TEST(CliOperandSources, ArgumentsAfterDoubleDashStandForThemselves) {
    TempFolder folder;
    folder.Write("five", "5\n");
    const std::string input = "7\n";
    CliRun run = RunCli({"engine", "--", "-"}, &input);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "ESyntaxError: Error parsing expression:\\r\\r \n");
    run = RunCli({"engine", "--", "@" + folder.Path("five")}, &input);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out.rfind("ESyntaxError: Error parsing expression:\\r@", 0), 0u) << run.out;
    run = RunCli({"eval", "--", "-"}, &input);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    run = RunCli({"simple", "--", "-"}, &input);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    // before "--" they are sources, as always
    EXPECT_EQ(RunCli({"engine", "-"}, &input).out, "7 false\n");
    EXPECT_EQ(RunCli({"eval", "@" + folder.Path("five")}).out, "5.00\n");
}

TEST(CliOperandSources, HelpDescribesFileAndStandardInput) {
    const std::string line =
        "An operand or expression written as @FILE is read from FILE, and - reads it from standard input\n";
    for (const char* sub : {"engine", "eval", "simple", "longint", "base", "measure", "loan", "perm", "comb"}) {
        const CliRun run = RunCli({sub, "--help"});
        EXPECT_EQ(run.exitCode, 0) << sub;
        EXPECT_NE(run.out.find(line), std::string::npos) << sub;
    }
    EXPECT_NE(RunCli({"--help"}).out.find(line), std::string::npos);
}

// Far beyond the 128 KiB one argument may hold: ten-million-digit operands whose sum is all nines, and
// an expression of a few hundred kilobytes.
TEST(CliOperandSources, OperandsTooLongForTheCommandLine) {
    const size_t n = 10'000'000;
    std::mt19937 rng(15);
    std::string a(n, '0'), b(n, '0');
    for (size_t i = 0; i < n; ++i) {
        a[i] = static_cast<char>('0' + rng() % 10);
        b[i] = static_cast<char>('9' - (a[i] - '0'));
    }
    a[0] = '4';
    b[0] = '5';
    TempFolder folder;
    folder.Write("a", a + "\n");
    folder.Write("b", b + "\n");
    CliRun run = RunCli({"longint", "add", "@" + folder.Path("a"), "@" + folder.Path("b")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out == std::string(n, '9') + "\n") << run.out.size() << " bytes";
    folder.Write("sum", run.out);
    run = RunCli({"longint", "sub", "@" + folder.Path("sum"), "-"}, &b);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out == a + "\n") << run.out.size() << " bytes";

    const std::string expression = std::string(300'000, '0') + "1+2*3";
    run = RunCli({"eval", "-"}, &expression);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "7.00\n");
}

}  // namespace
