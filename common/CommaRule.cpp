// The comma rule: argument separators of two-argument calls stay, digit-grouping commas go.
#include <array>
#include <string>
#include <vector>

#include "common/ExpressionCharacters.h"
#include "common/TextHelpers.h"
#include "common/TextRules.h"

namespace {

constexpr std::array<std::string_view, 6> kTwoArgumentNames = {"max", "min", "power", "intpower", "logn", "arg"};

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// True when the letters directly before the bracket at `open` (blanks between allowed) end in the name of
// a two-argument call. Matching the end of the run keeps the decision when a comma before the name is
// removed ("1,max(" becomes "1max("), so the rule gives the same text when applied to its own output.
bool OpensTwoArgumentCall(std::string_view text, std::size_t open) {
    std::size_t end = open;
    while (end > 0 && IsBlank(text[end - 1])) --end;
    std::size_t begin = end;
    while (begin > 0 && IsNameStart(text[begin - 1])) --begin;
    std::string word = AsciiLower(text.substr(begin, end - begin));
    for (auto name : kTwoArgumentNames)
        if (word.size() >= name.size() && word.compare(word.size() - name.size(), name.size(), name) == 0) return true;
    return false;
}

// A comma with a digit before it and exactly three digits after it, blanks not counted.
bool LooksLikeGrouping(std::string_view text, std::size_t comma) {
    std::size_t i = comma;
    while (i > 0 && IsBlank(text[i - 1])) --i;
    if (i == 0 || !IsExpressionDigit(text[i - 1])) return false;
    std::size_t digits = 0;
    for (std::size_t j = comma + 1; j < text.size(); ++j) {
        if (IsBlank(text[j])) continue;
        if (!IsExpressionDigit(text[j])) break;
        if (++digits > 3) return false;
    }
    return digits == 3;
}

struct Frame {
    bool twoArgumentCall;
    std::vector<std::size_t> commas;
};

// Marks the commas of a finished call frame that are to be removed. A comma qualifies as the separator when
// every other one looks like grouping, so exactly one qualifies when exactly one does not look like grouping.
void ResolveCall(std::string_view text, const Frame& frame, std::vector<bool>& remove) {
    if (frame.commas.size() < 2) return;
    std::size_t notGrouping = 0, separator = 0;
    for (std::size_t comma : frame.commas)
        if (!LooksLikeGrouping(text, comma)) {
            ++notGrouping;
            separator = comma;
        }
    if (notGrouping != 1) return;  // ambiguous or impossible: keep all and let the engine reject the call
    for (std::size_t comma : frame.commas)
        if (comma != separator) remove[comma] = true;
}

}  // namespace

std::string RemoveGroupingCommas(std::string_view text) {
    std::vector<bool> remove(text.size(), false);
    std::vector<Frame> frames;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (IsOpeningBracket(c)) {
            frames.push_back({OpensTwoArgumentCall(text, i), {}});
        } else if (IsClosingBracket(c)) {
            if (!frames.empty()) {
                ResolveCall(text, frames.back(), remove);
                frames.pop_back();
            }
        } else if (c == ',') {
            if (!frames.empty() && frames.back().twoArgumentCall)
                frames.back().commas.push_back(i);
            else
                remove[i] = true;
        }
    }
    while (!frames.empty()) {
        ResolveCall(text, frames.back(), remove);
        frames.pop_back();
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!remove[i]) out += text[i];
    return out;
}
