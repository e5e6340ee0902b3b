// The document text rules: comments, joining, the leading sign and the replacements.
#include <string>

#include "common/TextHelpers.h"
#include "common/TextRules.h"

std::string StripComment(std::string_view line) { return std::string(line.substr(0, line.find('\''))); }

std::string BuildCalculationText(const std::vector<std::string>& lines) {
    std::string joined;
    for (const auto& line : lines) joined += StripComment(line);

    // The first character is read once, before trimming: " -5" keeps its sign as it is.
    if (!joined.empty()) {
        char first = joined.front();
        if (first == '-')
            joined.insert(joined.begin(), '0');
        else if (first == '+' || first == '*' || first == '/')
            joined.erase(joined.begin());
    }

    std::string s(TrimControlsAndSpaces(joined));
    s = ReplaceAll(s, "\r", "");
    s = ReplaceAll(s, "\n", "");
    s = ReplaceAll(s, " ", "");
    s = ReplaceAll(s, kNul, "");  // a NUL is a blank wherever it stands, not the end of the text
    s = RemoveGroupingCommas(s);
    s = ReplaceAll(s, "，", "");
    s = ReplaceAll(s, "、", "/");
    s = ReplaceAll(s, "　", "");
    return ReplaceConstantsAndPercent(s);
}
