// Painting a long line by the part of it that is in view.
#pragma once

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>

class QPainter;

// Whether a laid-out block is painted in part: it is longer than longLine, its text has one format, and it
// reads from left to right throughout (where a line holds right-to-left script, what shows at a place depends
// on the whole run around it).
bool IsPaintedInPart(const QTextBlock& block, int longLine);

// Paints what of the block lies within clip, with the selections of context and its caret, as the whole
// block's layout would: the characters in view (and a few either side) are laid out on their own and drawn
// where the whole line has them. A line of a megabyte is drawn in the time of a line of a hundred characters.
// offset: the block's top left corner in the viewport.
void PaintShownPart(QPainter& painter, const QTextBlock& block, const QPointF& offset, const QRectF& clip,
                    const QAbstractTextDocumentLayout::PaintContext& context, int cursorWidth);
