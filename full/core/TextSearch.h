// The search rules of the find and replace commands on the document's text (UTF-8): the next occurrence
// towards the end of the text, without wrapping; letters compared with or without regard to case (ASCII
// letters; other characters have no case here); whole words optionally.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

struct TSearchOptions {
    bool MatchCase = false;
    bool WholeWord = false;
};

// A word character: an ASCII letter, digit or "_", or a character beyond ASCII other than punctuation and
// the Chinese, Japanese and Korean scripts, whose characters are words each on their own.
bool IsWordCharacter(char32_t c);

// The byte position of the first occurrence of `pattern` that starts at or after `from`, or nullopt. An
// occurrence is a whole word when neither its first character and the one before it, nor its last
// character and the one after it, are both word characters. An empty pattern is never found.
std::optional<std::size_t> FindNext(std::string_view text, std::size_t from, std::string_view pattern,
                                    TSearchOptions options);

// Replace All: from the start of the text, each occurrence is replaced in turn and the search goes on right
// after the inserted text (so the inserted text is never searched, but it stands before the next
// occurrence when whole words are asked for). Gives the positions of the replaced occurrences in `text`,
// in ascending order; each is `pattern.size()` bytes long.
std::vector<std::size_t> ReplaceAllPositions(std::string_view text, std::string_view pattern,
                                             std::string_view replacement, TSearchOptions options);

// `text` with the occurrences at `positions` (ascending, `length` bytes each) replaced by `replacement`.
std::string ApplyReplacements(std::string_view text, const std::vector<std::size_t>& positions, std::size_t length,
                              std::string_view replacement);

// Replace's test of the current selection: equal exactly with MatchCase, else equal once ASCII letters are
// lower-cased.
bool SelectionMatches(std::string_view selection, std::string_view findText, bool matchCase);
