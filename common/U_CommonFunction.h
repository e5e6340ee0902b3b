// Routines both editions share: the document text rules, the only path from a text to the parser,
// result formatting, the program folder and the colour and font-style texts of the settings files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Exception.h"

class TKelParser;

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

// The text of EOutOfMemory when a calculation runs out of memory.
inline constexpr std::string_view kOutOfMemoryMessage = "内存不足，无法完成计算。";

// True when the parser compiles and evaluates the normalised text without raising. Running out of memory
// says nothing about the text: it raises EOutOfMemory with kOutOfMemoryMessage for the general error report,
// and an evaluation cancelled through the parser's flag raises EEvaluationCancelled.
bool ExpressionIsValid(TKelParser& parser, std::string_view text);
// The value of the normalised text as a double; 0 when the parser raises or the value is not a finite
// double (beyond the range of a double, an infinity or not-a-number). Raises EOutOfMemory as above.
double EvaluateExpression(TKelParser& parser, std::string_view text);

// The number of decimals a decimals text stands for: a whole number (blanks around it and a "+" allowed)
// is held within 0 to 8 ("12" gives 8, "-1" gives 0); any other text (empty, "abc", "1.5") gives 2.
int DecimalsFromText(std::string_view decimals);

// Fixed-point text of the value with DecimalsFromText(decimals) decimals, rounded half away from zero at
// the last shown digit of the value's decimal expansion rounded (half away from zero) to 18 significant
// digits: 1000000000000000.125 with 2 decimals shows "1000000000000000.13", 2.675 "2.67"; no sign on a value
// that rounds to zero. An integer part of more than 18 digits is written in full, its digits after the 18th
// being zeros. Infinities and not-a-number give "INF", "-INF" and "NAN".
std::string FormatResult(double value, std::string_view decimals);

// The folder of the running program, ending in "/".
std::string ProgramDirectory();

struct TRgbColor {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    friend bool operator==(const TRgbColor&, const TRgbColor&) = default;
};

struct TFontStyles {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    friend bool operator==(const TFontStyles&, const TFontStyles&) = default;
};

// Six upper-case hexadecimal digits, red first: "E7EFFF".
std::string ColorToHexText(TRgbColor color);
// "E7EFFF", "e7efff" and "#E7EFFF" alike; a short text is filled up with "FFFFFF"; unreadable text gives white.
TRgbColor HexTextToColor(std::string_view text);

// "1" bold, "2" italic, "3" underline, "4" strike-out, in that order; "" for no style.
std::string FontStyleToDigits(TFontStyles styles);
// Every character is read as a digit; 1 to 4 add their style, other digits nothing. Raises EConvertError
// for a character that is not a decimal digit.
TFontStyles DigitsToFontStyle(std::string_view digits);
