// The settings files: defaults, the read that stops at the first bad value, and merging, atomic writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "common/SettingsFile.h"
#include "tests/support/TempFolder.h"

namespace {

using Keys = std::vector<TSettingKey>;

// The keys of rows from..to of an edition's table.
template <class TSettings>
Keys KeysOf(std::span<const TSettingRow<TSettings>> table, std::size_t from, std::size_t to) {
    // Collects the keys of the half-open range [from, to), so KeysOf(table, 0, 16) gives rows 0
    // through 15; to must not exceed the table size, because span indexing is unchecked.
    Keys keys;
    for (std::size_t i = from; i < to; ++i) keys.push_back(table[i].Key);
    return keys;
}

template <class TSettings>
std::vector<std::string_view> NamesOf(std::span<const TSettingRow<TSettings>> table) {
    // Keeps the table's order, so comparing the result checks both the file names and their
    // sequence.
    std::vector<std::string_view> names;
    for (const auto& row : table) names.push_back(SettingKeyName(row.Key));
    return names;
}

// Gtest builds a fresh fixture for each TEST_F, so every test starts in an empty folder, and full
// and simple are paths in it that no file occupies yet.
class SettingsFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Declared after folder on purpose: members initialise in declaration order, and these paths
    // are built from folder.Path.
    std::string full = folder.Path("Numlet.ini");
    std::string simple = folder.Path("NumletS.ini");
};

// The file's key names and their order, as the files of earlier versions hold them.
TEST(SettingsTable, KeyNamesInFileOrder) {
    // Numlet's table has 16 rows and NumletS's 17; these are the counts that
    // SectionOnlyGivesEveryKeyDefault passes to KeysOf.
    EXPECT_EQ(NamesOf(NumletSettingsTable()),
              (std::vector<std::string_view>{"MainFormWindowState", "MainFormLeft", "MainFormTop", "MainFormWidth",
                                             "MainFormHeight", "BgColor", "FontColor", "FontSize", "FontName",
                                             "FontStyle", "FormSkin", "Decimals", "AutoCopy",
                                             // the program's own, after the specified keys
                                             "ShowTotals", "SyntaxColours", "OwnColours"}));
    EXPECT_EQ(NamesOf(NumletSSettingsTable()),
              (std::vector<std::string_view>{"MainFormWindowState", "MainFormLeft", "MainFormTop", "MainFormWidth",
                                             "MainFormHeight", "BgColor", "FontColor", "FontSize", "FontName",
                                             "FontStyle", "Decimals", "ClearInputAndResult", "AutoAdd", "AutoCopy",
                                             "FiltrateComma", "KeepSpace", "KeepHistory"}));
}

TEST_F(SettingsFileTest, DesignValuesAreWrittenByteForByte) {
    // Writing default-constructed settings shows the values a fresh object holds. They differ from
    // the values a read fills in for absent keys: width 770 here, 640 after reading an empty
    // section. Every line ends in CRLF, and no blank line follows the last key.
    ASSERT_EQ(WriteNumletSettings(full, TNumletSettings{}), "");
    EXPECT_EQ(folder.Read("Numlet.ini"),
              "[Numlet]\r\nMainFormWindowState=wsNormal\r\nMainFormLeft=0\r\nMainFormTop=0\r\nMainFormWidth=770\r\n"
              "MainFormHeight=588\r\nBgColor=FFFFFF\r\nFontColor=000080\r\nFontSize=14\r\nFontName=MS Sans Serif\r\n"
              "FontStyle=1\r\nFormSkin=\r\nDecimals=3\r\nAutoCopy=1\r\nShowTotals=1\r\nSyntaxColours=1\r\n"
              "OwnColours=\r\n");
    ASSERT_EQ(WriteNumletSSettings(simple, TNumletSSettings{}), "");
    EXPECT_EQ(
        folder.Read("NumletS.ini"),
        "[NumletS]\r\nMainFormWindowState=wsNormal\r\nMainFormLeft=650\r\nMainFormTop=151\r\nMainFormWidth=420\r\n"
        "MainFormHeight=640\r\nBgColor=FFFFFF\r\nFontColor=800000\r\nFontSize=8\r\nFontName=MS Sans Serif\r\n"
        "FontStyle=\r\nDecimals=2\r\nClearInputAndResult=0\r\nAutoAdd=1\r\nAutoCopy=1\r\nFiltrateComma=0\r\n"
        "KeepSpace=0\r\nKeepHistory=0\r\n");
}

// Which document colours are the user's: written as digits, read back; anything else leaves it unknown.
TEST_F(SettingsFileTest, OwnColoursRoundTripAndUnknownForOtherTexts) {
    // The empty text and the digits 1 and 2, in either order, each give a distinct value; 3, words
    // or a blank between digits give the default-constructed value, and the read still counts as
    // Ok.
    const struct {
        const char* text;
        TOwnColours own;
    } rows[] = {
        {"", {true, false, false}},
        {"1", {true, true, false}},
        {"2", {true, false, true}},
        {"12", {true, true, true}},
        {"21", {true, true, true}},
        {"3", {}},
        {"yes", {}},
        {"1 2", {}},
    };
    for (const auto& row : rows) {
        folder.Write("Numlet.ini", std::string("[Numlet]\r\nOwnColours=") + row.text + "\r\n");
        const auto read = ReadNumletSettings(full);
        ASSERT_TRUE(read.Ok()) << row.text;
        EXPECT_EQ(read.Values.OwnColours, row.own) << row.text;
    }
    // Each of the four combinations must survive a write and a read, so the digits the writer
    // emits are ones the reader accepts.
    for (const TOwnColours own : {TOwnColours{true, false, false}, TOwnColours{true, true, false},
                                  TOwnColours{true, false, true}, TOwnColours{true, true, true}}) {
        TNumletSettings s;
        s.OwnColours = own;
        ASSERT_EQ(WriteNumletSettings(full, s), "");
        EXPECT_EQ(ReadNumletSettings(full).Values.OwnColours, own);
    }
}

TEST_F(SettingsFileTest, MissingFileReadsNothing) {
    // A missing file is no error. Nothing counts as applied, and Values keep the
    // default-constructed values (width 770, decimals 3), not the read defaults that an empty
    // section gets.
    auto read = ReadNumletSettings(full);
    EXPECT_FALSE(read.FileExists);
    EXPECT_TRUE(read.Ok());
    EXPECT_TRUE(read.AppliedKeys.empty());
    EXPECT_EQ(read.Values.Width, 770);
    EXPECT_EQ(read.Values.Decimals, 3);
    auto readS = ReadNumletSSettings(simple);
    EXPECT_FALSE(readS.FileExists);
    EXPECT_FALSE(readS.Values.ClearInputAndResult);
    EXPECT_FALSE(readS.Values.FiltrateComma);
    EXPECT_TRUE(readS.Values.AutoAdd);
}

TEST_F(SettingsFileTest, SectionOnlyGivesEveryKeyDefault) {
    folder.Write("Numlet.ini", "[Numlet]\r\n");
    auto read = ReadNumletSettings(full);
    // An empty section still applies every row: each absent key takes the read's own default, such
    // as left 10, width 640 and decimals 2.
    ASSERT_TRUE(read.Ok()) << read.Error;
    // The 13 specified keys, then the program's own, which a file without them reads as on (the choice of
    // colours as unknown).
    EXPECT_EQ(read.AppliedKeys, KeysOf(NumletSettingsTable(), 0, 16));
    EXPECT_TRUE(read.Values.ShowTotals);
    EXPECT_TRUE(read.Values.SyntaxColours);
    EXPECT_FALSE(read.Values.OwnColours.Known);
    const auto& s = read.Values;
    EXPECT_FALSE(s.Maximized);
    EXPECT_EQ(s.Left, 10);
    EXPECT_EQ(s.Top, 10);
    EXPECT_EQ(s.Width, 640);
    EXPECT_EQ(s.Height, 480);
    // The read defaults for the colours are E7EFFF and 0000A0, not the FFFFFF and 000080 that a
    // default object writes.
    EXPECT_EQ(s.BgColor, (TRgbColor{0xE7, 0xEF, 0xFF}));
    EXPECT_EQ(s.FontColor, (TRgbColor{0x00, 0x00, 0xA0}));
    EXPECT_EQ(s.FontSize, 14);
    EXPECT_EQ(s.FontName, "MS Sans Serif");
    EXPECT_EQ(s.FontStyle, TFontStyles{.Bold = true});
    EXPECT_EQ(s.FormSkin, "");
    EXPECT_EQ(s.Decimals, 2);
    EXPECT_TRUE(s.AutoCopy);

    folder.Write("NumletS.ini", "[NumletS]\r\n");
    auto readS = ReadNumletSSettings(simple);
    ASSERT_TRUE(readS.Ok());
    // All 17 NumletS rows apply even with no keys present.
    EXPECT_EQ(readS.AppliedKeys, KeysOf(NumletSSettingsTable(), 0, 17));
    // Missing option keys tick all five options, the clear and comma options included; the kept history,
    // our own key after them, stays off.
    EXPECT_TRUE(readS.Values.ClearInputAndResult && readS.Values.AutoAdd && readS.Values.AutoCopy &&
                readS.Values.FiltrateComma && readS.Values.KeepSpace);
    EXPECT_FALSE(readS.Values.KeepHistory);
}

TEST_F(SettingsFileTest, ValueRules) {
    struct Case {
        const char* name;
        const char* lines;
        std::function<void(const TNumletSettings&)> check;
    };
    // MainFormLeft=x would fail if it were parsed, so the first case holding Ok shows that a
    // maximised state skips the placement keys. The state value matches case-sensitively, while
    // key names match in any case.
    const Case cases[] = {
        {"maximised skips placement", "MainFormWindowState=wsMaximized\r\nMainFormLeft=x\r\n",
         [](const TNumletSettings& s) { EXPECT_TRUE(s.Maximized); }},
        {"maximised is case-sensitive", "MainFormWindowState=wsmaximized\r\nMainFormWidth=502\r\n",
         [](const TNumletSettings& s) {
             EXPECT_FALSE(s.Maximized);
             EXPECT_EQ(s.Width, 502);
         }},
        {"width and height as stored", "MainFormWidth=100\r\nMainFormHeight=-3\r\n",
         [](const TNumletSettings& s) {
             // Stored sizes pass through unchecked, a negative height included, unlike Decimals,
             // which is clamped: 12 becomes 8 and -4 becomes 0.
             EXPECT_EQ(s.Width, 100);
             EXPECT_EQ(s.Height, -3);
         }},
        {"decimals held within 0 to 8", "Decimals=12\r\n", [](const TNumletSettings& s) { EXPECT_EQ(s.Decimals, 8); }},
        {"negative decimals", "Decimals=-4\r\n", [](const TNumletSettings& s) { EXPECT_EQ(s.Decimals, 0); }},
        {"auto-copy only for exactly 1", "AutoCopy=yes\r\n",
         [](const TNumletSettings& s) { EXPECT_FALSE(s.AutoCopy); }},
        {"auto-copy 0", "AutoCopy=0\r\n", [](const TNumletSettings& s) { EXPECT_FALSE(s.AutoCopy); }},
        {"empty style is no style", "FontStyle=\r\n",
         [](const TNumletSettings& s) { EXPECT_EQ(s.FontStyle, TFontStyles{}); }},
        {"style 15 is bold", "FontStyle=15\r\n",
         [](const TNumletSettings& s) { EXPECT_EQ(s.FontStyle, TFontStyles{.Bold = true}); }},
        {"unreadable colour is white", "BgColor=GGGGGG\r\n",
         [](const TNumletSettings& s) {
             // The white fallback of HexTextToColor for text that is not hex also applies to
             // values read from the file.
             EXPECT_EQ(s.BgColor, (TRgbColor{0xFF, 0xFF, 0xFF}));
         }},
        {"key names in any case, blanks around", "  fontsize = 20 \r\n",
         [](const TNumletSettings& s) { EXPECT_EQ(s.FontSize, 20); }},
        {"skin text as it stands", "FormSkin=\xC0\xB6\xC9\xAB\r\n",
         [](const TNumletSettings& s) { EXPECT_EQ(s.FormSkin, "蓝色"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewriting the whole file for each case keeps one case's keys from leaking into the next.
        folder.Write("Numlet.ini", std::string("[Numlet]\r\n") + c.lines);
        auto read = ReadNumletSettings(full);
        // EXPECT rather than ASSERT, so the case's own check still runs and reports when the read
        // fails.
        EXPECT_TRUE(read.Ok()) << read.Error;
        c.check(read.Values);
    }
}

TEST_F(SettingsFileTest, ABadValueCostsOnlyItsOwnKey) {
    struct Case {
        const char* lines;
        const char* failingKey;
        const char* error;
    };
    // 99999999999 is too large to read as an integer and fails with the same message that plain
    // text gets.
    const Case cases[] = {
        {"MainFormLeft=abc", "MainFormLeft", "“abc”不是有效的整数"},
        {"MainFormHeight=1.5", "MainFormHeight", "“1.5”不是有效的整数"},
        {"FontSize=", "FontSize", "“”不是有效的整数"},
        {"FontStyle=b", "FontStyle", "“b”不是有效的整数"},
        {"Decimals=abc", "Decimals", "“abc”不是有效的整数"},
        {"MainFormTop=99999999999", "MainFormTop", "“99999999999”不是有效的整数"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        folder.Write("Numlet.ini", std::string("[Numlet]\r\nFontName=Arial\r\nAutoCopy=0\r\n") + c.lines + "\r\n");
        auto read = ReadNumletSettings(full);
        // Error is one sentence built from the full path, the failing key's name and the
        // conversion message.
        EXPECT_EQ(read.Error, "文件“" + full + "”中“" + c.failingKey + "”的值：" + c.error + "。");
        std::size_t failing = 0;
        while (SettingKeyName(NumletSettingsTable()[failing].Key) != c.failingKey) ++failing;
        std::vector<TSettingKey> applied = KeysOf(NumletSettingsTable(), 0, NumletSettingsTable().size());
        // The expected list is every row in table order minus the failing one, so order is checked
        // as well as membership.
        applied.erase(applied.begin() + static_cast<long>(failing));
        EXPECT_EQ(read.AppliedKeys, applied);
        // Keys after the failing one are read all the same.
        EXPECT_FALSE(read.Values.AutoCopy);
        EXPECT_EQ(read.Values.FontName, "Arial");
    }
    // A FontStyle failure does not keep FontName from being decoded; this check does not depend on
    // Ok().
    folder.Write("Numlet.ini", "[Numlet]\r\nFontName=\xCB\xCE\xCC\xE5\r\nFontStyle=b\r\n");
    EXPECT_EQ(ReadNumletSettings(full).Values.FontName, "宋体");
    // The heading and the detail are joined by a bare carriage return.
    EXPECT_EQ(SettingsReadFailedMessage("x"), "程序初始化配置信息失败.\r详细信息为:x");
}

// In NumletS.ini a bad value costs only its own key: the keys after it (KeepHistory decides whether the kept
// history file is read, or removed at closing) are still read.
TEST_F(SettingsFileTest, NumletSBadValueAffectsOnlyItsKey) {
    folder.Write("NumletS.ini",
                 "[NumletS]\r\nFontSize=8x\r\nDecimals=5\r\nAutoAdd=0\r\nKeepHistory=1\r\n"
                 "MainFormLeft=left\r\n");
    const auto read = ReadNumletSSettings(simple);
    // The two sentences come in table order, MainFormLeft before FontSize, not in the order the
    // file lists them, and a carriage return joins them.
    EXPECT_EQ(read.Error, "文件“" + simple + "”中“MainFormLeft”的值：“left”不是有效的整数。\r文件“" + simple +
                              "”中“FontSize”的值：“8x”不是有效的整数。");
    EXPECT_FALSE(read.Applied(TSettingKey::MainFormLeft));
    EXPECT_FALSE(read.Applied(TSettingKey::FontSize));
    // The failing key keeps the default-constructed value, 8.
    EXPECT_EQ(read.Values.FontSize, TNumletSSettings{}.FontSize);
    // MainFormTop is absent from the file yet still counts as applied, with its read default.
    EXPECT_TRUE(read.Applied(TSettingKey::MainFormTop));
    EXPECT_TRUE(read.Applied(TSettingKey::KeepHistory));
    EXPECT_EQ(read.Values.Decimals, 5);
    EXPECT_FALSE(read.Values.AutoAdd);
    EXPECT_TRUE(read.Values.KeepHistory);
}

TEST_F(SettingsFileTest, FileIsCodePage936) {
    // "宋体" in GBK is CB CE CC E5.
    folder.Write("Numlet.ini", "[Numlet]\r\nFontName=\xCB\xCE\xCC\xE5\r\n");
    EXPECT_EQ(ReadNumletSettings(full).Values.FontName, "宋体");
    TNumletSettings s;
    s.FontName = "微软雅黑";
    ASSERT_EQ(WriteNumletSettings(full, s), "");
    // The written bytes are searched for the code-page form of the name, and the read after it
    // must return the UTF-8 text, which checks the conversion both ways.
    EXPECT_NE(folder.Read("Numlet.ini").find("FontName=\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA\r\n"), std::string::npos);
    EXPECT_EQ(ReadNumletSettings(full).Values.FontName, "微软雅黑");
}

TEST_F(SettingsFileTest, WritesEveryKeyInOrder) {
    TNumletSettings s;
    // WidthToStore turns 770 into 772 and HeightToStore turns 588 into 583; below, 500 and 600
    // become 502 and 595, so width gains 2 and height loses 5 in each case shown.
    s.Width = WidthToStore(770);
    s.Height = HeightToStore(588);
    s.BgColor = {0xE7, 0xEF, 0xFF};
    s.FontStyle = {.Bold = true, .Underline = true};
    s.FormSkin = "01";
    ASSERT_EQ(WriteNumletSettings(full, s), "");
    EXPECT_EQ(folder.Read("Numlet.ini"),
              "[Numlet]\r\nMainFormWindowState=wsNormal\r\nMainFormLeft=0\r\nMainFormTop=0\r\nMainFormWidth=772\r\n"
              "MainFormHeight=583\r\nBgColor=E7EFFF\r\nFontColor=000080\r\nFontSize=14\r\nFontName=MS Sans Serif\r\n"
              "FontStyle=13\r\nFormSkin=01\r\nDecimals=3\r\nAutoCopy=1\r\nShowTotals=1\r\nSyntaxColours=1\r\n"
              "OwnColours=\r\n");
    auto read = ReadNumletSettings(full);
    ASSERT_TRUE(read.Ok());
    // Reading returns the stored 772 as it stands; it does not undo WidthToStore.
    EXPECT_EQ(read.Values.Width, 772);
    EXPECT_EQ(read.Values.FontStyle, (TFontStyles{.Bold = true, .Underline = true}));

    TNumletSSettings simpleSettings;
    simpleSettings.Width = WidthToStore(500);
    simpleSettings.Height = HeightToStore(600);
    ASSERT_EQ(WriteNumletSSettings(simple, simpleSettings), "");
    EXPECT_EQ(
        folder.Read("NumletS.ini"),
        "[NumletS]\r\nMainFormWindowState=wsNormal\r\nMainFormLeft=650\r\nMainFormTop=151\r\nMainFormWidth=502\r\n"
        "MainFormHeight=595\r\nBgColor=FFFFFF\r\nFontColor=800000\r\nFontSize=8\r\nFontName=MS Sans Serif\r\n"
        "FontStyle=\r\nDecimals=2\r\nClearInputAndResult=0\r\nAutoAdd=1\r\nAutoCopy=1\r\nFiltrateComma=0\r\n"
        "KeepSpace=0\r\nKeepHistory=0\r\n");
    auto readS = ReadNumletSSettings(simple);
    ASSERT_TRUE(readS.Ok());
    EXPECT_EQ(readS.Values.Width, 502);
    EXPECT_FALSE(readS.Values.ClearInputAndResult);
    EXPECT_FALSE(readS.Values.FiltrateComma);
}

TEST_F(SettingsFileTest, MaximisedKeepsTheEarlierPlacementAndOtherLines) {
    // The file holds a comment line, other sections, a blank line, a lower-case section header and
    // an unknown key, so the test can show which of them the write keeps.
    folder.Write("Numlet.ini",
                 "; "
                 "kept\r\n[Other]\r\nA=1\r\n\r\n[numlet]\r\nMainFormWidth=900\r\nMainFormLeft=33\r\nExtra=x\r\n\r\n["
                 "Last]\r\nB=2\r\n");
    TNumletSettings s;
    s.Maximized = true;
    s.Width = 1;
    ASSERT_EQ(WriteNumletSettings(full, s), "");
    std::string text = folder.Read("Numlet.ini");
    // Everything before the first written key stays byte for byte, including the lower-case
    // header, the old placement values, which a maximised write does not replace, and Extra.
    EXPECT_EQ(text.substr(0, text.find("MainFormWindowState")),
              "; kept\r\n[Other]\r\nA=1\r\n\r\n[numlet]\r\nMainFormWidth=900\r\nMainFormLeft=33\r\nExtra=x\r\n");
    // The new keys go in before the blank line that ends the section, and the [Last] section that
    // follows stays as it was.
    EXPECT_NE(text.find("AutoCopy=1\r\nShowTotals=1\r\nSyntaxColours=1\r\nOwnColours=\r\n\r\n[Last]\r\nB=2\r\n"),
              std::string::npos);
    auto read = ReadNumletSettings(full);
    ASSERT_TRUE(read.Ok());
    EXPECT_TRUE(read.Values.Maximized);
    // Because the stored state is maximised, the read skips the old width instead of applying 900.
    EXPECT_FALSE(read.Applied(TSettingKey::MainFormWidth));
    s.Maximized = false;
    ASSERT_EQ(WriteNumletSettings(full, s), "");
    read = ReadNumletSettings(full);
    // Once the state is not maximised, the write replaces the kept placement with the values in s:
    // width 1 and left 0.
    EXPECT_EQ(read.Values.Width, 1);
    EXPECT_EQ(read.Values.Left, 0);
}

TEST_F(SettingsFileTest, FailedWriteLeavesTheOldFileAndSaysWhy) {
    folder.Write("Numlet.ini", "[Numlet]\r\nDecimals=5\r\n");
    TNumletSettings bad;
    bad.FontName = "\xFF\xFE";  // not UTF-8
    // A name that is not valid UTF-8 cannot be converted to the code page, so the write returns a
    // message and the old file stays unchanged.
    EXPECT_NE(WriteNumletSettings(full, bad), "");
    EXPECT_EQ(folder.Read("Numlet.ini"), "[Numlet]\r\nDecimals=5\r\n");

    std::string intoMissingFolder = folder.Path("no/such/folder/Numlet.ini");
    // When the folder does not exist, the message names the full path that could not be created.
    EXPECT_EQ(WriteNumletSettings(intoMissingFolder, TNumletSettings{}),
              "无法创建文件“" + intoMissingFolder + "”：文件或文件夹不存在。");
    EXPECT_EQ(SettingsWriteFailedMessage("x"), "程序配置信息保存失败.\r详细信息为:x");

    // A folder where the file should be cannot be read or replaced; no temporary file stays behind.
    std::filesystem::create_directory(folder.Path("Taken.ini"));
    EXPECT_NE(WriteNumletSettings(folder.Path("Taken.ini"), TNumletSettings{}), "");
    auto read = ReadNumletSettings(folder.Path("Taken.ini"));
    // The folder counts as an existing file, yet reading it fails.
    EXPECT_TRUE(read.FileExists);
    EXPECT_FALSE(read.Ok());
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path(""))) ++entries;
    // Only Numlet.ini and the Taken.ini folder remain, so none of the failed writes left a
    // temporary file.
    EXPECT_EQ(entries, 2);
}

}  // namespace
