// PaletteIsDark and ReadableTextColor.
#include "common/gui/DarkPalette.h"

#include <algorithm>

bool PaletteIsDark(const QPalette& palette) { return palette.color(QPalette::Base).lightness() < 128; }

QColor ReadableTextColor(const QPalette& palette, const QColor& designColor) {
    if (!PaletteIsDark(palette)) return designColor;
    // Keep the hue (navy stays blue, dark red stays red) and lift it well above a dark background.
    const QColor hsl = designColor.toHsl();
    return QColor::fromHsl(hsl.hslHue(), std::min(hsl.hslSaturation(), 200), 190);
}
