// Placing a window and restoring its font size: the stored offsets undone, the window with its frame kept within
// the screen's free area.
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

struct PlaceCase {
    const char* name;
    TWindowRect available;
    TFrameMargins frame;
    TWindowRect wanted;  // frame's top-left, inner size
    TWindowRect placed;
};

// A 1280 by 1024 screen whose free area starts below a 24-pixel panel; minimum 640 by 320.
const TWindowRect kDesk{0, 24, 1280, 1000};
// 640 by 512: a 1280 by 1024 screen at a scale factor of 2.
const TWindowRect kSmall{0, 0, 640, 512};
const TFrameMargins kNoFrame{};
// A title bar and thin borders.
const TFrameMargins kFrame{1, 21, 1, 1};

const PlaceCase kPlaceCases[] = {
    {"fits: unchanged", kDesk, kFrame, {10, 30, 898, 705}, {10, 30, 898, 705}},
    {"no frame known: the inner size fills the free area",
     kDesk,
     kNoFrame,
     {10, 10, INT_MAX, INT_MAX},
     {0, 24, 1280, 1000}},
    {"huge size: the free area less the frame", kDesk, kFrame, {10, 10, INT_MAX, INT_MAX}, {0, 24, 1278, 978}},
    {"below the minimum: the minimum", kDesk, kFrame, {10, 30, 100, 100}, {10, 30, 640, 320}},
    {"negative size: the minimum", kDesk, kFrame, {10, 30, -5, INT_MIN}, {10, 30, 640, 320}},
    {"off to the right and below: frame moved back", kDesk, kFrame, {5000, 5000, 800, 600}, {478, 402, 800, 600}},
    {"off to the left and above: moved in", kDesk, kFrame, {-3000, -20, 800, 600}, {0, 24, 800, 600}},
    {"extreme position", kDesk, kFrame, {INT_MIN, INT_MAX, 800, 600}, {0, 402, 800, 600}},
    {"widened to the minimum near the right edge", kDesk, kFrame, {1000, 100, 400, 400}, {638, 100, 640, 400}},
    {"inner part fits but the title bar would hang below", kSmall, kFrame, {0, 100, 638, 400}, {0, 90, 638, 400}},
    {"design size on the small screen: shrunk, the minimum gives way",
     kSmall,
     kFrame,
     {-65, -38, 770, 588},
     {0, 0, 638, 490}},
    {"minimum larger than the small screen: the screen wins", kSmall, kFrame, {0, 0, 900, 700}, {0, 0, 638, 490}},
    {"free area off the origin", {1280, 100, 800, 600}, kFrame, {0, 0, 700, 400}, {1280, 100, 700, 400}},
    {"frame wider than the screen: top-left kept on it",
     {0, 0, 10, 10},
     {20, 20, 20, 20},
     {50, 50, 300, 200},
     {0, 0, 1, 1}},
};

TEST(WindowGeometryTest, PlaceWithinScreen) {
    for (const PlaceCase& c : kPlaceCases) {
        const TWindowRect r = PlaceWithinScreen(c.wanted, c.available, c.frame, 640, 320);
        EXPECT_EQ(r, c.placed) << c.name << ": got " << r.Left << "," << r.Top << " " << r.Width << "x" << r.Height;
    }
}

TEST(WindowGeometryTest, CentredOnScreenCountsTheFrame) {
    const struct {
        const char* name;
        TWindowRect available;
        TFrameMargins frame;
        int offset;
        TWindowRect centred;
    } cases[] = {
        {"no frame", kDesk, kNoFrame, 0, {255, 230, 770, 588}},
        {"frame: the whole window centred", kDesk, kFrame, 0, {254, 219, 770, 588}},
        {"moved by an offset", kDesk, kFrame, 32, {286, 251, 770, 588}},
        // Larger than the screen: centred off its edges, for PlaceWithinScreen to bring back.
        {"larger than the screen", kSmall, kFrame, 0, {-66, -49, 770, 588}},
    };
    for (const auto& c : cases) {
        const TWindowRect r = CentredOnScreen(770, 588, c.available, c.frame, c.offset, c.offset);
        EXPECT_EQ(r, c.centred) << c.name << ": got " << r.Left << "," << r.Top;
    }
    // Centred and then kept within: a window that fits keeps the centre.
    const TWindowRect small = CentredOnScreen(400, 300, kSmall, kFrame);
    EXPECT_EQ(PlaceWithinScreen(small, kSmall, kFrame, 0, 0), small);
}

TEST(WindowGeometryTest, FontSizeHeldWithinOneTo500) {
    const struct {
        int stored;
        int applied;
    } cases[] = {{INT_MIN, 1}, {-3, 1}, {0, 1}, {1, 1}, {14, 14}, {500, 500}, {501, 500}, {INT_MAX, 500}};
    for (const auto& c : cases) EXPECT_EQ(ClampFontSize(c.stored), c.applied) << c.stored;
}

}  // namespace
