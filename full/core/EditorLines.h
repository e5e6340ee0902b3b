// The lines of a document as the editor holds them, which are the lines every calculation reads, in the window and
// in numlet-cli alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A file's line ends at CR, LF or CRLF. The editor also ends a line at U+2029 (paragraph separator) and at the
// frame marks U+FDD0 and U+FDD1, which it cannot hold inside a line; U+2028 and U+00A0 it keeps as characters
// (it only draws U+2028 as a break). A file line holding such a character is therefore two lines for the editor,
// for the totals, the error marks and their line numbers, and for numlet-cli.
bool IsEditorLineBreak(char32_t c);

struct TEditorLine {
    std::string text;  // UTF-8
    // The character of the file line that came before this line's text; 0 when the line begins a file line.
    char32_t after = 0;
};

// Each file line cut at the characters the editor ends a line at.
std::vector<TEditorLine> EditorLinesOf(const std::vector<std::string>& fileLines);
// The same lines' texts, as the calculations read them.
std::vector<std::string> CalculationLinesOf(const std::vector<std::string>& fileLines);
// The file's lines again: each line that continues a file line is joined to the one before with its character,
// so a document saved without an edit keeps its bytes.
std::vector<std::string> FileLinesOf(const std::vector<TEditorLine>& lines);
