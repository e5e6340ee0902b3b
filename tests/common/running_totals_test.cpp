// Running totals: every total is what the document calculation gives for the lines from the top through its line.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/DocumentCalculation.h"
#include "common/ResultFormat.h"
#include "common/RunningTotals.h"
#include "common/TextRules.h"
#include "engine/KelLimits.h"
#include "engine/KelParser10.h"
#include "full/core/DemoDocuments.h"

namespace {

bool HoldsCode(const std::string& line) {
    for (char c : StripComment(line))
        if (static_cast<unsigned char>(c) > 32) return true;
    return false;
}

// The literal reading: Calculate on each beginning that ends in a line holding code.
std::vector<std::optional<double>> ReferenceTotals(const std::vector<std::string>& lines) {
    TKelParser parser;
    std::vector<std::optional<double>> totals(lines.size());
    std::vector<std::string> beginning;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        beginning.push_back(lines[k]);
        if (HoldsCode(lines[k])) totals[k] = CalculateLines(beginning, parser).value;
    }
    return totals;
}

void ExpectSameTotals(const std::vector<std::string>& lines, const std::vector<std::optional<double>>& expected) {
    TKelParser parser;
    const auto totals = RunningTotals(lines, parser);
    ASSERT_EQ(totals.size(), expected.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        std::string document;
        for (std::size_t i = 0; i <= k; ++i) document += lines[i] + "\n";
        EXPECT_EQ(totals[k].has_value(), expected[k].has_value()) << "line " << k << " of\n" << document;
        // The same bits: the grouping of the engine, not a running sum.
        if (totals[k] && expected[k]) {
            EXPECT_EQ(*totals[k], *expected[k]) << "line " << k << " of\n" << document;
        }
    }
}

// (1)+(1) nested: half the operations on the deepest level.
std::string BalancedSum(int ones) {
    return ones == 1 ? "1" : "(" + BalancedSum(ones / 2) + ")+(" + BalancedSum(ones / 2) + ")";
}

}  // namespace

TEST(RunningTotals, TheComputerPartsDemoLineByLine) {
    const auto& demo = DemoDocuments()[2];
    TKelParser parser;
    const auto totals = RunningTotals(demo.Lines, parser);
    std::vector<std::string> shown;
    shown.reserve(totals.size());
    for (const auto& total : totals) shown.push_back(total ? FormatResult(*total, "0") : "");
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], "1390");
    EXPECT_EQ(shown[1], "2480");
    EXPECT_EQ(shown[2], "3660");
    std::string last;
    for (const auto& s : shown)
        if (!s.empty()) last = s;
    EXPECT_EQ(last, "6318");
    ExpectSameTotals(demo.Lines, ReferenceTotals(demo.Lines));
}

TEST(RunningTotals, WhatShowsNothing) {
    const std::vector<std::string> lines = {"'parts", "",     "1390 'CPU", "+(1090", "+10)", "  ", "+",  "500", "*2",
                                            "/0",     "+2^3", "+1E4000",   "+1",     "-",    "5E", "+3", ".",   "+PI"};
    ExpectSameTotals(lines, ReferenceTotals(lines));
}

// Square and curly brackets are read as round ones, also paired with a round one (found by fuzzing).
TEST(RunningTotals, AnyBracketsPairAsTheCalculationReadsThem) {
    const std::vector<std::string> lines = {"(1390 'CPU", "+1090)*3", "-(-{4))/5", "+(10", "-20", ")", "+[1}"};
    ExpectSameTotals(lines, ReferenceTotals(lines));
}

// Generated documents of the lines users write and of lines that leave the simple form, compared with the
// literal reading on every line.
TEST(RunningTotals, GeneratedDocumentsAgreeWithCalculateOnEveryBeginning) {
    const std::vector<std::string> pool = {
        "+1090", "-3.5", "*2",      "/4",  "1,000",  "+1,000.25", "+PI",  "(1",      "+2)",   "'comment",
        "",      " ",    "+",       "1E3", "+.5",    ".",         "-",    "5E",      "+1E+2", "2^3",
        "*-3",   "+-2",  "  -7",    "/0",  "+1E308", "*1E308",    "\t+1", "+0.1",    "+0.2",  "-0.3",
        "*1.1",  "/3",   "+7 '税",  "12",  "34",     "+1e-5",     "- 2",  "+ 3 * 4", "*",     "+50%",
        "+LE",   "+x",   "+sin(1)", "(",   ")",      "/-8",       "-+1",  "--1",     "+2.",   "1/3"};
    std::mt19937 random(20261214);
    for (int document = 0; document < 400; ++document) {
        std::vector<std::string> lines(random() % 24 + 1);
        for (auto& line : lines) line = pool[random() % pool.size()];
        ExpectSameTotals(lines, ReferenceTotals(lines));
        if (HasFailure()) return;
    }
}

// Sums, differences and products as long as the engine nests them, and one term more; beyond the limit, lines
// in other forms (names, powers, brackets, a glued exponent) do not bring a total back.
TEST(RunningTotals, TheEnginesNestingLimitHolds) {
    constexpr std::size_t most = kKelMaxLevel;
    for (const char* term : {"+1", "-1", "*1", "+2*3", "-2/3"}) {
        std::vector<std::string> lines = {"1"};
        lines.insert(lines.end(), most + 12, term);
        lines.insert(lines.end(), {"E5", "^2", "*(3", ")", "MOD 7", "+SQRT(4)", "/X"});
        TKelParser parser;
        const auto totals = RunningTotals(lines, parser);
        // The literal reading only where the limit lies, as it compiles thousands of terms per line.
        for (std::size_t k :
             {std::size_t(100), most / 2 - 4, most / 2 - 1, most / 2, most - 3, most - 2, most - 1, most, most + 1,
              most + 2, most + 12, most + 13, most + 14, most + 16, most + 17, most + 18, most + 19}) {
            const std::vector<std::string> beginning(lines.begin(), lines.begin() + static_cast<long>(k) + 1);
            const auto expected = CalculateLines(beginning, parser).value;
            EXPECT_EQ(totals[k].has_value(), expected.has_value()) << term << " line " << k;
            if (totals[k] && expected) {
                EXPECT_EQ(*totals[k], *expected) << term << " line " << k;
            }
        }
    }
}

// Documents with brackets as bills are written, over many lines, with now and then a bracket too many or too
// few and the forms the engine reads in its own way ("-(", "2(", "()"): every line against the literal reading.
TEST(RunningTotals, GeneratedBracketedDocumentsAgreeWithCalculateOnEveryBeginning) {
    std::mt19937 random(1214);
    const std::vector<std::string> numbers = {"1090", "3.5", "0", "2E3", "0.1", "12", "7", "1E308"};
    const std::vector<std::string> operators = {"+", "-", "*", "/"};
    const std::vector<std::string> oddities = {"(", ")", "-(", "()", "2(", "+-", "(-1", "+(+1"};
    for (int document = 0; document < 300; ++document) {
        // Tokens of an expression with brackets nested up to four deep.
        std::vector<std::string> tokens;
        int open = 0;
        const int length = static_cast<int>(random() % 30) + 1;
        for (int t = 0; t < length; ++t) {
            if (t > 0) tokens.push_back(operators[random() % operators.size()]);
            while (open < 4 && random() % 3 == 0) {
                tokens.push_back("(");
                ++open;
            }
            tokens.push_back(numbers[random() % numbers.size()]);
            while (open > 0 && random() % 3 == 0) {
                tokens.push_back(")");
                --open;
            }
            if (random() % 40 == 0) tokens.push_back(oddities[random() % oddities.size()]);
        }
        if (random() % 4 != 0) tokens.insert(tokens.end(), open, ")");
        // Cut into lines before operators and now and then elsewhere, with comments.
        std::vector<std::string> lines(1);
        for (const std::string& token : tokens) {
            const bool operatorToken = token.size() == 1 && std::string("+-*/").find(token) != std::string::npos;
            if (!lines.back().empty() && ((operatorToken && random() % 2 == 0) || random() % 8 == 0)) {
                if (random() % 5 == 0) lines.back() += " '项目";
                lines.emplace_back();
            }
            lines.back() += token;
        }
        ExpectSameTotals(lines, ReferenceTotals(lines));
        if (HasFailure()) return;
    }
}

// Brackets nest the engine's operations as deep as their contents: sums, differences and products of brackets
// inside brackets, as deep as the engine takes them and one more.
TEST(RunningTotals, TheNestingLimitHoldsThroughBrackets) {
    for (const char* opening : {"+(1", "-(1", "*(1", "/(1"}) {
        constexpr int most = kKelMaxLevel;
        for (int brackets : {most / 2 - 1, most / 2, most - 2, most - 1, most, most + 1, most + 2}) {
            std::vector<std::string> lines = {"1"};
            lines.insert(lines.end(), static_cast<std::size_t>(brackets), opening);
            lines.push_back(std::string(static_cast<std::size_t>(brackets), ')'));
            TKelParser parser;
            const auto totals = RunningTotals(lines, parser);
            const auto expected = CalculateLines(lines, parser).value;
            EXPECT_EQ(totals.back().has_value(), expected.has_value()) << opening << " " << brackets;
            if (totals.back() && expected) {
                EXPECT_EQ(*totals.back(), *expected) << opening << " " << brackets;
            }
        }
    }
}

// A balanced sum of bracketed pairs puts half its operations on its deepest level: 4,096 of 8,191 are taken,
// 8,192 of 16,383 are more than the engine takes on one level, though the nesting is shallow.
TEST(RunningTotals, TheLimitOfOperationsOnOneLevelHolds) {
    for (int ones : {8192, 16384}) {
        const std::string text = BalancedSum(ones);
        // A line per "+", as a long bracketed bill.
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t next = text.find('+', at + 1);
            lines.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
            at = next == std::string::npos ? text.size() : next;
        }
        TKelParser parser;
        const auto totals = RunningTotals(lines, parser);
        const auto expected = CalculateLines(lines, parser).value;
        EXPECT_EQ(totals.back().has_value(), expected.has_value()) << ones;
        EXPECT_EQ(expected.has_value(), ones == 8192);
        if (totals.back() && expected) {
            EXPECT_EQ(*totals.back(), *expected) << ones;
        }
    }
}

// Brackets nested far deeper than the reader goes are left to the engine, which takes them.
TEST(RunningTotals, BracketsNestedDeeplyAreTheEnginesToRead) {
    for (std::size_t depth : {std::size_t(255), std::size_t(256), std::size_t(257), std::size_t(100000)}) {
        const std::vector<std::string> lines = {"2+" + std::string(depth, '(') + "1+3", std::string(depth, ')') + "*4"};
        TKelParser parser;
        const auto totals = RunningTotals(lines, parser);
        const auto expected = CalculateLines(lines, parser).value;
        ASSERT_TRUE(expected) << depth;
        EXPECT_EQ(totals.back(), expected) << depth;
    }
}

// Lines read once from the top cost nothing more; beyond the simple form only the wanted lines are calculated.
TEST(RunningTotals, BeyondTheSimpleFormOnlyTheWantedLines) {
    const std::vector<std::string> lines = {"1", "+2", "+ABS(3", "+4)", "+5", "+6"};
    TKelParser parser;
    const auto totals = RunningTotals(lines, parser, 3, 5);
    EXPECT_EQ(totals[0], 1.0);
    EXPECT_EQ(totals[1], 3.0);
    EXPECT_FALSE(totals[2]);
    EXPECT_EQ(totals[3], 10.0);
    EXPECT_EQ(totals[4], 15.0);
    EXPECT_FALSE(totals[5]);
}

// Each line's fault is the one the document calculation gives for its beginning, whichever way the total was
// found: read from the top (1/0, an overflow) or calculated (a function's domain); a later line may be a value again.
TEST(RunningTotals, FaultsAreTheCalculationsOwn) {
    const std::vector<std::vector<std::string>> documents = {
        {"1", "/0", "+2", "'note", "*3"},   {"1E308", "*10", "/100", "+1E308*10"},
        {"2", "+SQRT(-1)", "+LN(0)", "+5"}, {"(1", "/0)", "+MAX(1,2)"},
        {"4", "-4", "/0", "0/5"},
    };
    for (const auto& lines : documents) {
        TKelParser parser;
        std::vector<TCalculationFault> faults;
        const auto totals = RunningTotals(lines, parser, 0, SIZE_MAX, nullptr, &faults);
        ASSERT_EQ(faults.size(), lines.size());
        std::vector<std::string> beginning;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            beginning.push_back(lines[k]);
            const TLinesOutcome expected = CalculateLines(beginning, parser);
            const TCalculationFault fault = totals[k] ? expected.fault : TCalculationFault::None;
            EXPECT_EQ(faults[k], fault) << "line " << k << " of " << ::testing::PrintToString(lines);
        }
    }
    TKelParser parser;
    std::vector<TCalculationFault> faults;
    RunningTotals({"1", "/0", "+2"}, parser, 0, SIZE_MAX, nullptr, &faults);
    EXPECT_EQ(faults, (std::vector<TCalculationFault>{TCalculationFault::None, TCalculationFault::DivisionByZero,
                                                      TCalculationFault::DivisionByZero}));
}
