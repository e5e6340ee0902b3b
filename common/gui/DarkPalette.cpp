// PaletteIsDark and ReadableTextColor.
#include "common/gui/DarkPalette.h"

#include "common/Contrast.h"
#include "common/gui/SettingsApply.h"

// Base, the background of text fields, decides, not the window's background.
bool PaletteIsDark(const QPalette& palette) { return IsDarkBackground(ToRgb(palette.color(QPalette::Base))); }

QColor ReadableTextColor(const QPalette& palette, const QColor& designColor, QPalette::ColorRole background) {
    return ReadableText(designColor, palette.color(background));
}

// Both colours go through the RGB form that Contrast.h works on, and the answer comes back as a
// QColor.
QColor ReadableText(const QColor& text, const QColor& background) {
    return ToQColor(ReadableOn(ToRgb(text), ToRgb(background)));
}
