// Design colours that stay readable when the desktop's palette is dark.
#pragma once

#include <QColor>
#include <QPalette>

// A dark text background (the palette's Base) calls for light text.
bool PaletteIsDark(const QPalette& palette);

// designColor on a light palette; on a dark one, the same hue made light enough to read on Base.
QColor ReadableTextColor(const QPalette& palette, const QColor& designColor);
