// TDocumentLook: the document's background and font colours: the user's own where they chose them, else the
// skin's, else the design's; what is drawn is made readable, what is stored stays as chosen.
#pragma once

#include <QColor>

#include "common/SettingsFile.h"
#include "full/core/DocumentColours.h"
#include "full/core/SkinDocumentColours.h"

class QPlainTextEdit;

class TDocumentLook {
public:
    // The editor's palette now holds the design colours.
    explicit TDocumentLook(QPlainTextEdit& editor);

    // Colours from the settings file; `own` says which are the user's (unknown: a colour other than the design's
    // or the file's default for a missing key counts as chosen).
    void SetStored(const QColor& background, const QColor& text, TOwnColours own);
    // The colour dialogs: the user's own from now on.
    void SetOwnBackground(const QColor& background);
    void SetOwnText(const QColor& text);
    // The skin in force: its colours stand in for those the user did not choose.
    void SetSkin(const TSkinDocumentColours& skin);

    // What Numlet.ini keeps: the stored colours (design, file or the user's), never a skin's or an adjusted one.
    QColor StoredBackground() const { return FBackground; }
    QColor StoredText() const { return FText; }
    TOwnColours Own() const { return {true, FOwnBackground, FOwnText}; }

    // What the editor shows: the background, and the font colour made readable on it.
    QColor ShownBackground() const;
    QColor ShownText() const;

private:
    TShownColours Shown() const;
    void Apply();

    QPlainTextEdit& FEditor;
    QColor FDesignBackground, FDesignText;
    QColor FBackground, FText;
    bool FOwnBackground = false, FOwnText = false;
    TSkinDocumentColours FSkin;
    QColor FDesignSelection, FDesignSelectedText;
};
