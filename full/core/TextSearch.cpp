// FindNext, ReplaceAllPositions and the selection test of the find and replace commands.
#include "full/core/TextSearch.h"

#include "common/TextHelpers.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The character whose UTF-8 sequence starts at `pos` (malformed bytes read as themselves).
char32_t CharAt(std::string_view text, std::size_t pos) {
    const auto c = static_cast<unsigned char>(text[pos]);
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (length == 1 || pos + length > text.size()) return c;
    char32_t code = c & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[pos + k]) & 0x3F);
    return code;
}

// The start of the character that ends just before `pos` (pos > 0).
std::size_t PreviousCharStart(std::string_view text, std::size_t pos) {
    std::size_t start = pos - 1;
    while (start > 0 && pos - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    return start;
}

bool WordCharBefore(std::string_view text, std::size_t pos) {
    return pos > 0 && IsWordCharacter(CharAt(text, PreviousCharStart(text, pos)));
}

// Whether the occurrence at [start, end) is a whole word; `wordBefore` is whether a word character
// stands before it.
bool IsWholeWord(std::string_view text, std::size_t start, std::size_t end, bool wordBefore) {
    if (wordBefore && IsWordCharacter(CharAt(text, start))) return false;
    if (end < text.size() && IsWordCharacter(CharAt(text, end)) &&
        IsWordCharacter(CharAt(text, PreviousCharStart(text, end))))
        return false;
    return true;
}

// The next occurrence from `from`; `wordBeforeFrom`, when given, replaces the look at the character before
// `from` (Replace All has put other text there).
std::optional<std::size_t> FindFrom(std::string_view text, std::size_t from, std::string_view pattern,
                                    TSearchOptions options, std::optional<bool> wordBeforeFrom) {
    if (pattern.empty() || from > text.size()) return std::nullopt;
    const auto equal = [&](char a, char b) { return options.MatchCase ? a == b : FoldAscii(a) == FoldAscii(b); };
    const auto hash = [&](char c) { return std::hash<char>()(options.MatchCase ? c : FoldAscii(c)); };
    const std::boyer_moore_horspool_searcher searcher(pattern.begin(), pattern.end(), hash, equal);
    auto it = text.begin() + static_cast<std::ptrdiff_t>(from);
    while (true) {
        const auto found = std::search(it, text.end(), searcher);
        if (found == text.end()) return std::nullopt;
        const auto start = static_cast<std::size_t>(found - text.begin());
        if (!options.WholeWord) return start;
        const bool wordBefore = start == from && wordBeforeFrom ? *wordBeforeFrom : WordCharBefore(text, start);
        if (IsWholeWord(text, start, start + pattern.size(), wordBefore)) return start;
        it = found + 1;
    }
}

bool InRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

}  // namespace

bool IsWordCharacter(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (c < 0xC0 || c == 0xD7 || c == 0xF7) return false;  // Latin-1 punctuation and signs
    return !(InRange(c, 0x2000, 0x206F) ||                 // general punctuation
             InRange(c, 0x2E80, 0x9FFF) ||                 // CJK radicals, punctuation, kana, ideographs
             InRange(c, 0xAC00, 0xD7AF) ||                 // Hangul syllables
             InRange(c, 0xF900, 0xFAFF) ||                 // CJK compatibility ideographs
             InRange(c, 0xFE30, 0xFE4F) ||                 // CJK compatibility forms
             InRange(c, 0xFF00, 0xFFEF) ||                 // full-width forms
             InRange(c, 0x20000, 0x3FFFF));                // ideograph extensions
}

std::optional<std::size_t> FindNext(std::string_view text, std::size_t from, std::string_view pattern,
                                    TSearchOptions options) {
    return FindFrom(text, from, pattern, options, std::nullopt);
}

std::vector<std::size_t> ReplaceAllPositions(std::string_view text, std::string_view pattern,
                                             std::string_view replacement, TSearchOptions options) {
    std::vector<std::size_t> positions;
    std::size_t from = 0;
    std::optional<bool> wordBeforeFrom;  // as the text in front of `from` now ends
    while (const auto found = FindFrom(text, from, pattern, options, wordBeforeFrom)) {
        positions.push_back(*found);
        if (!replacement.empty())
            wordBeforeFrom = IsWordCharacter(CharAt(replacement, PreviousCharStart(replacement, replacement.size())));
        else if (*found > from)
            wordBeforeFrom = WordCharBefore(text, *found);
        else if (!wordBeforeFrom)
            wordBeforeFrom = WordCharBefore(text, *found);
        from = *found + pattern.size();
    }
    return positions;
}

std::string ApplyReplacements(std::string_view text, const std::vector<std::size_t>& positions, std::size_t length,
                              std::string_view replacement) {
    std::string out;
    std::size_t copied = 0;
    for (const std::size_t pos : positions) {
        out.append(text.substr(copied, pos - copied));
        out.append(replacement);
        copied = pos + length;
    }
    out.append(text.substr(copied));
    return out;
}

bool SelectionMatches(std::string_view selection, std::string_view findText, bool matchCase) {
    return matchCase ? selection == findText : AsciiLower(selection) == AsciiLower(findText);
}
