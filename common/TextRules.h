// The document's text rules: comments, joining lines into one expression, and the comma rule.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The characters of the line before its first apostrophe; the whole line when it holds none.
std::string StripComment(std::string_view line);

// Comments cut, lines joined, leading sign fixed, trimmed, separators removed, PI, LE and percent replaced.
std::string BuildCalculationText(const std::vector<std::string>& lines);

// The comma rule both editions share. A "," is kept only when it separates the two arguments of a call of
// MAX, MIN, POWER, INTPOWER, LOGN or ARG (the letters directly before the call's opening bracket, blanks
// between allowed, end in such a name in any case) and stands in that call's own brackets rather than in a
// nested one. A call with one such comma keeps it. A call with several keeps the single one for which every
// other comma of the call looks like digit grouping (a digit before it, exactly three digits after it,
// blanks ignored): "max(1,000,2)" becomes "max(1000,2)". When no comma or more than one qualifies
// ("max(1,000,000)"), the call keeps all of them and the engine reports it invalid rather than a guess
// being calculated. Every other comma is digit grouping and is removed: "1,000,000" becomes "1000000".
// Applying the rule to its own output changes nothing.
std::string RemoveGroupingCommas(std::string_view text);
