// The lines of a document as the editor holds them: a file line cut at U+2029 and the frame marks, and joined back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "full/core/DocumentFile.h"
#include "full/core/EditorLines.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kParagraph = "\xE2\x80\xA9";   // U+2029
const std::string kLine = "\xE2\x80\xA8";        // U+2028
const std::string kNoBreak = "\xC2\xA0";         // U+00A0
const std::string kFrameStart = "\xEF\xB7\x90";  // U+FDD0
const std::string kFrameEnd = "\xEF\xB7\x91";    // U+FDD1

TEST(EditorLines, CutAtTheEditorsBreaksOnly) {
    const struct {
        const char* name;
        Lines file;
        Lines calculated;
    } cases[] = {
        {"no break", {"1", "+2 '注"}, {"1", "+2 '注"}},
        {"line separator and no-break space stay",
         {"1" + kLine + "+2", "3" + kNoBreak + "4"},
         {"1" + kLine + "+2", "3" + kNoBreak + "4"}},
        {"paragraph separator", {"+3" + kParagraph + "+4", "+5"}, {"+3", "+4", "+5"}},
        {"frame marks", {"a" + kFrameStart + "b" + kFrameEnd + "c"}, {"a", "b", "c"}},
        {"breaks at the ends and side by side", {kParagraph + "x" + kParagraph + kParagraph}, {"", "x", "", ""}},
        // The bytes of a break cut short, or a character sharing its first byte, are no break.
        {"look-alikes",
         {"\xE2\x80",
          "\xE2\x80\xA8"
          "\xEF\xBC\x8C",
          "\xE2\x80"},
         {"\xE2\x80", "\xE2\x80\xA8\xEF\xBC\x8C", "\xE2\x80"}},
        {"empty lines", {"", ""}, {"", ""}},
        {"no lines", {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalculationLinesOf(c.file), c.calculated) << c.name;
        // Saved again, the file's lines come back exactly.
        EXPECT_EQ(FileLinesOf(EditorLinesOf(c.file)), c.file) << c.name;
    }
}

TEST(EditorLines, EachCutLineKnowsItsCharacter) {
    const std::vector<TEditorLine> lines = EditorLinesOf({"a" + kParagraph + "b" + kFrameEnd + "c", "d"});
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].after, 0u);
    EXPECT_EQ(lines[1].after, U'\u2029');
    EXPECT_EQ(lines[2].after, U'\uFDD1');
    EXPECT_EQ(lines[3].after, 0u);
    EXPECT_TRUE(IsEditorLineBreak(U'\u2029'));
    EXPECT_FALSE(IsEditorLineBreak(U'\u2028'));
    EXPECT_FALSE(IsEditorLineBreak(U'\u00A0'));
}

// A document's first line has nothing to continue: its note is dropped rather than the line.
TEST(EditorLines, AFirstLineWithANoteBeginsTheFile) {
    EXPECT_EQ(FileLinesOf({{"a", U'\u2029'}, {"b", U'\u2029'}, {"c", 0}}), (Lines{"a" + kParagraph + "b", "c"}));
}

// Nine file lines, two of them holding a U+2029: eleven lines to the editor, and the same bytes when written again.
TEST(EditorLines, ADocumentsBytesSurviveTheCut) {
    const Lines file = {"1 '起",
                        "+2" + kNoBreak,
                        "+3 'a" + kLine + "b",
                        "+4" + kParagraph + "+5",
                        "",
                        "'注释",
                        "+(6",
                        "+7)" + kParagraph + "*2",
                        "-1%"};
    const std::string bytes = EncodeDocument(file);
    const std::vector<TEditorLine> lines = EditorLinesOf(DecodeDocument(bytes));
    EXPECT_EQ(lines.size(), 11u);
    EXPECT_EQ(EncodeDocument(FileLinesOf(lines)), bytes);
}

}  // namespace
