// FindNext, FindPrevious, FindAll, ReplaceAllPositions and the selection test of the find and replace
// commands. The text is decoded once into characters (folded when case does not matter), searched there,
// and the occurrences are given back as byte positions.
#include "full/core/TextSearch.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

// A byte that does not begin a well-formed character stands for itself as a lone surrogate, which no
// decoded character equals.
constexpr char32_t kMalformed = 0xDC00;

// The characters of a text and where each begins; Starts has one more entry, the text's size.
struct TDecoded {
    std::u32string Chars;
    std::vector<std::size_t> Starts;

    // The character index of the byte position (a position inside a character counts as the next one).
    std::size_t IndexOf(std::size_t byte) const {
        return static_cast<std::size_t>(std::lower_bound(Starts.begin(), Starts.end(), byte) - Starts.begin());
    }
    TTextMatch Bytes(std::size_t index, std::size_t count) const {
        return {Starts[index], Starts[index + count] - Starts[index]};
    }
};

TDecoded Decode(std::string_view text, bool fold) {
    TDecoded out;
    out.Chars.reserve(text.size());
    out.Starts.reserve(text.size() + 1);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        char32_t c = kMalformed | lead;
        std::size_t used = 1;
        if (length == 1) {
            c = lead;
        } else if (length > 1 && pos + length <= text.size()) {
            char32_t code = lead & (0x3F >> (length - 1));
            bool wellFormed = true;
            for (std::size_t k = 1; k < length && wellFormed; ++k) {
                const auto next = static_cast<unsigned char>(text[pos + k]);
                wellFormed = (next & 0xC0) == 0x80;
                code = (code << 6) | (next & 0x3F);
            }
            if (wellFormed) c = code, used = length;
        }
        out.Chars.push_back(fold ? FoldCase(c) : c);
        out.Starts.push_back(pos);
        pos += used;
    }
    out.Starts.push_back(text.size());
    return out;
}

class TSearch {
public:
    TSearch(std::string_view text, std::string_view pattern, TSearchOptions options)
        : FText(Decode(text, !options.MatchCase)),
          FPattern(Decode(pattern, !options.MatchCase).Chars),
          FWholeWord(options.WholeWord),
          FSearcher(FPattern.begin(), FPattern.end()) {}

    const TDecoded& Text() const { return FText; }
    std::size_t PatternLength() const { return FPattern.size(); }

    // The first occurrence at or after character `from`; `wordBeforeFrom`, when given, replaces the look at
    // the character before `from` (Replace All has put other text there).
    std::optional<std::size_t> From(std::size_t from, std::optional<bool> wordBeforeFrom = std::nullopt) const {
        const std::u32string& chars = FText.Chars;
        if (FPattern.empty() || from > chars.size()) return std::nullopt;
        auto it = chars.begin() + static_cast<std::ptrdiff_t>(from);
        while (true) {
            const auto found = std::search(it, chars.end(), FSearcher);
            if (found == chars.end()) return std::nullopt;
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
             InRange(c, 0xD800, 0xDFFF) ||                 // surrogates: the bytes of malformed text
             InRange(c, 0xF900, 0xFAFF) ||                 // CJK compatibility ideographs
             InRange(c, 0xFE30, 0xFE4F) ||                 // CJK compatibility forms
             InRange(c, 0xFF00, 0xFFEF) ||                 // full-width forms
             InRange(c, 0x20000, 0x3FFFF));                // ideograph extensions
}

std::optional<TTextMatch> FindNext(std::string_view text, std::size_t from, std::string_view pattern,
                                   TSearchOptions options) {
    if (pattern.empty() || from > text.size()) return std::nullopt;
    const TSearch search(text, pattern, options);
    const auto found = search.From(search.Text().IndexOf(from));
    if (!found) return std::nullopt;
    return search.Text().Bytes(*found, search.PatternLength());
}

std::optional<TTextMatch> FindPrevious(std::string_view text, std::size_t before, std::string_view pattern,
                                       TSearchOptions options) {
    if (pattern.empty()) return std::nullopt;
    const TSearch search(text, pattern, options);
    const std::size_t limit = search.Text().IndexOf(std::min(before, text.size()));
    std::optional<std::size_t> last;
    for (auto found = search.From(0); found && *found + search.PatternLength() <= limit;
         found = search.From(*found + 1))
        last = found;
    if (!last) return std::nullopt;
    return search.Text().Bytes(*last, search.PatternLength());
}

std::vector<TTextMatch> FindAll(std::string_view text, std::string_view pattern, TSearchOptions options) {
    std::vector<TTextMatch> matches;
    if (pattern.empty()) return matches;
    const TSearch search(text, pattern, options);
    for (auto found = search.From(0); found; found = search.From(*found + search.PatternLength()))
        matches.push_back(search.Text().Bytes(*found, search.PatternLength()));
    return matches;
}

std::vector<TTextMatch> ReplaceAllPositions(std::string_view text, std::string_view pattern,
                                            std::string_view replacement, TSearchOptions options, std::size_t from,
                                            std::size_t to) {
    std::vector<TTextMatch> matches;
    if (pattern.empty()) return matches;
    const TSearch search(text, pattern, options);
    const TDecoded& decoded = search.Text();
    const std::u32string inserted = Decode(replacement, false).Chars;
    std::size_t next = decoded.IndexOf(std::min(from, text.size()));
    const std::size_t limit = decoded.IndexOf(std::min(to, text.size()));
    std::optional<bool> wordBeforeNext;  // as the text in front of `next` now ends
    while (const auto found = search.From(next, wordBeforeNext)) {
        if (*found + search.PatternLength() > limit) break;
        matches.push_back(decoded.Bytes(*found, search.PatternLength()));
        if (!inserted.empty())
            wordBeforeNext = IsWordCharacter(inserted.back());
        else if (*found > next || !wordBeforeNext)
            wordBeforeNext = *found > 0 && IsWordCharacter(decoded.Chars[*found - 1]);
        next = *found + search.PatternLength();
    }
    return matches;
}

std::string ApplyReplacements(std::string_view text, const std::vector<TTextMatch>& matches,
                              std::string_view replacement) {
    std::string out;
    std::size_t copied = 0;
    for (const TTextMatch& match : matches) {
        out.append(text.substr(copied, match.Start - copied));
        out.append(replacement);
        copied = match.End();
    }
    out.append(text.substr(copied));
    return out;
}

bool SelectionMatches(std::string_view selection, std::string_view findText, bool matchCase) {
    if (matchCase) return selection == findText;
    return Decode(selection, true).Chars == Decode(findText, true).Chars;
}
