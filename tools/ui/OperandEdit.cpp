// TOperandEdit: long operands held aside and summarised; paste by key, menu and drop routed through pasteOperand.
#include "tools/ui/OperandEdit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <limits>

namespace {

constexpr qsizetype kEnds = 20;

QString Summary(const QString& operand) {
    return QStringLiteral("%1…%2 (共 %3 位)").arg(operand.left(kEnds), operand.right(kEnds)).arg(operand.size());
}

}  // namespace

TOperandEdit::TOperandEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    // A paste of any length is taken whole (and held aside when long), never cut at 32767 characters.
    setMaxLength(std::numeric_limits<int>::max());
    // Text set from elsewhere (setText) ends a held operand.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& shown) {
        if (!FHeld || shown == Summary(FOperand)) return;
        FHeld = false;
        FOperand.clear();
        setReadOnly(false);
    });
}

void TOperandEdit::setOperand(QString operand) {
    if (operand.size() <= kEditableLength) {
        FHeld = false;
        FOperand.clear();
        setReadOnly(false);
        setText(operand);
        return;
    }
    FOperand = std::move(operand);
    FHeld = true;
    setReadOnly(true);
    const QString shown = Summary(FOperand);
    // Another operand with the same ends is still another input: its result must not be taken for this one's.
    if (shown == text()) emit textChanged(shown);
    setText(shown);
    setCursorPosition(0);
}

void TOperandEdit::pasteOperand(const QString& pasted) {
    if (FHeld) return setOperand(pasted);
    const QString current = text();
    const qsizetype from = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype length = hasSelectedText() ? selectedText().size() : 0;
    if (current.size() - length + pasted.size() <= kEditableLength) return insert(pasted);
    setOperand(current.left(from) + pasted + current.mid(from + length));
}

void TOperandEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        pasteOperand(QGuiApplication::clipboard()->text());
        return;
    }
    if (FHeld && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
        setOperand(QString());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TOperandEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        paste->disconnect();
        paste->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
        connect(paste, &QAction::triggered, this, [this] { pasteOperand(QGuiApplication::clipboard()->text()); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TOperandEdit::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasText()) return QLineEdit::dropEvent(event);
    const QString dropped = event->mimeData()->text();
    if (!FHeld && text().size() + dropped.size() <= kEditableLength) return QLineEdit::dropEvent(event);
    setOperand(FHeld ? dropped : text() + dropped);
    event->acceptProposedAction();
}
