// Restoring a window's placement and font size: the stored offsets undone, the screen and minimum kept.
#include <gtest/gtest.h>

#include <climits>

#include "common/SettingsFile.h"
#include "common/WindowGeometry.h"

namespace {

TEST(WindowGeometryTest, StoredSizeReadsBackAsTheWindowThatWroteIt) {
    for (int size : {0, 1, 320, 770, 898, 4000}) {
        EXPECT_EQ(WidthFromStored(WidthToStore(size)), size);
        EXPECT_EQ(HeightFromStored(HeightToStore(size)), size);
    }
    EXPECT_EQ(WidthFromStored(900), 898);
    EXPECT_EQ(HeightFromStored(700), 705);
    EXPECT_EQ(WidthFromStored(INT_MIN), INT_MIN);  // saturates instead of overflowing
    EXPECT_EQ(HeightFromStored(INT_MAX), INT_MAX);
}

struct ClampCase {
    const char* name;
    TWindowRect wanted;
    TWindowRect expected;
};

// A 1280 by 1024 screen whose free area starts below a 24-pixel panel; minimum 640 by 320.
const TWindowRect kAvailable{0, 24, 1280, 1000};

const ClampCase kClampCases[] = {
    {"fits: unchanged", {10, 30, 898, 705}, {10, 30, 898, 705}},
    {"huge size: the free area", {10, 10, INT_MAX, INT_MAX}, {0, 24, 1280, 1000}},
    {"below the minimum: the minimum", {10, 30, 100, 100}, {10, 30, 640, 320}},
    {"negative size: the minimum", {10, 30, -5, INT_MIN}, {10, 30, 640, 320}},
    {"off to the right and below: moved back", {5000, 5000, 800, 600}, {480, 424, 800, 600}},
    {"off to the left and above: moved in", {-3000, -20, 800, 600}, {0, 24, 800, 600}},
    {"extreme position", {INT_MIN, INT_MAX, 800, 600}, {0, 424, 800, 600}},
    {"widened to the minimum near the right edge", {1000, 100, 400, 400}, {640, 100, 640, 400}},
};

TEST(WindowGeometryTest, ClampToScreen) {
    for (const ClampCase& c : kClampCases) {
        const TWindowRect r = ClampToScreen(c.wanted, kAvailable, 640, 320);
        EXPECT_EQ(r, c.expected) << c.name << ": got " << r.Left << "," << r.Top << " " << r.Width << "x" << r.Height;
    }
}

TEST(WindowGeometryTest, MinimumWinsOverASmallScreen) {
    const TWindowRect r = ClampToScreen({50, 50, 900, 700}, {0, 0, 600, 300}, 640, 320);
    EXPECT_EQ(r, (TWindowRect{0, 0, 640, 320}));
}

TEST(WindowGeometryTest, FontSizeHeldWithinOneTo500) {
    const struct {
        int stored;
        int applied;
    } cases[] = {{INT_MIN, 1}, {-3, 1}, {0, 1}, {1, 1}, {14, 14}, {500, 500}, {501, 500}, {INT_MAX, 500}};
    for (const auto& c : cases) EXPECT_EQ(ClampFontSize(c.stored), c.applied) << c.stored;
}

}  // namespace
