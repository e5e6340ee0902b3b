// TfrmMain: the Edit menu: undo and redo of the document; cut, delete, copy and paste for the document or the
// result box; font, background colour, find, replace, find next and previous, select all and clear.
#include "full/U_Main.h"

#include "common/gui/QtText.h"

#include "common/gui/Clipboard.h"
#include "common/gui/Dialogs.h"
#include "full/DocumentEdit.h"
#include "full/DocumentLook.h"
#include "full/FindReplace.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTextCursor>

namespace numlet {

namespace {

// A line edit drops its selection when the menu bar takes the focus (Alt, or a menu's letter); the selection
// is kept here and given back when the menu hands the focus back, so the menu's commands see what the user
// had selected.
class TSelectionThroughMenus : public QObject {
public:
    explicit TSelectionThroughMenus(QLineEdit& box) : QObject(&box), FBox(box) { box.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            FKept = reason == Qt::MenuBarFocusReason || reason == Qt::PopupFocusReason;
            FStart = FBox.selectionStart();
            FLength = FBox.selectionLength();
            FCursor = FBox.cursorPosition();
        } else if (event->type() == QEvent::FocusIn && FKept) {
            FKept = false;
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::MenuBarFocusReason || reason == Qt::PopupFocusReason) Restore();
        }
        return false;
    }

private:
    void Restore() {
        if (FStart < 0 || FLength <= 0) return FBox.setCursorPosition(FCursor);
        // The caret goes back to the end where it was.
        if (FCursor == FStart)
            FBox.setSelection(FStart + FLength, -FLength);
        else
            FBox.setSelection(FStart, FLength);
    }

    QLineEdit& FBox;
    bool FKept = false;
    int FStart = -1, FLength = 0, FCursor = 0;
};

// Ctrl+C in either box is the Edit menu's Copy, which takes the whole text when nothing is selected; the
// boxes' own copy would take nothing then.
class TCopyKeyToTheMenu : public QObject {
public:
    explicit TCopyKeyToTheMenu(QWidget& box) : QObject(&box) { box.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Not taken by the box: the key goes on to the menu command's shortcut.
        return event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy);
    }
};

}  // namespace

void TfrmMain::SetUpEditCommands() {
    Command("mmiRedo")->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    FEditContext = std::make_unique<QObject>();
    QObject* context = FEditContext.get();
    connect(retText, &QPlainTextEdit::undoAvailable, Command("mmiUndo"), &QAction::setEnabled);
    connect(retText, &QPlainTextEdit::redoAvailable, Command("mmiRedo"), &QAction::setEnabled);
    connect(retText, &QPlainTextEdit::selectionChanged, context, [this] { UpdateEditCommands(); });
    connect(edtResult, &QLineEdit::selectionChanged, context, [this] { UpdateEditCommands(); });
    connect(qApp, &QApplication::focusChanged, context, [this](QWidget*, QWidget* now) {
        if (now == retText || now == edtResult) FLastEditBox = now;
        UpdateEditCommands();
    });
    new TSelectionThroughMenus(*edtResult);
    new TCopyKeyToTheMenu(*retText);
    new TCopyKeyToTheMenu(*edtResult);
}

QWidget* TfrmMain::EditTarget() const {
    QWidget* focused = focusWidget();
    if (focused == retText || focused == edtResult) return focused;
    if (!focused || qobject_cast<QMenuBar*>(focused) || qobject_cast<QMenu*>(focused)) return FLastEditBox;
    return nullptr;
}

// Cut and Delete need a selection in the box they act on.
void TfrmMain::UpdateEditCommands() {
    QWidget* target = EditTarget();
    const bool selected = (target == retText && retText->textCursor().hasSelection()) ||
                          (target == edtResult && edtResult->hasSelectedText());
    Command("mmiCut")->setEnabled(selected);
    Command("mmiDelete")->setEnabled(selected);
}

void TfrmMain::mmiUndoClick() { retText->undo(); }

void TfrmMain::mmiRedoClick() { retText->redo(); }

void TfrmMain::mmiCutClick() {
    QWidget* target = EditTarget();
    if (target == retText) retText->cut();
    if (target == edtResult) edtResult->cut();
}

void TfrmMain::mmiDeleteClick() {
    QWidget* target = EditTarget();
    if (target == retText) retText->textCursor().removeSelectedText();
    if (target == edtResult) edtResult->del();
}

// Copy and paste act on whichever of the two boxes has (or, behind an open menu, had) the focus, and on
// nothing else.
void TfrmMain::mmiCopyClick() {
    QWidget* target = EditTarget();
    if (target == retText) {
        const QTextCursor cursor = retText->textCursor();
        CopyToClipboard(cursor.hasSelection() ? SelectedPlainText(cursor) : retText->toPlainText());
    }
    if (target == edtResult)
        CopyToClipboard(edtResult->hasSelectedText() ? edtResult->selectedText() : edtResult->text());
}

// The clipboard's text replaces the selection (an empty clipboard just deletes it); the caret ends after it.
void TfrmMain::mmiPasteClick() {
    QWidget* target = EditTarget();
    if (target == retText) {
        QTextCursor cursor = retText->textCursor();
        cursor.insertText(ReadClipboard());
        retText->setTextCursor(cursor);
    }
    if (target == edtResult) edtResult->insert(ReadClipboard());
}

// The document's font with its colour: name, size, style and colour. The dialogs open with the colours shown; a
// colour changed there becomes the user's own, which no skin replaces.
void TfrmMain::mmiFontClick() {
    QFont font = retText->font();
    const QColor shown = FDocumentLook->ShownText();
    QColor color = shown;
    if (!FDialogs.chooseFontAndColor(this, font, color, retText->palette().color(QPalette::Base))) return;
    retText->setFont(font);
    if (color != shown) FDocumentLook->SetOwnText(color);
}

void TfrmMain::mmiBgColorClick() {
    const QColor shown = FDocumentLook->ShownBackground();
    QColor color = shown;
    if (!FDialogs.chooseColor(this, color)) return;
    if (color != shown) FDocumentLook->SetOwnBackground(color);
}

void TfrmMain::mmiFindClick() { FFindReplace->OpenFind(); }

void TfrmMain::mmiReplaceClick() { FFindReplace->OpenReplace(); }

void TfrmMain::mmiFindNextClick() { FFindReplace->FindAgain(false); }

void TfrmMain::mmiFindPreviousClick() { FFindReplace->FindAgain(true); }

// Selects without the key and mouse notifications, so the calculation scope stays as it was.
void TfrmMain::mmiSelectAllClick() { retText->selectAll(); }

// The result box returns to "0" through the document's change notification.
void TfrmMain::mmiClearClick() {
    if (retText->document()->isEmpty()) return;
    if (FDialogs.messageBox(this, QMessageBox::Question, QStringLiteral("Numlet"),
                            QStringLiteral("确定要清空计算内容和计算结果吗?"),
                            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    QTextCursor cursor(retText->document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
}

}  // namespace numlet
