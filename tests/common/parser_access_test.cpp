// The path from a text to the parser: normalisation, validity, the value as a double, and no exception out
// but a lack of memory.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "common/ParserAccess.h"
#include "engine/KelParser10.h"
#include "tests/support/AddressSanitizer.h"

namespace {

TEST(ExpressionIsValid, NormalisesAndEvaluates) {
    struct Case {
        const char* text;
        bool valid;
        double value;  // what EvaluateExpression gives
    };
    const Case cases[] = {
        {"1+2*3-6+2^3+9/3", true, 12},
        {"  SIN(0)+1\t", true, 1},
        {"[1+2]*{3}", true, 9},
        {"MAX(2,3)", true, 3},
        {"", true, 0},
        {"1+", false, 0},
        {"100元", false, 0},
        {"1 + 2", false, 0},  // blanks inside are the parser's business
        {"max(1,000,000)", false, 0},
        {"2^1E19", false, 0},  // the exponent cannot be truncated: raises while compiling
        {"ln(0)", true, 0},    // a domain error only sets the flag, which these functions never read
        {"1e400", true, 0},    // beyond a double: valid, but the narrowing gives 0
        {"-1e400", true, 0},
    };
    TKelParser parser;
    for (const auto& c : cases) {
        EXPECT_EQ(ExpressionIsValid(parser, c.text), c.valid) << c.text;
        EXPECT_EQ(EvaluateExpression(parser, c.text), c.value) << c.text;
    }
}

TEST(ExpressionIsValid, OnlyAsciiLettersAreLowered) {
    TKelParser parser;
    // "Ｘ" is not an ASCII letter: it stays as it is and the parser rejects it.
    EXPECT_FALSE(ExpressionIsValid(parser, "Ｘ+1"));
    EXPECT_TRUE(ExpressionIsValid(parser, "X+1"));
}

TEST(EvaluateExpression, NarrowsTheValueToADouble) {
    TKelParser parser;
    EXPECT_EQ(EvaluateExpression(parser, "0.1"), 0.1);
    EXPECT_EQ(EvaluateExpression(parser, "1.7976931348623157e308"), 1.7976931348623157e308);
    EXPECT_EQ(EvaluateExpression(parser, "1.7976931348623159e308"), 0.0);
}

TEST(ExpressionIsValid, AnOwnersErrorHandlerIsSetAsideAndKept) {
    TKelParser parser;
    int calls = 0;
    parser.OnParserError = [&calls](TKelCustomParser&, const Exception&) { ++calls; };
    EXPECT_FALSE(ExpressionIsValid(parser, "1+"));
    EXPECT_EQ(EvaluateExpression(parser, "1+"), 0.0);
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(parser.OnParserError);
    parser.SetExpression("1+");
    EXPECT_EQ(calls, 1);
}

// Lowers the address-space limit of this process to what it uses now plus `extra` bytes.
void LimitMemoryToCurrentPlus(std::size_t extra) {
    std::size_t pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%zu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    const rlim_t limit = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + extra;
    const rlimit both{limit, limit};
    ::setrlimit(RLIMIT_AS, &both);
}

// A valid expression of 5 MB whose compilation needs far more memory than the limit leaves: the caller must
// hear that memory ran out, never that the expression is invalid (which would also give a wrong value 0).
TEST(ExpressionIsValidDeathTest, OutOfMemoryIsRaisedNotCalledInvalid) {
    if (kAddressSanitizer)  // its allocator ends the process itself when memory runs out, before any exception
        GTEST_SKIP() << "an address-sanitizer build cannot run out of memory the way a user's program does";
    const std::string text = "0." + std::string(5'000'000, '0') + "1";
    const std::pair<const char*, std::function<void(TKelParser&)>> calls[] = {
        {"ExpressionIsValid", [&](TKelParser& p) { std::_Exit(ExpressionIsValid(p, text) ? 10 : 11); }},
        {"EvaluateExpression", [&](TKelParser& p) { std::_Exit(static_cast<int>(EvaluateExpression(p, text)) + 12); }},
    };
    for (const auto& [name, call] : calls) {
        EXPECT_EXIT(
            {
                LimitMemoryToCurrentPlus(64 << 20);
                TKelParser parser;
                try {
                    call(parser);
                } catch (const EOutOfMemory& e) {
                    std::_Exit(e.Message() == kOutOfMemoryMessage ? 0 : 2);
                } catch (...) {
                    std::_Exit(3);
                }
            },
            ::testing::ExitedWithCode(0), "")
            << name;
    }
}

}  // namespace
