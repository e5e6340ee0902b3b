// Relative luminance, contrast ratio and the readable colour of a hue.
#include <gtest/gtest.h>

#include <cmath>

#include "common/Contrast.h"

namespace {

constexpr TRgbColor kWhite{255, 255, 255}, kBlack{0, 0, 0}, kNavy{0, 0, 0x80};

TEST(Contrast, LuminanceAndRatioAsTheGuidelinesDefineThem) {
    const struct {
        TRgbColor a, b;
        double ratio;
    } rows[] = {
        {kBlack, kWhite, 21.0},
        {kWhite, kWhite, 1.0},
        {kWhite, kNavy, 16.0},               // the design's navy on white
        {{0x77, 0x77, 0x77}, kWhite, 4.48},  // the grey just short of 4.5 on white
        {{0x76, 0x76, 0x76}, kWhite, 4.54},  // and the one just past it
        {{0x73, 0x73, 0xB9}, kWhite, 4.30},  // the old comment colour
        {kNavy, {0x1E, 0x22, 0x28}, 1.00},   // navy on a dark background: unreadable
    };
    for (const auto& row : rows) {
        EXPECT_NEAR(ContrastRatio(row.a, row.b), row.ratio, 0.01);
        EXPECT_DOUBLE_EQ(ContrastRatio(row.a, row.b), ContrastRatio(row.b, row.a));  // order does not matter
    }
    EXPECT_DOUBLE_EQ(RelativeLuminance(kBlack), 0.0);
    EXPECT_DOUBLE_EQ(RelativeLuminance(kWhite), 1.0);
    EXPECT_NEAR(RelativeLuminance({0, 255, 0}), 0.7152, 1e-9);  // green weighs most
}

TEST(Contrast, DarkBackgroundsAreThoseWhereWhiteReadsBetter) {
    EXPECT_TRUE(IsDarkBackground(kBlack));
    EXPECT_TRUE(IsDarkBackground({0x1E, 0x22, 0x28}));
    EXPECT_TRUE(IsDarkBackground(kNavy));
    EXPECT_FALSE(IsDarkBackground(kWhite));
    EXPECT_FALSE(IsDarkBackground({0xE7, 0xEF, 0xFF}));
    EXPECT_FALSE(IsDarkBackground({0xFF, 0xFF, 0x00}));  // yellow is light
}

TEST(Contrast, HslRoundTrips) {
    const TRgbColor colours[] = {kBlack,     kWhite, kNavy, {0xBB, 0, 0}, {0x12, 0x34, 0x56}, {0xE6, 0xE9, 0xEF},
                                 {1, 254, 7}};
    for (const TRgbColor c : colours) EXPECT_EQ(FromHsl(ToHsl(c)), c);
    const THsl navy = ToHsl(kNavy);
    EXPECT_DOUBLE_EQ(navy.Hue, 240);
    EXPECT_DOUBLE_EQ(navy.Saturation, 1);
    EXPECT_NEAR(navy.Lightness, 0.251, 0.001);
}

TEST(Contrast, ReadableOnKeepsAReadableColourAndMovesOthersJustFarEnough) {
    const struct {
        const char* name;
        TRgbColor colour, background;
    } rows[] = {
        {"navy on charcoal", kNavy, {0x1E, 0x22, 0x28}},
        {"navy on a user's dark blue", kNavy, {0x10, 0x10, 0x40}},
        {"old comment on white", {0x73, 0x73, 0xB9}, kWhite},
        {"light text on white", {0xE6, 0xE9, 0xEF}, kWhite},
        {"yellow on white", {0xFF, 0xFF, 0x00}, kWhite},
        {"dark red on black", {0xBB, 0, 0}, kBlack},
        {"grey on mid grey (either way is short)", {0x80, 0x80, 0x80}, {0x76, 0x76, 0x76}},
        {"black on black", kBlack, kBlack},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TRgbColor readable = ReadableOn(row.colour, row.background);
        EXPECT_GE(ContrastRatio(readable, row.background), kMinTextContrast);
        // Not past what is needed: one step of lightness back would fall short, unless it is black or white.
        if (readable != kWhite && readable != kBlack) {
            EXPECT_LT(ContrastRatio(readable, row.background), 4.75);
        }
        // The hue stays where the colour has one.
        const THsl before = ToHsl(row.colour), after = ToHsl(readable);
        if (before.Saturation > 0.2 && after.Saturation > 0.2 && after.Lightness > 0.02 && after.Lightness < 0.98) {
            EXPECT_NEAR(std::remainder(after.Hue - before.Hue, 360.0), 0, 4);
        }
    }
    const TRgbColor fine{0x00, 0x00, 0xA0};
    EXPECT_EQ(ReadableOn(fine, kWhite), fine);
    EXPECT_EQ(ReadableOn(kWhite, kBlack), kWhite);
}

TEST(Contrast, ReadableOnSeveralBackgroundsReadsOnEach) {
    const TRgbColor white = kWhite, blend{0xAC, 0xD1, 0xE8};
    const TRgbColor readable = ReadableOn({0x73, 0x73, 0xB9}, {white, blend});
    EXPECT_GE(ContrastRatio(readable, white), kMinTextContrast);
    EXPECT_GE(ContrastRatio(readable, blend), kMinTextContrast);
    // Backgrounds too far apart for any colour give the best for the first: black on white here.
    EXPECT_EQ(ReadableOn({0x80, 0x80, 0x80}, {white, kBlack}), kBlack);
}

TEST(Contrast, BlendMovesTheShareOfTheWay) {
    EXPECT_EQ(BlendRgb(kNavy, kWhite, 0.0), kNavy);
    EXPECT_EQ(BlendRgb(kNavy, kWhite, 1.0), kWhite);
    EXPECT_EQ(BlendRgb(kNavy, kWhite, 0.45), (TRgbColor{0x73, 0x73, 0xB9}));
}

}  // namespace
