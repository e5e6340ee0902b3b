// TDocumentEdit: event notifications and file drops of the document editor.
#include "DocumentEdit.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

TDocumentEdit::TDocumentEdit(QWidget* parent) : QPlainTextEdit(parent) {}

// Once a skin's style sheet is in force, the editor's palette no longer reaches the viewport that paints the
// document by itself; the document's colours are handed on here.
void TDocumentEdit::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) viewport()->setPalette(palette());
}

void TDocumentEdit::keyPressEvent(QKeyEvent* event) {
    QPlainTextEdit::keyPressEvent(event);
    emit keyPressed();
}

void TDocumentEdit::keyReleaseEvent(QKeyEvent* event) {
    QPlainTextEdit::keyReleaseEvent(event);
    emit keyReleased();
}

void TDocumentEdit::mouseReleaseEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseReleaseEvent(event);
    emit mouseReleased();
}

void TDocumentEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QPlainTextEdit::dragEnterEvent(event);
}

void TDocumentEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QPlainTextEdit::dragMoveEvent(event);
}

void TDocumentEdit::dropEvent(QDropEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
        emit filesDropped(event->mimeData()->urls());
        return;
    }
    QPlainTextEdit::dropEvent(event);
}
