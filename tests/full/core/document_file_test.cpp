// Hexadecimal text, scrambling and the .qlc document files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "full/core/DocumentFile.h"
#include "full/core/qlEncode.h"
#include "tests/support/TempFolder.h"

namespace {

using Lines = std::vector<std::string>;

// TextToHex writes two upper-case digits for each byte, so a two-byte input gives four digits, and
// the embedded zero byte survives because the string is built with an explicit length of 2.
// HexToText accepts digits in either case.
TEST(qlEncode, HexText) {
    EXPECT_EQ(TextToHex("abc"), "616263");
    EXPECT_EQ(TextToHex("\xD6\xD0"), "D6D0");  // "中" in code page 936
    EXPECT_EQ(TextToHex(""), "");
    EXPECT_EQ(TextToHex(std::string("\0\xFF", 2)), "00FF");
    EXPECT_EQ(HexToText("616263"), "abc");
    EXPECT_EQ(HexToText("d6D0"), "\xD6\xD0");
    // The padded pair 0x20 is a space, so "3120" decodes to '1' (0x31) followed by ' '.
    EXPECT_EQ(HexToText("312"), "1 ");  // read as "3120"
    EXPECT_EQ(HexToText(""), "");
    // Each of these inputs has at least one character that is not 0-9, a-f or A-F: a sign, an "x"
    // prefix, a space or raw non-ASCII bytes. Each must throw EConvertError, and the input is
    // streamed into the failure message to name the case.
    const char* bad[] = {"G1", "1 ", "+1", "0x", "1G", "\xD6\xD0"};
    for (const char* hex : bad) EXPECT_THROW(HexToText(hex), EConvertError) << hex;
    // The message quotes the failing pair "G2" rather than the whole input, even though "61"
    // before it is valid.
    try {
        HexToText("61G2");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "“G2”不是有效的十六进制数");
    }
}

TEST(qlEncode, ScramblingIsOneExclusiveOrWithTheWholeKey) {
    // t^5^v^q^8^w^n^2 = 0x55, so "1" (31) becomes 64.
    EXPECT_EQ(ScrambleText("1+2", "t5vq8wn2"), "647E67");
    EXPECT_EQ(ScrambleText("", "t5vq8wn2"), "");
    EXPECT_EQ(ScrambleText("abc", ""), "616263");
    EXPECT_EQ(UnscrambleText("647E67", "t5vq8wn2"), "1+2");
    EXPECT_EQ(UnscrambleText("647e67", "t5vq8wn2"), "1+2");
    EXPECT_EQ(UnscrambleText("", "t5vq8wn2"), "");
    // Input of odd length returns std::nullopt instead of throwing, while a non-hex character on
    // the next line throws, so callers of UnscrambleText must handle both outcomes.
    EXPECT_EQ(UnscrambleText("647", "t5vq8wn2"), std::nullopt);
    EXPECT_THROW(UnscrambleText("1+2 ", "t5vq8wn2"), EConvertError);
    // All 256 byte values go through each key and back. The scrambled text is always 512
    // upper-case digits, two for each byte.
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (const char* key : {"t5vq8wn2", "abcdefgh", "00000000"}) {
        std::string hex = ScrambleText(all, key);
        EXPECT_EQ(hex.size(), 512u);
        EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        EXPECT_EQ(UnscrambleText(hex, key), all);
    }
}

TEST(DocumentFile, FormatOfAWrittenDocument) {
    // An empty document encodes to no bytes, but a single empty line still gives a bare CRLF, so
    // the two stay distinct on disk.
    EXPECT_EQ(EncodeDocument({}), "");
    EXPECT_EQ(EncodeDocument({""}), "\r\n");
    // Three lines: three file lines, each twice as long in digits as the line in code page 936 bytes.
    std::string bytes = EncodeDocument({"1+2", "", "'中"});
    // The apostrophe 0x27 exclusive-or 0x55 gives 0x72, and the code page 936 bytes D6 D0 of the
    // Chinese character become 83 85 under the same exclusive-or.
    EXPECT_EQ(bytes, "647E67\r\n\r\n72" + TextToHex("\x83\x85") + "\r\n");
    // The optional second argument replaces the default key for the whole document.
    EXPECT_EQ(EncodeDocument({"1"}, "other key"), ScrambleText("1", "other key") + "\r\n");
}

TEST(DocumentFile, RoundTripsKeepEveryLine) {
    const Lines documents[] = {
        {},
        {""},
        {"", "", ""},
        {"'运算符计算", "1+2          '加法运算", "", "+3   ", "  ", "\t'制表符"},
        {"'outside GBK: 😀 𠀀 € ﬀ", "+1 '한국어 ελληνικά"},
        {"1390     'CPU ", "+1090    '主板"},
    };
    // Every document goes through the in-memory encode/decode pair and through a real file with a
    // non-default key. Characters beyond GBK, trailing spaces, blank lines and tabs must survive
    // both paths unchanged.
    TempFolder folder;
    for (const auto& lines : documents) {
        EXPECT_EQ(DecodeDocument(EncodeDocument(lines)), lines);
        WriteDocumentFile(folder.Path("doc.qlc"), lines, "k3y9abcd");
        EXPECT_EQ(ReadDocumentFile(folder.Path("doc.qlc"), "k3y9abcd"), lines);
    }
    // Writing no lines leaves a zero-byte file, and reading it back gives no lines rather than one
    // empty line.
    WriteDocumentFile(folder.Path("empty.qlc"), {});
    EXPECT_EQ(std::filesystem::file_size(folder.Path("empty.qlc")), 0u);
    EXPECT_TRUE(ReadDocumentFile(folder.Path("empty.qlc")).empty());
}

// Fixtures written from the format description, not by our writer: each line's GB18030 bytes exclusive-or
// 0x55 (the key t5vq8wn2 folded), as hexadecimal digits. The lines: "'运算符计算", "1+2          '加法运算",
// "", "+3 ", "+max(2,3)   '取大 😀".
const Lines kFixtureLines = {"'运算符计算", "1+2          '加法运算", "", "+3 ", "+max(2,3)   '取大 😀"};

// The fixture folder's path is compiled in as NUMLET_TEST_DATA_DIR.
std::string Fixture(const char* name) { return std::string(NUMLET_TEST_DATA_DIR) + "/" + name; }

TEST(DocumentFile, OpensHandWrittenFiles) {
    EXPECT_EQ(ReadDocumentFile(Fixture("hand.qlc")), kFixtureLines);
    // Lower-case digits; LF, CR and CRLF line ends; the last line without a break.
    EXPECT_EQ(ReadDocumentFile(Fixture("lower_mixed_breaks.qlc")), kFixtureLines);
}

// An odd digit count is not fatal. The handler receives the 1-based number of that line, the line
// loads as empty, and the lines after it still decode.
TEST(DocumentFile, OddLineIsReportedAndLoadedEmpty) {
    std::vector<std::size_t> reported;
    Lines lines = ReadDocumentFile(Fixture("odd_line.qlc"), kDefaultDocumentKey,
                                   [&reported](std::size_t line) { reported.push_back(line); });
    EXPECT_EQ(lines, (Lines{"1+2", "", "+4"}));
    EXPECT_EQ(reported, (std::vector<std::size_t>{2}));
    // A plain text file reports every odd-length line; without a handler the lines still load.
    reported.clear();
    DecodeDocument("1+2\r\n100\r\n", kDefaultDocumentKey, [&reported](std::size_t line) { reported.push_back(line); });
    EXPECT_EQ(reported, (std::vector<std::size_t>{1, 2}));
    // With no handler, the odd line "647" still loads as one empty line and nothing is thrown.
    EXPECT_EQ(DecodeDocument("647\r\n"), Lines{""});
}

// A bad hex pair is fatal, unlike an odd length. The exception carries the 1-based line number and
// the lines already decoded, so a caller can still show what was read.
TEST(DocumentFile, BadPairStopsAtItsLineKeepingTheLinesBefore) {
    try {
        ReadDocumentFile(Fixture("bad_pair.qlc"));
        FAIL();
    } catch (const EDocumentFormatError& e) {
        EXPECT_EQ(e.LineNumber(), 2u);
        EXPECT_EQ(e.LinesBefore(), Lines{"1+2"});
        EXPECT_EQ(e.Message(), "文件“" + Fixture("bad_pair.qlc") + "”第2行：“1+”不是有效的十六进制数。");
    }
    // Bytes that are no GB18030 text, as a wrong key gives, stop the loading the same way.
    try {
        DecodeDocument(ScrambleText("ok", "k") + "\r\n" + ScrambleText("\x81\x20", "k") + "\r\n", "k");
        FAIL();
    } catch (const EDocumentFormatError& e) {
        EXPECT_EQ(e.LineNumber(), 2u);
        EXPECT_EQ(e.LinesBefore(), Lines{"ok"});
        // DecodeDocument has no path, so this message names only the line, unlike the file message
        // above.
        EXPECT_EQ(e.Message(), "第2行不是GB18030文本（密钥不对？）。");
    }
}

TEST(DocumentFile, FileErrors) {
    TempFolder folder;
    const struct {
        std::function<void()> run;
        std::string message;
    } failures[] = {
        {[&] { ReadDocumentFile(folder.Path("missing.qlc")); },
         "无法打开文件“" + folder.Path("missing.qlc") + "”：文件或文件夹不存在。"},
        {[&] { WriteDocumentFile(folder.Path("no/folder/a.qlc"), {"1"}); },
         "无法创建文件“" + folder.Path("no/folder/a.qlc") + "”：文件或文件夹不存在。"},
    };
    // ADD_FAILURE is used rather than FAIL so that the loop goes on to the next case after a call
    // that did not throw.
    for (const auto& f : failures) {
        try {
            f.run();
            ADD_FAILURE() << f.message;
        } catch (const EDocumentFileError& e) {
            EXPECT_EQ(e.Message(), f.message);
        }
    }
    // A line that is not UTF-8 fails before the file is touched.
    WriteDocumentFile(folder.Path("a.qlc"), {"1"});
    try {
        WriteDocumentFile(folder.Path("a.qlc"), {"2", "\xFF"});
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "文件“" + folder.Path("a.qlc") + "”第2行不是有效的UTF-8文本。");
    }
    EXPECT_EQ(ReadDocumentFile(folder.Path("a.qlc")), Lines{"1"});
}

TEST(DocumentFile, ReplacedFileKeepsItsPermissions) {
    TempFolder folder;
    const std::string path = folder.Path("a.qlc");
    WriteDocumentFile(path, {"1"});
    namespace fs = std::filesystem;
    // The mode is narrowed to owner read/write plus group read before the rewrite. The second
    // write must keep exactly that mode instead of giving the file new default permissions.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteDocumentFile(path, {"2"});
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(ReadDocumentFile(path), Lines{"2"});
}

}  // namespace
