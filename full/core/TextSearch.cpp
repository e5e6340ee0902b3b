// FindNext, FindPrevious, FindAll, ReplaceAllPositions and the selection test of the find and replace
// commands. The text is decoded once into characters (folded when case does not matter), searched there,
// and the occurrences are given back as positions in UTF-16 units.
#include "full/core/TextSearch.h"

#include <algorithm>
#include <functional>
#include <string>

const std::atomic_bool kNeverCancelled{false};

namespace {

// How many characters a search goes through between two looks at its cancel flag.
constexpr std::size_t kCancelStride = 4096;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The characters of a text and where each begins. Starts has one more entry, the text's size, or is empty
// when every character is one unit (the usual text: character index and unit position are then the same).
struct TDecoded {
    std::u32string Chars;
    std::vector<std::size_t> Starts;

    // The character index of the unit position (the second unit of a pair counts as the next character).
    std::size_t IndexOf(std::size_t unit) const {
        if (Starts.empty()) return unit;
        return static_cast<std::size_t>(std::lower_bound(Starts.begin(), Starts.end(), unit) - Starts.begin());
    }
    // The number of characters that end at or before the unit position.
    std::size_t CountTo(std::size_t unit) const {
        if (Starts.empty()) return unit;
        return static_cast<std::size_t>(std::upper_bound(Starts.begin(), Starts.end(), unit) - Starts.begin()) - 1;
    }
    std::size_t UnitOf(std::size_t index) const { return Starts.empty() ? index : Starts[index]; }
    TTextMatch Units(std::size_t index, std::size_t count) const {
        return {UnitOf(index), UnitOf(index + count) - UnitOf(index)};
    }
};

TDecoded Decode(std::u16string_view text, bool fold) {
    TDecoded out;
    out.Chars.reserve(text.size());
    bool pairs = false;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        char32_t c = text[pos];
        if (IsHighSurrogate(text[pos]) && pos + 1 < text.size() && IsLowSurrogate(text[pos + 1])) {
            if (!pairs) {
                // The first pair: from here on characters and units part, so where each begins is kept.
                pairs = true;
                out.Starts.resize(out.Chars.size());
                for (std::size_t k = 0; k < out.Starts.size(); ++k) out.Starts[k] = k;
            }
            c = 0x10000 + ((c - 0xD800) << 10) + (text[pos + 1] - 0xDC00);
            out.Starts.push_back(pos);
            ++pos;
        } else if (pairs) {
            out.Starts.push_back(pos);
        }
        out.Chars.push_back(fold ? FoldCase(c) : c);
    }
    if (pairs) out.Starts.push_back(text.size());
    return out;
}

class TSearch {
public:
    TSearch(std::u16string_view text, std::u16string_view pattern, TSearchOptions options,
            const std::atomic_bool& cancelled = kNeverCancelled)
        : FText(Decode(text, !options.MatchCase)),
          FPattern(Decode(pattern, !options.MatchCase).Chars),
          FWholeWord(options.WholeWord),
          FCancelled(cancelled),
          FSearcher(FPattern.begin(), FPattern.end()) {}

    const TDecoded& Text() const { return FText; }
    std::size_t PatternLength() const { return FPattern.size(); }

    // The first occurrence at or after character `from`; `wordBeforeFrom`, when given, replaces the look at
    // the character before `from` (Replace All has put other text there). Nothing once cancelled.
    std::optional<std::size_t> From(std::size_t from, std::optional<bool> wordBeforeFrom = std::nullopt) const {
        const std::u32string& chars = FText.Chars;
        if (FPattern.empty() || from > chars.size()) return std::nullopt;
        auto it = chars.begin() + static_cast<std::ptrdiff_t>(from);
        while (true) {
            if (FCancelled) return std::nullopt;
            // A stretch of the text at a time, overlapping the next by the pattern's length less one so that
            // no occurrence is cut.
            const auto rest = static_cast<std::size_t>(chars.end() - it);
            const auto stretchEnd = rest <= kCancelStride + FPattern.size()
                                        ? chars.end()
                                        : it + static_cast<std::ptrdiff_t>(kCancelStride + FPattern.size() - 1);
            const auto found = std::search(it, stretchEnd, FSearcher);
            if (found == stretchEnd) {
                if (stretchEnd == chars.end()) return std::nullopt;
                it = stretchEnd - static_cast<std::ptrdiff_t>(FPattern.size() - 1);
                continue;
            }
            const auto start = static_cast<std::size_t>(found - chars.begin());
            if (!FWholeWord) return start;
            const bool wordBefore =
                start == from && wordBeforeFrom ? *wordBeforeFrom : start > 0 && IsWordCharacter(chars[start - 1]);
            if (IsWholeWord(start, wordBefore)) return start;
            it = found + 1;
        }
    }

private:
    bool IsWholeWord(std::size_t start, bool wordBefore) const {
        const std::u32string& chars = FText.Chars;
        const std::size_t end = start + FPattern.size();
        if (wordBefore && IsWordCharacter(chars[start])) return false;
        return !(end < chars.size() && IsWordCharacter(chars[end]) && IsWordCharacter(chars[end - 1]));
    }

    TDecoded FText;
    std::u32string FPattern;
    bool FWholeWord;
    const std::atomic_bool& FCancelled;
    std::boyer_moore_horspool_searcher<std::u32string::const_iterator> FSearcher;
};

bool InRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

}  // namespace

bool IsWordCharacter(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (c < 0xC0 || c == 0xD7 || c == 0xF7) return false;  // Latin-1 punctuation and signs
    return !(InRange(c, 0x2000, 0x206F) ||                 // general punctuation
             InRange(c, 0x2E80, 0x9FFF) ||                 // CJK radicals, punctuation, kana, ideographs
             InRange(c, 0xAC00, 0xD7AF) ||                 // Hangul syllables
             InRange(c, 0xD800, 0xDFFF) ||                 // lone surrogates
             InRange(c, 0xF900, 0xFAFF) ||                 // CJK compatibility ideographs
             InRange(c, 0xFE30, 0xFE4F) ||                 // CJK compatibility forms
             InRange(c, 0xFF00, 0xFFEF) ||                 // full-width forms
             InRange(c, 0x20000, 0x3FFFF));                // ideograph extensions
}

std::optional<TTextMatch> FindNext(std::u16string_view text, std::size_t from, std::u16string_view pattern,
                                   TSearchOptions options) {
    if (pattern.empty() || from > text.size()) return std::nullopt;
    const TSearch search(text, pattern, options);
    const auto found = search.From(search.Text().IndexOf(from));
    if (!found) return std::nullopt;
    return search.Text().Units(*found, search.PatternLength());
}

std::optional<TTextMatch> FindPrevious(std::u16string_view text, std::size_t before, std::u16string_view pattern,
                                       TSearchOptions options) {
    if (pattern.empty()) return std::nullopt;
    const TSearch search(text, pattern, options);
    const std::size_t limit = search.Text().CountTo(std::min(before, text.size()));
    std::optional<std::size_t> last;
    for (auto found = search.From(0); found && *found + search.PatternLength() <= limit;
         found = search.From(*found + 1))
        last = found;
    if (!last) return std::nullopt;
    return search.Text().Units(*last, search.PatternLength());
}

std::vector<TTextMatch> FindAll(std::u16string_view text, std::u16string_view pattern, TSearchOptions options,
                                const std::atomic_bool& cancelled) {
    std::vector<TTextMatch> matches;
    if (pattern.empty()) return matches;
    const TSearch search(text, pattern, options, cancelled);
    for (auto found = search.From(0); found; found = search.From(*found + search.PatternLength()))
        matches.push_back(search.Text().Units(*found, search.PatternLength()));
    return matches;
}

std::vector<TTextMatch> ReplaceAllPositions(std::u16string_view text, std::u16string_view pattern,
                                            std::u16string_view replacement, TSearchOptions options, std::size_t from,
                                            std::size_t to, const std::atomic_bool& cancelled) {
    std::vector<TTextMatch> matches;
    if (pattern.empty()) return matches;
    const TSearch search(text, pattern, options, cancelled);
    const TDecoded& decoded = search.Text();
    const std::u32string inserted = Decode(replacement, false).Chars;
    std::size_t next = decoded.IndexOf(std::min(from, text.size()));
    const std::size_t limit = decoded.CountTo(std::min(to, text.size()));
    std::optional<bool> wordBeforeNext;  // as the text in front of `next` now ends
    while (const auto found = search.From(next, wordBeforeNext)) {
        if (*found + search.PatternLength() > limit) break;
        matches.push_back(decoded.Units(*found, search.PatternLength()));
        if (!inserted.empty())
            wordBeforeNext = IsWordCharacter(inserted.back());
        else if (*found > next || !wordBeforeNext)
            wordBeforeNext = *found > 0 && IsWordCharacter(decoded.Chars[*found - 1]);
        next = *found + search.PatternLength();
    }
    return matches;
}

std::u16string ApplyReplacements(std::u16string_view text, const std::vector<TTextMatch>& matches,
                                 std::u16string_view replacement) {
    std::u16string out;
    std::size_t copied = 0;
    for (const TTextMatch& match : matches) {
        out.append(text.substr(copied, match.Start - copied));
        out.append(replacement);
        copied = match.End();
    }
    out.append(text.substr(copied));
    return out;
}

bool SelectionMatches(std::u16string_view selection, std::u16string_view findText, bool matchCase) {
    if (matchCase) return selection == findText;
    return Decode(selection, true).Chars == Decode(findText, true).Chars;
}
