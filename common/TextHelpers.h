// Small text helpers of the text rules. Texts are UTF-8: an ASCII byte never occurs inside a multi-byte
// character and a whole character's bytes can only match at its lead byte, so byte searches for whole
// characters never match inside a character.
#pragma once

#include <string>
#include <string_view>

// The NUL character, which the text rules read as a blank.
inline constexpr std::string_view kNul("\0", 1);

// Characters with codes 0 to 32 removed from both ends.
std::string_view TrimControlsAndSpaces(std::string_view text);
// Every occurrence of `from` replaced by `to`, left to right, without examining inserted text.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// The same with ASCII letters of `from` matched in any case.
std::string ReplaceAllIgnoreAsciiCase(std::string_view text, std::string_view from, std::string_view to);
// PI, LE, "%" and "％" replaced, in that order.
std::string ReplaceConstantsAndPercent(std::string_view text);
// The ASCII letters A to Z made lower case.
std::string AsciiLower(std::string_view text);
