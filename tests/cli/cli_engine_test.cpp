// Black-box tests of `numlet-cli engine`: output formats and exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/CliRunner.h"

namespace {

// Runs `numlet-cli engine ARGS`.
CliRun RunEngine(const std::vector<std::string>& args) {
    // The subcommand name always comes first and the caller's arguments follow in their order, so
    // an empty list runs plain `numlet-cli engine` with no EXPR.
    std::vector<std::string> all{"engine"};
    all.insert(all.end(), args.begin(), args.end());
    return RunCli(all);
}

// One table row: the arguments after `engine`, the exact standard output, and the exit code. The
// loop below also requires standard error to be empty for every row.
struct CliCase {
    std::vector<std::string> args;
    std::string output;
    int exitCode;
};

// Values print as the number followed by `false`, and `--ops` prints one line per operation before
// the value. Errors such as syntax errors print an E-prefixed message on standard output with exit
// 2. Faults met while evaluating (COT(0), ARCSIN(2), EXP(11357)) exit 3, so the same EOverflow
// text is told apart only by its exit code. The RND(10) values are ten times the RANDOM(0) ones,
// for example 2.328…e-09 against 2.328…e-10.
TEST(CliEngine, ValuesOperationListsAndErrors) {
    const CliCase cases[] = {
        {{"1+2"}, "3 false\n", 0},
        {{"1/3"}, "0.333333333333333333342 false\n", 0},
        {{"-5+2"}, "-3 false\n", 0},
        {{""}, "0 false\n", 0},

        {{"ARCSEC(0)"}, "inf false\n", 0},
        {{"--repeat", "3", "RANDOM(0)"},
         "2.32830643653869628906e-10 false\n0.0313799395225942134857 false\n0.861048467224463820457 false\n",
         0},
        {{"--repeat=2", "RND(10)"}, "2.32830643653869628906e-09 false\n0.313799395225942134857 false\n", 0},
        {{"--repeat", "0", "1+"}, "ESyntaxError: Error parsing expression:\\r1+\n", 2},
        {{"--set", "X=6", "--set=y=2", "X/Y"}, "3 false\n", 0},
        {{"--set", "X=0x10", "X"}, "16 false\n", 0},
        {{"--ops", "5"}, "0 pass-through\n5 false\n", 0},
        {{"--ops", "SIN(X)+COS(X)"}, "14 function1 SIN\n14 function1 COS\n3 sum\n1 false\n", 0},
        {{"--ops", "INT(2.5)*TRUNC(-2.5)"}, "14 function1 INT\n14 function1 TRUNC\n5 product\n-4 false\n", 0},
        {{"--ops", "7MOD2-2^3*ARG(0,1)"},
         "12 cube\n15 function2 ARG\n7 remainder\n5 product\n4 difference\n-11.5663706143591729541 false\n",
         0},
        {{"--ops", "--set", "X=2", "-(X/2DIV1)^0.5+X^2+X^4+X^-3"},
         "6 quotient\n8 integer-quotient\n13 fourth-power\n9 integer-power\n10 power\n11 square\n3 sum\n"
         "2 negation\n3 sum\n3 sum\n19.125 false\n",
         0},
        {{"1+*2"}, "ESyntaxError: Error parsing expression:\\r1+\\r2\n", 2},
        {{"1 + 2"}, "EExpressionHasBlanks: Expression has blanks\n", 2},
        {{"(1+2"}, "EMissMatchingBracket: Missing brackets in expression\n", 2},
        {{"1E5000"}, "EOverflow: Floating point overflow\n", 2},
        {{"COT(0)"}, "EZeroDivide: Floating point division by zero\n", 3},
        {{"ARCSIN(2)"}, "EInvalidOp: Invalid floating point operation\n", 3},
        {{"EXP(11357)"}, "EOverflow: Floating point overflow\n", 3},
        {{"--", "--5"}, "ESyntaxError: Error parsing expression:\\r-\\r5\n", 2},
        // after "--" a lone sign is the expression, not standard input
        {{"--ops", "--", "-"}, "ESyntaxError: Error parsing expression:\\r\\r \n", 2},
        {{"--", "+"}, "ESyntaxError: Error parsing expression:\\r+\n", 2},
        {{"--", "@"}, "ESyntaxError: Error parsing expression:\\r@\n", 2},
    };
    // Every row is checked on all three outputs, so a failure in one row does not hide a failure
    // in another.
    for (const CliCase& c : cases) {
        const CliRun r = RunEngine(c.args);
        std::string shown;
        // The arguments are shown as `[--set][X=6]`, so an empty argument still appears in a
        // failure message, as `[]`.
        for (const std::string& arg : c.args) shown += "[" + arg + "]";
        EXPECT_EQ(r.out, c.output) << shown;
        // In these rows even error messages go to standard output, so standard error stays empty
        // for exit codes 2 and 3 as well.
        EXPECT_EQ(r.err, "") << shown;
        EXPECT_EQ(r.exitCode, c.exitCode) << shown;
    }
}

// A read that stops at a domain error has no value: nothing is printed for it, and the reason goes to standard
// error with exit code 3, as eval reports it.
TEST(CliEngine, DomainErrorsPrintNoValue) {
    // `output` is what standard output holds before the error, such as the `--ops` line for the
    // failing quotient. `reason` is the text that follows the fixed prefix on standard error.
    const struct {
        std::vector<std::string> args;
        std::string output;
        std::string reason;
    } cases[] = {
        {{"1/0"}, "", "除数为零"},
        {{"7MOD0"}, "", "除数为零"},
        {{"--ops", "1/0"}, "6 quotient\n", "除数为零"},
        {{"SQRT(-1)"}, "", "定义域错误"},
        {{"LN(0)"}, "", "定义域错误"},
        {{"--repeat", "3", "--set", "X=0", "1/X"}, "", "除数为零"},
    };
    // With `--repeat 3` and X=0 the expected output is empty, so not even one value is printed
    // before the failure.
    for (const auto& c : cases) {
        const CliRun r = RunEngine(c.args);
        std::string shown;
        for (const std::string& arg : c.args) shown += "[" + arg + "]";
        EXPECT_EQ(r.out, c.output) << shown;
        // Standard error must equal the prefix, the reason and one line break exactly, with
        // nothing before or after.
        EXPECT_EQ(r.err, "numlet-cli: 计算出错: " + c.reason + "\n") << shown;
        EXPECT_EQ(r.exitCode, 3) << shown;
    }
}

// Each usage error must exit 64, print nothing on standard output, and name its cause somewhere in
// standard error.
TEST(CliEngine, UsageErrorsSayWhatIsWrong) {
    const struct {
        std::vector<std::string> args;
        // This is a fragment that standard error must contain; it is not the whole message.
        const char* mentions;
    } cases[] = {
        {{}, "missing EXPR"},
        {{"1", "2"}, "only one EXPR"},
        {{"--set", "Q=1", "1"}, "unknown variable 'Q'"},
        {{"--set", "X=abc", "1"}, "'abc' is not a number"},
        {{"--set", "X=", "1"}, "'' is not a number"},
        {{"--set", "X=1e99999", "1"}, "too large"},
        {{"--set", "X", "1"}, "NAME=VALUE"},
        {{"--set"}, "--set needs a value"},
        {{"--repeat", "-1", "1"}, "--repeat needs a whole number"},
        {{"--repeat", "2x", "1"}, "--repeat needs a whole number"},
        {{"--verbose", "1"}, "unknown option '--verbose'"},
    };
    for (const auto& c : cases) {
        const CliRun r = RunEngine(c.args);
        EXPECT_EQ(r.exitCode, 64) << c.mentions;
        // The check uses `find` instead of equality, so the text around the fragment, such as a
        // help hint, can change without breaking the test.
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << c.mentions;
    }
}

// Each listed text only has to occur somewhere in the help output; neither their order nor the
// rest of the text is checked.
TEST(CliEngine, HelpListsFunctionsAndVariables) {
    const CliRun r = RunEngine({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* text : {"usage: numlet-cli engine", "--ops", "--set NAME=VALUE", "--repeat N", "A B C D E T X Y",
                             "SIN", "RANDOM", "INTPOWER", "ARG(x, y)", "Exit codes", "64"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

}  // namespace
