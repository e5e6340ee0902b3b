// SkinDocumentColours: the one rule read out of a skin's style sheet.
#include "full/core/SkinDocumentColours.h"

#include "full/core/StyleSheetCheck.h"

#include <string>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only "#" followed by exactly three or six hex digits passes. For example, "#1a2" gives 0x11,
// 0xAA, 0x22, because a short digit times 17 repeats it (0xA * 17 = 0xAA). "#12345" has the wrong
// length and is refused.
std::optional<TRgbColor> HashColour(std::string_view value) {
    if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 4)) return std::nullopt;
    const std::string_view digits = value.substr(1);
    for (const char c : digits)
        if (HexDigit(c) < 0) return std::nullopt;
    const auto part = [&](int i) {
        // In the short form part i is digit i. In the long form it is the pair of digits 2i and
        // 2i+1.
        if (digits.size() == 3) return static_cast<std::uint8_t>(HexDigit(digits[i]) * 17);
        return static_cast<std::uint8_t>(HexDigit(digits[2 * i]) * 16 + HexDigit(digits[2 * i + 1]));
    };
    return TRgbColor{part(0), part(1), part(2)};
}

}  // namespace

TSkinDocumentColours SkinDocumentColours(std::string_view sheet) {
    TSkinDocumentColours colours;
    for (const TStyleSheetRule& rule : StyleSheetRules(sheet)) {
        if (rule.Selector != kDocumentColoursSelector) continue;
        // A later rule with the same selector replaces the earlier one's colours as a whole. The
        // two are not merged.
        colours = {};
        for (const auto& [property, value] : rule.Declarations) {
            // A value that is not a colour still sets the property, to nothing. So of "background:
            // #fff; background-color: red" the later declaration wins and leaves no background.
            const auto colour = HashColour(value);
            if (property == "color") colours.Text = colour;
            if (property == "background" || property == "background-color") colours.Background = colour;
            if (property == "selection-background-color") colours.Selection = colour;
            if (property == "selection-color") colours.SelectedText = colour;
        }
    }
    return colours;
}
