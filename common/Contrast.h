// Readability of text colours: relative luminance and contrast ratio as the accessibility guidelines define them,
// and the nearest colour of the same hue that reaches a wanted ratio on a background. Every colour the programs
// choose for text passes through here.
#pragma once

#include <initializer_list>

#include "common/SettingsConversions.h"

// Normal text needs this ratio to its background.
inline constexpr double kMinTextContrast = 4.5;

// 0 for black to 1 for white, from linearised sRGB.
double RelativeLuminance(TRgbColor color);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ContrastRatio(TRgbColor a, TRgbColor b);
// A background on which light text reads better than dark text.
bool IsDarkBackground(TRgbColor background);

// `from` moved `share` (0 to 1) of the way towards `to`.
TRgbColor BlendRgb(TRgbColor from, TRgbColor to, double share);

// `color` itself when it reaches `ratio` on every background; otherwise the same hue and saturation, lighter
// (backgrounds that call for light text) or darker, changed no more than needed. Black or white when even
// those fall short (two backgrounds far apart).
TRgbColor ReadableOn(TRgbColor color, std::initializer_list<TRgbColor> backgrounds, double ratio = kMinTextContrast);
TRgbColor ReadableOn(TRgbColor color, TRgbColor background, double ratio = kMinTextContrast);

// Hue (0 to 360, 0 for greys), saturation and lightness (0 to 1) of the HSL model.
struct THsl {
    double Hue = 0, Saturation = 0, Lightness = 0;
};
THsl ToHsl(TRgbColor color);
TRgbColor FromHsl(THsl hsl);
