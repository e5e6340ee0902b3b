// The page arithmetic of printing: where each line lands, how many lines a page holds, paper and zoom entries.
#include <gtest/gtest.h>

#include "full/core/PageLayout.h"

namespace {

// The preview's own setting: 816 by 1056 pixels with one-inch (96-pixel) margins, so 864 usable pixels.
constexpr int kHeight = 1056;
// All four margins are 96 pixels, leaving 864 of the 1056 pixels usable.
constexpr TPageMargins kMargins{96, 96, 96, 96};
// 13 is what PrintLineHeight gives for an 11-pixel sample: 11 × 1.2 = 13.2, truncated.
constexpr int kLineHeight = 13;

// The lines are "1" to "count", so each laid-out line's text shows its original position.
std::vector<std::string> Numbered(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back(std::to_string(i));
    return lines;
}

TEST(PageLayout, LinesPerPage) {
    struct Row {
        const char* name;
        int height;
        TPageMargins margins;
        int lineHeight;
        int expected;
    };
    // Lines per page is the usable height divided by the line height, truncated, and at least 1.
    // For example 931/13 = 71.6 gives 71, 864/13 gives 66, 130/13 is exactly 10, and 5/13 = 0 is
    // raised to 1.
    const Row rows[] = {
        {"usable 931 with 13-pixel lines", 931 + 192, kMargins, 13, 71},
        {"usable 864 with 13-pixel lines", kHeight, kMargins, 13, 66},
        {"usable height an exact multiple", 96 + 96 + 130, kMargins, 13, 10},
        {"no margins", 100, {}, 10, 10},
        {"line taller than the usable height still gets a page", 96 + 96 + 5, kMargins, 13, 1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LinesPerPage(row.height, row.margins, row.lineHeight), row.expected) << row.name;
}

TEST(PageLayout, PagesFilledByWholeMultiples) {
    const int perPage = LinesPerPage(kHeight, kMargins, kLineHeight);
    struct Row {
        const char* name;
        int lines;
        size_t pages;
        size_t linesOnLastPage;
    };
    // With 66 lines per page, 67 lines give 2 pages with 1 line on the last, and 199 lines give 4
    // pages.
    const Row rows[] = {
        {"one line", 1, 1, 1},
        {"exactly one page", perPage, 1, static_cast<size_t>(perPage)},
        {"one more starts page 2", perPage + 1, 2, 1},
        {"exactly three pages", 3 * perPage, 3, static_cast<size_t>(perPage)},
        {"one more starts page 4", 3 * perPage + 1, 4, 1},
    };
    for (const Row& row : rows) {
        const auto pages = LayOutLines(Numbered(row.lines), kHeight, kMargins, kLineHeight);
        ASSERT_EQ(pages.size(), row.pages) << row.name;
        EXPECT_EQ(pages.back().size(), row.linesOnLastPage) << row.name;
        // Each page starts at the top margin and the left margin; the lines keep their order across pages.
        int number = 1;
        for (const TLaidOutPage& page : pages) {
            ASSERT_FALSE(page.empty()) << row.name;
            EXPECT_EQ(page.front().Y, kMargins.Top) << row.name;
            for (size_t i = 0; i < page.size(); ++i) {
                EXPECT_EQ(page[i].X, kMargins.Left) << row.name;
                // Line i of every page sits at Top + i × 13, so each page restarts at 96, 109, 122
                // and so on.
                EXPECT_EQ(page[i].Y, kMargins.Top + static_cast<int>(i) * kLineHeight) << row.name;
                EXPECT_EQ(page[i].Text, std::to_string(number++)) << row.name;
            }
        }
    }
}

TEST(PageLayout, LinesAreNeitherWrappedNorSkipped) {
    // The space between the margins is 816 − 96 − 96 = 624 pixels.
    const std::string wide(2000, 'W');  // far wider than the 624 pixels between the margins
    struct Row {
        const char* name;
        std::vector<std::string> lines;
        std::vector<int> ys;
    };
    const Row rows[] = {
        {"an empty line takes one line height", {"1", "", "2"}, {96, 109, 122}},
        {"a line wider than the page stays one line", {"1", wide, "2"}, {96, 109, 122}},
        {"only empty lines still make a page", {"", ""}, {96, 109}},
        {"Chinese text", {"+1090    '主板"}, {96}},
    };
    for (const Row& row : rows) {
        const auto pages = LayOutLines(row.lines, kHeight, kMargins, kLineHeight);
        ASSERT_EQ(pages.size(), 1u) << row.name;
        ASSERT_EQ(pages[0].size(), row.lines.size()) << row.name;
        for (size_t i = 0; i < row.lines.size(); ++i) {
            EXPECT_EQ(pages[0][i].Text, row.lines[i]) << row.name;
            EXPECT_EQ(pages[0][i].Y, row.ys[i]) << row.name;
        }
    }
}

// No lines give no pages, whereas two empty lines still give one page.
TEST(PageLayout, NoLinesGiveNoPages) { EXPECT_TRUE(LayOutLines({}, kHeight, kMargins, kLineHeight).empty()); }

TEST(PageLayout, PageShorterThanTheMarginsPutsEachLineOnItsOwnPage) {
    // With a 150-pixel page, the usable height is 150 − 192, which is negative. The floor of one
    // line per page then puts each line alone at the top margin.
    const auto pages = LayOutLines(Numbered(3), 150, kMargins, kLineHeight);
    ASSERT_EQ(pages.size(), 3u);
    for (const TLaidOutPage& page : pages) {
        ASSERT_EQ(page.size(), 1u);
        EXPECT_EQ(page[0].Y, kMargins.Top);
    }
}

TEST(PageLayout, LineHeightIsTheSampleHeightTimesOnePointTwoTruncated) {
    // For example 14 × 1.2 = 16.8 truncates to 16, 15 × 1.2 gives 18, and a zero sample gives
    // zero.
    const std::pair<int, int> rows[] = {{11, 13}, {14, 16}, {15, 18}, {10, 12}, {0, 0}};
    for (const auto& [sample, expected] : rows) EXPECT_EQ(PrintLineHeight(sample), expected) << sample;
}

TEST(PageLayout, PrinterPaperInScreenPixels) {
    struct Row {
        const char* name;
        int printerPixels;
        int printerDpi;
        int screenDpi;
        int expected;
    };
    // Screen pixels are printer pixels × screen dpi / printer dpi, rounded to the nearest. For
    // example 4961 × 96 / 600 = 793.76 gives 794, and 7015 gives 1122.4, which rounds to 1122. A
    // printer dpi of 0 returns 0 instead of dividing.
    const Row rows[] = {
        {"letter width at 600 dpi", 5100, 600, 96, 816},
        {"letter height at 1200 dpi", 13200, 1200, 96, 1056},
        {"A4 width at 600 dpi rounds up", 4961, 600, 96, 794},
        {"A4 height at 600 dpi rounds up", 7016, 600, 96, 1123},
        {"rounds down", 7015, 600, 96, 1122},
        {"a 120-dpi screen", 5100, 600, 120, 1020},
        {"a printer that gives no resolution", 5100, 0, 96, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PrinterPixelsToScreen(row.printerPixels, row.printerDpi, row.screenDpi), row.expected) << row.name;
}

TEST(PageLayout, ZoomEntries) {
    const auto entries = ZoomEntries();
    ASSERT_EQ(entries.size(), 10u);
    const char* texts[] = {"15%", "30%", "50%", "75%", "100%", "125%", "150%", "200%", "300%", "400%"};
    const double factors[] = {0.15, 0.3, 0.5, 0.75, 0, 1.25, 1.5, 2, 3, 4};
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].Text, texts[i]);
        // The entry equal to kFitWidthEntry carries no factor. Every other entry's factor must be
        // one that ZoomFactorAccepted takes.
        if (entries[i].Text == kFitWidthEntry) {
            EXPECT_FALSE(entries[i].Factor.has_value());
        } else {
            ASSERT_TRUE(entries[i].Factor.has_value()) << texts[i];
            EXPECT_DOUBLE_EQ(*entries[i].Factor, factors[i]);
            EXPECT_TRUE(ZoomFactorAccepted(*entries[i].Factor)) << texts[i];
        }
    }
    // Values outside the listed range, such as 0.1, 5, 6 and negatives, are refused.
    for (double refused : {0.1, 0.05, 5.0, 6.0, -1.0}) EXPECT_FALSE(ZoomFactorAccepted(refused)) << refused;
}

}  // namespace

TEST(PageLayout, TabsSplitTheLineIntoPieces) {
    using Pieces = std::vector<std::string>;
    // Splitting always gives at least one piece, and n tabs give n + 1 pieces. Empty pieces at
    // either end are kept.
    EXPECT_EQ(SplitAtTabs(""), Pieces{""});
    EXPECT_EQ(SplitAtTabs("1390 'CPU"), Pieces{"1390 'CPU"});
    EXPECT_EQ(SplitAtTabs("+1090\t'主板"), (Pieces{"+1090", "'主板"}));
    EXPECT_EQ(SplitAtTabs("\t\t9"), (Pieces{"", "", "9"}));
    EXPECT_EQ(SplitAtTabs("a\t"), (Pieces{"a", ""}));
}

TEST(PageLayout, TabStops) {
    struct Row {
        int x;
        int distance;
        int expected;
    };
    // The next stop is the first multiple of the distance strictly greater than x, so 48 goes to
    // 96, 100 to 144, and −3 to 0. A distance of 0 returns x unchanged.
    const Row rows[] = {
        {0, 48, 48},                                 // a tab at the line's start moves to the first stop
        {1, 48, 48},    {47, 48, 48}, {48, 48, 96},  // ending exactly on a stop still moves on
        {100, 48, 144}, {-3, 48, 0},  {30, 0, 30},   // no tab stops: the piece follows at once
    };
    for (const Row& row : rows) EXPECT_EQ(NextTabStop(row.x, row.distance), row.expected) << row.x;
}

TEST(PageLayout, PrintTabDistanceKeepsTheEditorsColumns) {
    // The editor's 80-pixel stops over 10-pixel digits are 8 columns; 6-pixel print digits make 48 pixels.
    EXPECT_EQ(PrintTabDistance(80, 10, 6), 48);
    // 80 / 10.5 is about 7.6 columns, which rounds to 8, and 8 × 5.9 = 47.2 gives 47.
    EXPECT_EQ(PrintTabDistance(80, 10.5, 5.9), 47);  // 7.6 columns round to 8
    // 2 / 10 is 0.2 columns, which is raised to 1 column, giving 1 × 6 = 6 pixels.
    EXPECT_EQ(PrintTabDistance(2, 10, 6), 6);        // at least one column
    // An editor digit width of 0 gives a distance of 0, which NextTabStop treats as no tab stops.
    EXPECT_EQ(PrintTabDistance(80, 0, 6), 0);
}
