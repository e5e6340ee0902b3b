// The search rules of the find and replace commands on the document's text (UTF-8): the next occurrence
// towards the end of the text or the previous one towards its start, every occurrence at once, and Replace
// All over the text or a part of it. Without match case, letters are compared by Unicode's simple case
// folding ("É" finds "é"); whole words optionally. Wrapping around is the caller's choice.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TSearchOptions {
    bool MatchCase = false;
    bool WholeWord = false;
};

// One occurrence: its first byte and its length in bytes (without match case it may differ from the
// pattern's: "k" finds the Kelvin sign, three bytes long).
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

// The first occurrence of `pattern` that starts at or after byte `from`, or nullopt. An occurrence is a
// whole word when neither its first character and the one before it, nor its last character and the one
// after it, are both word characters. An empty pattern is never found.
std::optional<TTextMatch> FindNext(std::string_view text, std::size_t from, std::string_view pattern,
                                   TSearchOptions options);

// The last occurrence that ends at or before byte `before`, or nullopt.
std::optional<TTextMatch> FindPrevious(std::string_view text, std::size_t before, std::string_view pattern,
                                       TSearchOptions options);

// The occurrences that Find Next walks through from the start: each next one starts after the one before
// ends. In ascending order.
std::vector<TTextMatch> FindAll(std::string_view text, std::string_view pattern, TSearchOptions options);

// Replace All over the bytes [from, to) of the text (the whole text by default): each occurrence that lies
// inside is replaced in turn and the search goes on right after the inserted text (so the inserted text is
// never searched, but it stands before the next occurrence when whole words are asked for). Gives the
// replaced occurrences in ascending order, positions in `text`.
std::vector<TTextMatch> ReplaceAllPositions(std::string_view text, std::string_view pattern,
                                            std::string_view replacement, TSearchOptions options, std::size_t from = 0,
                                            std::size_t to = std::string_view::npos);

// `text` with the occurrences `matches` (ascending) replaced by `replacement`.
std::string ApplyReplacements(std::string_view text, const std::vector<TTextMatch>& matches,
                              std::string_view replacement);

// Replace's test of the current selection: equal exactly with MatchCase, else equal once case-folded.
bool SelectionMatches(std::string_view selection, std::string_view findText, bool matchCase);
