// The colour and font-style texts of the settings files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Exception.h"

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
