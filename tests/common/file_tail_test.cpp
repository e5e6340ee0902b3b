// The end of a long text file and appending to one: compared with a literal reading of the whole file.
#include "common/FileTail.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

// The literal rule: the last maxLines lines (a last line without LF counts), dropping the oldest while they
// hold more than maxBytes; a single line is never cut.
std::string LiteralTail(const std::string& text, std::size_t maxLines, std::size_t maxBytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
        lines.push_back(text.substr(start, at + 1 - start));
        start = at + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    std::string tail;
    std::size_t taken = 0;
    for (std::size_t k = lines.size(); k-- > 0 && taken < maxLines;) {
        if (taken > 0 && tail.size() > maxBytes) break;
        tail.insert(0, lines[k]);
        ++taken;
    }
    return tail;
}

TEST(FileTail, MatchesALiteralReadingOfTheWholeFile) {
    std::mt19937 random(2026);
    TempFolder folder;
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int lines = std::uniform_int_distribution<int>(0, 400)(random);
        for (int k = 0; k < lines; ++k) {
            text.append(std::uniform_int_distribution<std::size_t>(0, round % 3 == 0 ? 2000 : 40)(random), 'x');
            if (k + 1 < lines || random() % 2 == 0) text += random() % 2 ? "\r\n" : "\n";
        }
        folder.Write("h.txt", text);
        const std::size_t maxLines = std::uniform_int_distribution<std::size_t>(1, 500)(random);
        const std::size_t maxBytes = std::uniform_int_distribution<std::size_t>(1, 200000)(random);
        TFileTail tail;
        std::string error;
        ASSERT_EQ(ReadFileTail(folder.Path("h.txt"), maxLines, maxBytes, tail, error), TReadOutcome::Read);
        EXPECT_EQ(tail.size, text.size());
        EXPECT_EQ(text.substr(tail.start), tail.bytes);
        // Whole lines only, never more than asked for, and all of them when they are few and short.
        EXPECT_TRUE(tail.start == 0 || text[tail.start - 1] == '\n') << round;
        const std::string literal = LiteralTail(text, maxLines, maxBytes);
        if (literal.size() <= maxBytes) {
            EXPECT_EQ(tail.bytes, literal) << round;
        }
        EXPECT_LE(tail.bytes.size(), literal.size()) << round;
    }
}

TEST(FileTail, RefusesWhatIsNoRegularFile) {
    TempFolder folder;
    TFileTail tail;
    std::string error;
    EXPECT_EQ(ReadFileTail(folder.Path("missing"), 10, 100, tail, error), TReadOutcome::Missing);
    EXPECT_EQ(ReadFileTail(folder.Path(""), 10, 100, tail, error), TReadOutcome::Failed);
}

TEST(AppendToFile, AddsToTheEndAndNeverCreates) {
    TempFolder folder;
    folder.Write("a.txt", "1\r\n");
    EXPECT_EQ(AppendToFile(folder.Path("a.txt"), "2\r\n"), "");
    EXPECT_EQ(folder.Read("a.txt"), "1\r\n2\r\n");
    std::string bytes, error;
    EXPECT_EQ(ReadFileFrom(folder.Path("a.txt"), 3, bytes, error), TReadOutcome::Read);
    EXPECT_EQ(bytes, "2\r\n");
    EXPECT_EQ(ReadFileFrom(folder.Path("a.txt"), 99, bytes, error), TReadOutcome::Read);
    EXPECT_EQ(bytes, "");
    EXPECT_NE(AppendToFile(folder.Path("missing.txt"), "x"), "");
}

}  // namespace
