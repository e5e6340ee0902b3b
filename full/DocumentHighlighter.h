// TDocumentHighlighter: the document's syntax colours. Numbers, operators, names, PI and LE, percent signs and
// brackets in the editor's font colour or hues of it, comments muted, names the engine does not know underlined
// as the error mark is. Only colours: the text and the font stay as they are, and colouring is no edit.
#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QTextCharFormat>

#include <optional>

#include "full/core/DocumentColours.h"

class QPlainTextEdit;
class QTextBlock;
class QTextDocument;

// Every colour the document is drawn in, from the editor's palette: Text, Base and Highlight.
TDocumentColours DocumentColoursOf(const QPalette& palette);

// The kinds of text the colours tell apart.
enum class TSyntaxKind { Number, Operator, Name, Constant, Percent, Bracket, Comment, UnknownName };

// The colours of the kinds, worked out from the editor's font, background and selection colours
// (TDocumentColours), so that every skin, a dark palette and the user's own colours stay readable, also under
// the found-text highlight: hues keep the font colour's lightness, the comment lies between font and background.
struct TSyntaxColours {
    QColor Number, Operator, Name, Constant, Comment, Underline;
    static TSyntaxColours For(const QColor& text, const QColor& background, const QColor& selection);
    // With the editor's palette: Text, Base and Highlight.
    static TSyntaxColours For(const QPalette& palette);
};

// The colours are the lines' layout formats, set block by block as the text changes and as blocks come into
// view; a line longer than kLongLine stays plain.
class TDocumentHighlighter : public QObject {
    Q_OBJECT
public:
    // Colours the editor's document, following its palette.
    explicit TDocumentHighlighter(QPlainTextEdit& editor);

    // Off: the document shows in the plain font colour again.
    void SetEnabled(bool enabled);
    // The palette changed (settings, colour dialog, skin): the colours follow.
    void UpdateColours();

    // The kind of the character at a position of a line, as the highlighter sees it (nothing for blanks).
    static std::optional<TSyntaxKind> KindAt(const QString& line, int position);

    // A document of more blocks is coloured where it is shown (and a little around it) as it is painted: a
    // long document opens as fast as without colours.
    static constexpr int kEagerBlocks = 2000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTextCharFormat Format(TSyntaxKind kind) const;
    void FollowChange(int position, int removed, int added);
    void Recolour();
    void Colour(const QTextBlock& block);
    bool NearShown(int block) const;
    void ColourShownBlocks();

    QPlainTextEdit& FEditor;
    QTextDocument* FDocument;
    TSyntaxColours FColours;
    bool FEnabled = true;
    int FNearFirst = 0, FNearEnd = 0;  // the blocks around those last shown
};
