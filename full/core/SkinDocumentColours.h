// The document colours a skin brings: the rule "DocumentColours { color: ...; background: ...; }" of its style
// sheet. No widget has that class name, so the windowing library passes the rule by; the window gives the colours
// to a document whose user chose none of their own.
#pragma once

#include <optional>
#include <string_view>

#include "common/SettingsConversions.h"

struct TSkinDocumentColours {
    std::optional<TRgbColor> Text;          // "color"
    std::optional<TRgbColor> Background;    // "background" or "background-color"
    std::optional<TRgbColor> Selection;     // "selection-background-color"
    std::optional<TRgbColor> SelectedText;  // "selection-color"

    bool Empty() const { return !Text && !Background && !Selection && !SelectedText; }
};

// The selector of the rule.
inline constexpr std::string_view kDocumentColoursSelector = "DocumentColours";

// The colours of the sheet's rule (the last one where there are several); a value that is not "#RRGGBB" or
// "#RGB" is left out. Nothing for a sheet without the rule or one that is not a well-formed style sheet.
TSkinDocumentColours SkinDocumentColours(std::string_view sheet);
