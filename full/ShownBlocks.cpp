#include "full/ShownBlocks.h"

#include <QPlainTextEdit>
#include <QTextCursor>

TShownBlocks ShownBlocks(const QPlainTextEdit& editor) {
    return {editor.cursorForPosition(QPoint(0, 0)).block(),
            editor.cursorForPosition(QPoint(0, editor.viewport()->height())).block()};
}
