// Every colour the document is drawn in, worked out from its font and background colours and the palette's
// selection colour, so that each text keeps kMinTextContrast on whatever it is drawn over: the background, and
// for the document's text also the found-text highlight.
#pragma once

#include "common/SettingsConversions.h"
#include "common/SettingsFile.h"
#include "full/core/SkinDocumentColours.h"

// The document's background, font and selection colours as drawn: the user's own where they chose them, else the
// skin's, else the stored ones (the design's or the file's); each text colour made readable on its background.
struct TShownColours {
    TRgbColor Background, Text, Selection, SelectedText;
};
TShownColours ShownDocumentColours(TRgbColor background, TRgbColor text, TOwnColours own,
                                   const TSkinDocumentColours& skin, TRgbColor selection, TRgbColor selectedText);

struct TDocumentColours {
    TRgbColor Background;
    TRgbColor Text;  // the font colour, made readable; numbers take it
    TRgbColor Operator, Name, Constant;
    TRgbColor Comment;          // muted: between text and background, still readable
    TRgbColor Total;            // the running totals beside the lines
    TRgbColor MatchBackground;  // under found text: the selection colour blended into the background

    static TDocumentColours For(TRgbColor text, TRgbColor background, TRgbColor selection);
};

// Hues the kinds of text take, in degrees; one that falls near the font colour's own hue is turned half a circle.
// Names are brown-orange, far from the usual navy or black of numbers; totals green, apart from muted comments.
inline constexpr double kOperatorHue = 170, kNameHue = 25, kConstantHue = 290, kTotalHue = 125;
