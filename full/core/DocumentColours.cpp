// TDocumentColours::For: hues of the font colour's lightness, then each made readable where it is drawn.
#include "full/core/DocumentColours.h"

#include "common/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

// A kind's hue, kept apart from the font colour's when that has a hue of its own.
double ApartFrom(double hue, const THsl& text) {
    if (text.Saturation < 0.2) return hue;
    const double apart = std::abs(std::fmod(hue - text.Hue + 540, 360.0) - 180);
    return apart < 50 ? std::fmod(hue + 180, 360.0) : hue;
}

// A vivid colour of the hue, made as readable as the text is, within 4.5:1 and 7:1: strong text gets strong hues,
// and each hue moves no further from the middle lightness than that asks, so it stays a colour, not a grey.
// Under found text the minimum is enough.
TRgbColor HueFor(double hue, const THsl& text, TRgbColor background, TRgbColor match, double ratio) {
    const TRgbColor strong = ReadableOn(FromHsl({ApartFrom(hue, text), 0.9, 0.5}), background, ratio);
    return ReadableOn(strong, {background, match});
}

// The selection colour over the background, as strongly as leaves the text ample room (10:1 for the best text).
TRgbColor MatchBackgroundOf(TRgbColor background, TRgbColor selection) {
    const TRgbColor best = IsDarkBackground(background) ? TRgbColor{255, 255, 255} : TRgbColor{0, 0, 0};
    for (double share = 0.4; share > 0.05; share -= 0.05) {
        const TRgbColor blend = BlendRgb(background, selection, share);
        if (ContrastRatio(best, blend) >= 10 && IsDarkBackground(blend) == IsDarkBackground(background)) return blend;
    }
    return BlendRgb(background, selection, 0.05);
}

}  // namespace

TShownColours ShownDocumentColours(TRgbColor background, TRgbColor text, TOwnColours own,
                                   const TSkinDocumentColours& skin, TRgbColor selection, TRgbColor selectedText) {
    TShownColours shown;
    shown.Background = own.Background || !skin.Background ? background : *skin.Background;
    shown.Text = ReadableOn(own.Text || !skin.Text ? text : *skin.Text, shown.Background);
    shown.Selection = skin.Selection.value_or(selection);
    shown.SelectedText = ReadableOn(skin.SelectedText.value_or(selectedText), shown.Selection);
    return shown;
}

TDocumentColours TDocumentColours::For(TRgbColor text, TRgbColor background, TRgbColor selection) {
    TDocumentColours c;
    c.Background = background;
    c.MatchBackground = MatchBackgroundOf(background, selection);
    const auto readable = [&](TRgbColor colour) { return ReadableOn(colour, {background, c.MatchBackground}); };
    c.Text = readable(text);
    const THsl hsl = ToHsl(c.Text);
    const double strength = std::clamp(ContrastRatio(c.Text, background), kMinTextContrast, 7.0);
    c.Operator = HueFor(kOperatorHue, hsl, background, c.MatchBackground, strength);
    c.Name = HueFor(kNameHue, hsl, background, c.MatchBackground, strength);
    c.Constant = HueFor(kConstantHue, hsl, background, c.MatchBackground, strength);
    // Muted as far as readability allows: the blend stops where the ratio would fall below the minimum.
    c.Comment = readable(BlendRgb(c.Text, background, 0.45));
    c.Total = HueFor(kTotalHue, hsl, background, background, strength);
    return c;
}
