// The search rules of the find and replace commands on the document's text (UTF-16 as the editor holds it,
// positions in its units): the next occurrence towards the end of the text or the previous one towards its
// start, every occurrence at once, and Replace All over the text or a part of it. Without match case,
// letters are compared by Unicode's simple case folding ("É" finds "é"); whole words optionally. Wrapping around is the
// caller's choice.
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TSearchOptions {
    bool MatchCase = false;
    bool WholeWord = false;
};

// One occurrence: its first UTF-16 unit and its length in units (without match case it may differ from the
// pattern's: "𐐨" finds "𐐀", and a character beyond the first plane takes two units).
struct TTextMatch {
    std::size_t Start = 0;
    std::size_t Length = 0;
    std::size_t End() const { return Start + Length; }
    bool operator==(const TTextMatch&) const = default;
};

// A word character: an ASCII letter, digit or "_", or a character beyond ASCII other than punctuation and
// the Chinese, Japanese and Korean scripts, whose characters are words each on their own.
bool IsWordCharacter(char32_t c);

// Unicode's simple case folding: one character to one ("É" to "é", "Σ" and "ς" to "σ", the Kelvin sign to
// "k"); characters without a folding stay as they are.
char32_t FoldCase(char32_t c);

// What the searches that can be stopped are given when nothing stops them.
extern const std::atomic_bool kNeverCancelled;

// The first occurrence of `pattern` that starts at or after unit `from`, or nullopt. A pair of surrogates is
// one character, a lone surrogate a character that only itself equals. An occurrence is a
// whole word when neither its first character and the one before it, nor its last character and the one
// after it, are both word characters. An empty pattern is never found.
std::optional<TTextMatch> FindNext(std::u16string_view text, std::size_t from, std::u16string_view pattern,
                                   TSearchOptions options);

// The last occurrence that ends at or before unit `before`, or nullopt.
std::optional<TTextMatch> FindPrevious(std::u16string_view text, std::size_t before, std::u16string_view pattern,
                                       TSearchOptions options);

// The occurrences that Find Next walks through from the start: each next one starts after the one before
// ends. In ascending order. Once `cancelled` is set (it is looked at every few thousand characters) the search
// stops with what it found so far, which the caller throws away.
std::vector<TTextMatch> FindAll(std::u16string_view text, std::u16string_view pattern, TSearchOptions options,
                                const std::atomic_bool& cancelled = kNeverCancelled);

// Replace All over the units [from, to) of the text (the whole text by default): each occurrence that lies
// inside is replaced in turn and the search goes on right after the inserted text (so the inserted text is
// never searched, but it stands before the next occurrence when whole words are asked for). Gives the
// replaced occurrences in ascending order, positions in `text`. Stops as FindAll does once `cancelled` is set.
std::vector<TTextMatch> ReplaceAllPositions(std::u16string_view text, std::u16string_view pattern,
                                            std::u16string_view replacement, TSearchOptions options,
                                            std::size_t from = 0, std::size_t to = std::u16string_view::npos,
                                            const std::atomic_bool& cancelled = kNeverCancelled);

// `text` with the occurrences `matches` (ascending) replaced by `replacement`.
std::u16string ApplyReplacements(std::u16string_view text, const std::vector<TTextMatch>& matches,
                                 std::u16string_view replacement);

// Replace's test of the current selection: equal exactly with MatchCase, else equal once case-folded.
bool SelectionMatches(std::u16string_view selection, std::u16string_view findText, bool matchCase);
