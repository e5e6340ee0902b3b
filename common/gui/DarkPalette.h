// Design colours that stay readable when the desktop's palette is dark.
#pragma once

#include <QColor>
#include <QPalette>

// A dark text background (the palette's Base) calls for light text.
bool PaletteIsDark(const QPalette& palette);

// designColor where it reads well on the palette's `background` role; otherwise the same hue made lighter (dark
// palette) or darker until it does (Contrast.h).
QColor ReadableTextColor(const QPalette& palette, const QColor& designColor,
                         QPalette::ColorRole background = QPalette::Base);
// `text` where it reads well on `background`, else the nearest colour of its hue that does.
QColor ReadableText(const QColor& text, const QColor& background);
