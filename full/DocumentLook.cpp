// TDocumentLook: choosing between the user's, the skin's and the design's colours, and handing the editor
// readable ones.
#include "full/DocumentLook.h"

#include "common/gui/SettingsApply.h"

#include <QPalette>
#include <QPlainTextEdit>

namespace {

// The texts a missing "BgColor" and "FontColor" stand for: not a choice either.
constexpr TRgbColor kMissingBackground{0xE7, 0xEF, 0xFF}, kMissingText{0x00, 0x00, 0xA0};

// A stored colour counts as the user's only when it differs from the design colour, compared as
// opaque RGB, and from the file's default for a missing key; e.g. a stored background of E7EFFF is
// never chosen, even where the design background differs.
bool Chosen(const QColor& stored, const QColor& design, TRgbColor missing) {
    return stored.rgb() != design.rgb() && ToRgb(stored) != missing;
}

}  // namespace

// The design colours are read from the palette before any Apply changes it; the stored colours
// start as these, with neither marked as the user's.
TDocumentLook::TDocumentLook(QPlainTextEdit& editor)
    : FEditor(editor),
      FDesignBackground(editor.palette().color(QPalette::Base)),
      FDesignText(editor.palette().color(QPalette::Text)),
      FBackground(FDesignBackground),
      FText(FDesignText),
      FDesignSelection(editor.palette().color(QPalette::Highlight)),
      FDesignSelectedText(editor.palette().color(QPalette::HighlightedText)) {}

void TDocumentLook::SetStored(const QColor& background, const QColor& text, TOwnColours own) {
    FBackground = background;
    FText = text;
    // Without known flags, each colour is judged on its own by Chosen.
    FOwnBackground = own.Known ? own.Background : Chosen(background, FDesignBackground, kMissingBackground);
    FOwnText = own.Known ? own.Text : Chosen(text, FDesignText, kMissingText);
    Apply();
}

void TDocumentLook::SetOwnBackground(const QColor& background) {
    FBackground = background;
    FOwnBackground = true;
    Apply();
}

void TDocumentLook::SetOwnText(const QColor& text) {
    FText = text;
    FOwnText = true;
    Apply();
}

void TDocumentLook::SetSkin(const TSkinDocumentColours& skin) {
    FSkin = skin;
    Apply();
}

// Which of stored, skin or design colour wins, and how the text is made readable, is decided by
// ShownDocumentColours; this only gathers its inputs.
TShownColours TDocumentLook::Shown() const {
    return ShownDocumentColours(ToRgb(FBackground), ToRgb(FText), Own(), FSkin, ToRgb(FDesignSelection),
                                ToRgb(FDesignSelectedText));
}

QColor TDocumentLook::ShownBackground() const { return ToQColor(Shown().Background); }

QColor TDocumentLook::ShownText() const { return ToQColor(Shown().Text); }

// Only the palette changes; a TDocumentHighlighter watching this editor recolours on the resulting
// PaletteChange.
void TDocumentLook::Apply() {
    const TShownColours shown = Shown();
    QPalette palette = FEditor.palette();
    palette.setColor(QPalette::Base, ToQColor(shown.Background));
    palette.setColor(QPalette::Text, ToQColor(shown.Text));
    palette.setColor(QPalette::Highlight, ToQColor(shown.Selection));
    palette.setColor(QPalette::HighlightedText, ToQColor(shown.SelectedText));
    FEditor.setPalette(palette);
}
