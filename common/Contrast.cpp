// RelativeLuminance, ContrastRatio and ReadableOn: the guidelines' formulas and a search along the lightness.
#include "common/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

// This is the sRGB transfer curve. For example, channel 128 gives c = 0.502, which is above
// 0.04045, so the result is ((0.502 + 0.055) / 1.055)^2.4 ≈ 0.216.
double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The value is clamped to 0..1 and then rounded to the nearest step of 255. For example, 0.5 gives
// 127.5, which rounds to 128.
std::uint8_t Channel(double value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); }

// This gives one RGB channel from the HSL helpers p and q, with t moved back into 0..1 once, so
// callers may pass h ± 1/3.
double HueChannel(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 1.0 / 2) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

// The result starts at 21, the highest possible ratio, and keeps the smallest ratio found, so an
// empty list would give 21.
double WorstRatio(TRgbColor color, std::initializer_list<TRgbColor> backgrounds) {
    double worst = 21;
    for (const TRgbColor background : backgrounds) worst = std::min(worst, ContrastRatio(color, background));
    return worst;
}

}  // namespace

double RelativeLuminance(TRgbColor color) {
    return 0.2126 * Linear(color.Red) + 0.7152 * Linear(color.Green) + 0.0722 * Linear(color.Blue);
}

// For black on white, (1 + 0.05) / (0 + 0.05) gives 21.
double ContrastRatio(TRgbColor a, TRgbColor b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkBackground(TRgbColor background) {
    return ContrastRatio(background, {255, 255, 255}) > ContrastRatio(background, {0, 0, 0});
}

TRgbColor BlendRgb(TRgbColor from, TRgbColor to, double share) {
    const auto mix = [share](std::uint8_t a, std::uint8_t b) { return Channel((a * (1 - share) + b * share) / 255.0); };
    return {mix(from.Red, to.Red), mix(from.Green, to.Green), mix(from.Blue, to.Blue)};
}

THsl ToHsl(TRgbColor color) {
    const double r = color.Red / 255.0, g = color.Green / 255.0, b = color.Blue / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    THsl hsl;
    hsl.Lightness = (high + low) / 2;
    const double range = high - low;
    // For a grey, high equals low, so hue and saturation stay 0 and the division by range is
    // avoided.
    if (range <= 0) return hsl;
    hsl.Saturation = range / (1 - std::abs(2 * hsl.Lightness - 1));
    // For pure green (0, 255, 0), high is g, so the hue is (0 - 0) / 1 + 2 = 2, and times 60 that
    // gives 120.
    double hue = high == r ? std::fmod((g - b) / range, 6.0) : high == g ? (b - r) / range + 2 : (r - g) / range + 4;
    hue *= 60;
    hsl.Hue = hue < 0 ? hue + 360 : hue;
    return hsl;
}

TRgbColor FromHsl(THsl hsl) {
    const double l = std::clamp(hsl.Lightness, 0.0, 1.0), s = std::clamp(hsl.Saturation, 0.0, 1.0);
    if (s <= 0) return {Channel(l), Channel(l), Channel(l)};
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    // The hue is turned into a fraction of a turn in 0..1. For example, -90 gives fmod -90, so
    // -0.25 + 1 = 0.75.
    const double h = std::fmod(hsl.Hue, 360.0) / 360 + (hsl.Hue < 0 ? 1 : 0);
    return {Channel(HueChannel(p, q, h + 1.0 / 3)), Channel(HueChannel(p, q, h)),
            Channel(HueChannel(p, q, h - 1.0 / 3))};
}

TRgbColor ReadableOn(TRgbColor color, std::initializer_list<TRgbColor> backgrounds, double ratio) {
    if (backgrounds.size() == 0 || WorstRatio(color, backgrounds) >= ratio) return color;
    // Every channel of an HSL colour grows with its lightness, so the luminance does too: the lightest (or
    // darkest) lightness that still falls short is found by halving, and the first one past it is the answer.
    const bool lighter = IsDarkBackground(*backgrounds.begin());
    const TRgbColor extreme = lighter ? TRgbColor{255, 255, 255} : TRgbColor{0, 0, 0};
    // If even white or black falls short, no lightness in between can pass, so the extreme is
    // returned.
    if (WorstRatio(extreme, backgrounds) < ratio) return extreme;
    THsl hsl = ToHsl(color);
    // fails begins at the colour's own lightness, which is known to fail, and passes begins at the
    // extreme, which is known to pass. Thirty halvings narrow the gap to less than 2^-30.
    double fails = hsl.Lightness, passes = lighter ? 1.0 : 0.0;
    for (int step = 0; step < 30; ++step) {
        hsl.Lightness = (fails + passes) / 2;
        (WorstRatio(FromHsl(hsl), backgrounds) >= ratio ? passes : fails) = hsl.Lightness;
    }
    hsl.Lightness = passes;
    // Rounding to whole channels may lose a hair of the ratio; the next steps of the lightness win it back.
    TRgbColor result = FromHsl(hsl);
    while (WorstRatio(result, backgrounds) < ratio && hsl.Lightness > 0 && hsl.Lightness < 1) {
        // Each step of 1/510 is half a channel step of lightness, and the loop stops at 0 or 1.
        hsl.Lightness = std::clamp(hsl.Lightness + (lighter ? 1.0 : -1.0) / 510, 0.0, 1.0);
        result = FromHsl(hsl);
    }
    // If rounding still loses the ratio at the end of the range, the extreme, which is known to
    // pass, is returned.
    return WorstRatio(result, backgrounds) >= ratio ? result : extreme;
}

TRgbColor ReadableOn(TRgbColor color, TRgbColor background, double ratio) {
    return ReadableOn(color, {background}, ratio);
}
