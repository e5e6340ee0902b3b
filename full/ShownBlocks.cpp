#include "full/ShownBlocks.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

// Hit at the start of the lines, not at the viewport's left edge: in a long line scrolled far to the right,
// finding the character at an edge walks the line up to it.
TShownBlocks ShownBlocks(const QPlainTextEdit& editor) {
    const int lineStart = -editor.horizontalScrollBar()->value();
    return {editor.cursorForPosition(QPoint(lineStart, 0)).block(),
            editor.cursorForPosition(QPoint(lineStart, editor.viewport()->height())).block()};
}
