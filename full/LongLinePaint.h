// Painting a long line by the part of it that is in view.
#pragma once

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QString>
#include <QTextBlock>

#include <optional>

class QPainter;

// A long line to paint by its part in view: the block, its text and the one font of that text.
struct TLongLine {
    QTextBlock block;
    QString text;
    QFont font;
};

// The block as a line painted in part, when it is: longer than longLine, its text in one format, and reading
// from left to right throughout (where a line holds right-to-left script, what shows at a place depends on the
// whole run around it).
std::optional<TLongLine> LongLineToPaint(const QTextBlock& block, int longLine);

// Paints what of the line lies within clip, with the selections of context and its caret, as the whole
// block's layout would: the characters in view (and a few either side) are laid out on their own and drawn
// where the whole line has them. A line of a megabyte is drawn in the time of a line of a hundred characters.
// offset: the block's top left corner in the viewport.
void PaintShownPart(QPainter& painter, const TLongLine& line, const QPointF& offset, const QRectF& clip,
                    const QAbstractTextDocumentLayout::PaintContext& context, int cursorWidth);
