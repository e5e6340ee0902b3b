// Running totals: every total is what the document calculation gives for the lines from the top through its line.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/DocumentCalculation.h"
#include "common/RunningTotals.h"
#include "common/U_CommonFunction.h"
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
        if (totals[k] && expected[k]) EXPECT_EQ(*totals[k], *expected[k]) << "line " << k << " of\n" << document;
    }
}

}  // namespace

TEST(RunningTotals, TheComputerPartsDemoLineByLine) {
    const auto& demo = DemoDocuments()[2];
    TKelParser parser;
    const auto totals = RunningTotals(demo.Lines, parser);
    std::vector<std::string> shown;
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

// Sums, differences and products as long as the engine nests them, and one term more.
TEST(RunningTotals, TheEnginesNestingLimitHolds) {
    for (const char* term : {"+1", "-1", "*1", "+2*3", "-2/3"}) {
        std::vector<std::string> lines = {"1"};
        lines.insert(lines.end(), 2060, term);
        TKelParser parser;
        const auto totals = RunningTotals(lines, parser);
        // The literal reading only where the limit lies, as it compiles thousands of terms per line.
        for (std::size_t k : {std::size_t(100), std::size_t(1020), std::size_t(1023), std::size_t(1024),
                              std::size_t(2045), std::size_t(2046), std::size_t(2047), std::size_t(2048),
                              std::size_t(2049), std::size_t(2050), std::size_t(2060)}) {
            const std::vector<std::string> beginning(lines.begin(), lines.begin() + static_cast<long>(k) + 1);
            const auto expected = CalculateLines(beginning, parser).value;
            EXPECT_EQ(totals[k].has_value(), expected.has_value()) << term << " line " << k;
            if (totals[k] && expected) EXPECT_EQ(*totals[k], *expected) << term << " line " << k;
        }
    }
}

// Lines read once from the top cost nothing more; beyond the simple form only the wanted lines are calculated.
TEST(RunningTotals, BeyondTheSimpleFormOnlyTheWantedLines) {
    const std::vector<std::string> lines = {"1", "+2", "+(3", "+4)", "+5", "+6"};
    TKelParser parser;
    const auto totals = RunningTotals(lines, parser, 3, 5);
    EXPECT_EQ(totals[0], 1.0);
    EXPECT_EQ(totals[1], 3.0);
    EXPECT_FALSE(totals[2]);
    EXPECT_EQ(totals[3], 10.0);
    EXPECT_EQ(totals[4], 15.0);
    EXPECT_FALSE(totals[5]);
}
