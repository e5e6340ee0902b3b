// The colour and font-style texts of the settings files, and the program folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/ProgramDirectory.h"
#include "common/SettingsConversions.h"

namespace {

TEST(HexTextToColor, ReadsRedGreenBlue) {
    struct Case {
        const char* text;
        TRgbColor expected;
    };
    // A text without "#" reads as if padded with F digits to six, so "12" gives 12 FF FF and ""
    // gives white; with "#" a short pair is read from what is there, so "#123" gives 12, 03 and
    // 00. Any character in the first six that is not a hex digit gives white.
    const Case cases[] = {
        {"E7EFFF", {0xE7, 0xEF, 0xFF}},   {"e7efff", {0xE7, 0xEF, 0xFF}},
        {"#E7EFFF", {0xE7, 0xEF, 0xFF}},  {"0000A0", {0x00, 0x00, 0xA0}},
        {"12", {0x12, 0xFF, 0xFF}},  // filled up with FFFFFF
        {"", {0xFF, 0xFF, 0xFF}},         {"#", {0x00, 0x00, 0x00}},
        {"#12", {0x12, 0x00, 0x00}},  // missing parts are empty, not zero digits
        {"#1234", {0x12, 0x34, 0x00}},    {"#123", {0x12, 0x03, 0x00}},
        {"GGGGGG", {0xFF, 0xFF, 0xFF}},   {"#E7EFFG", {0xFF, 0xFF, 0xFF}},
        {"E7EFFFzz", {0xE7, 0xEF, 0xFF}},  // only six characters are read
        {"红色", {0xFF, 0xFF, 0xFF}},
    };
    // Streaming the text after the check names the failing case in the report.
    for (const auto& c : cases) EXPECT_EQ(HexTextToColor(c.text), c.expected) << c.text;
}

TEST(ColorToHexText, SixUpperCaseDigitsRedFirst) {
    EXPECT_EQ(ColorToHexText({0xE7, 0xEF, 0xFF}), "E7EFFF");
    EXPECT_EQ(ColorToHexText({0x00, 0x00, 0x0A}), "00000A");
    const TRgbColor colors[] = {{0, 0, 0}, {1, 2, 3}, {0xAB, 0xCD, 0xEF}, {0xFF, 0, 0x80}};
    // Writing and then reading each colour must give it back, so the six digits the writer emits
    // go through the reader's path without "#".
    for (auto c : colors) EXPECT_EQ(HexTextToColor(ColorToHexText(c)), c);
}

TEST(FontStyleDigits, WriteAndRead) {
    EXPECT_EQ(FontStyleToDigits({}), "");
    // Digit 1 stands for Bold, 2 for Italic and 3 for Underline, written in ascending order, with
    // nothing for an empty style.
    EXPECT_EQ(FontStyleToDigits({.Bold = true, .Underline = true}), "13");
    EXPECT_EQ(FontStyleToDigits({true, true, true, true}), "1234");
    struct Case {
        const char* digits;
        TFontStyles expected;
    };
    // Reading ignores order and repeats and skips digits outside 1 to 4, so "15" is bold alone and
    // "0" is no style.
    const Case cases[] = {
        {"", {}},
        {"1", {.Bold = true}},
        {"1234", {true, true, true, true}},
        {"15", {.Bold = true}},
        {"4321", {true, true, true, true}},
        {"0", {}},
        {"22", {.Italic = true}},
    };
    for (const auto& c : cases) EXPECT_EQ(DigitsToFontStyle(c.digits), c.expected) << c.digits;
}

TEST(FontStyleDigits, NonDigitRaisesConversionError) {
    const char* bad[] = {"b", "1b", " 1", "1-", "粗"};
    for (const char* text : bad) EXPECT_THROW(DigitsToFontStyle(text), EConvertError) << text;
    // The message quotes only the offending character, not the whole text.
    try {
        DigitsToFontStyle("1粗");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "“粗”不是有效的整数");
        EXPECT_STREQ(e.ClassName(), "EConvertError");
    }
}

TEST(ProgramDirectory, IsTheRunningProgramsFolderWithTrailingSlash) {
    std::string folder = ProgramDirectory();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // The comparison uses std::filesystem::equivalent against the parent of /proc/self/exe, so the
    // test needs procfs and passes whatever symlinks lie on either path.
    EXPECT_TRUE(std::filesystem::equivalent(folder, std::filesystem::read_symlink("/proc/self/exe").parent_path()));
}

}  // namespace
