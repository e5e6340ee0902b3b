// EditorLinesOf and FileLinesOf: the cut of a file line at the editor's line breaks, and the join back.
#include "full/core/EditorLines.h"

#include <array>

namespace {

// The breaks in UTF-8: three bytes each, and no other character's bytes hold one of them.
constexpr std::array<std::pair<std::string_view, char32_t>, 3> kBreaks{{
    {"\xE2\x80\xA9", U'\u2029'},
    {"\xEF\xB7\x90", U'\uFDD0'},
    {"\xEF\xB7\x91", U'\uFDD1'},
}};

std::string Utf8Of(char32_t c) {
    for (const auto& [bytes, code] : kBreaks)
        if (code == c) return std::string(bytes);
    return {};
}

}  // namespace

bool IsEditorLineBreak(char32_t c) { return c == U'\u2029' || c == U'\uFDD0' || c == U'\uFDD1'; }

std::vector<TEditorLine> EditorLinesOf(const std::vector<std::string>& fileLines) {
    std::vector<TEditorLine> lines;
    lines.reserve(fileLines.size());
    for (const std::string& fileLine : fileLines) {
        char32_t after = 0;
        std::size_t start = 0;
        // Every break begins with 0xE2 or 0xEF; most lines hold neither.
        for (std::size_t i = fileLine.find_first_of("\xE2\xEF"); i != std::string::npos;
             i = fileLine.find_first_of("\xE2\xEF", i + 1)) {
            for (const auto& [bytes, code] : kBreaks) {
                if (fileLine.compare(i, bytes.size(), bytes) != 0) continue;
                lines.push_back({fileLine.substr(start, i - start), after});
                after = code;
                start = i + bytes.size();
                i = start - 1;
                break;
            }
        }
        lines.push_back({start == 0 ? fileLine : fileLine.substr(start), after});
    }
    return lines;
}

std::vector<std::string> CalculationLinesOf(const std::vector<std::string>& fileLines) {
    std::vector<std::string> texts;
    texts.reserve(fileLines.size());
    for (TEditorLine& line : EditorLinesOf(fileLines)) texts.push_back(std::move(line.text));
    return texts;
}

std::vector<std::string> FileLinesOf(const std::vector<TEditorLine>& lines) {
    std::vector<std::string> fileLines;
    fileLines.reserve(lines.size());
    for (const TEditorLine& line : lines) {
        // A document's first line begins a file line whatever its note says.
        if (line.after != 0 && !fileLines.empty()) {
            fileLines.back() += Utf8Of(line.after);
            fileLines.back() += line.text;
        } else {
            fileLines.push_back(line.text);
        }
    }
    return fileLines;
}
