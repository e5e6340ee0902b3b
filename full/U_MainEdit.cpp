// TfrmMain: the Edit menu: copy and paste for the document or the result box, font, background colour, find,
// replace, select all and clear.
#include "full/U_Main.h"

#include "common/gui/QtText.h"

#include "common/gui/Clipboard.h"
#include "common/gui/Dialogs.h"
#include "full/DocumentEdit.h"
#include "full/FindReplace.h"

#include <QLineEdit>
#include <QTextCursor>

// Copy and paste act on whichever of the two boxes has the focus, and on nothing else.
void TfrmMain::mmiCopyClick() {
    if (focusWidget() == retText) {
        const QTextCursor cursor = retText->textCursor();
        CopyToClipboard(cursor.hasSelection() ? SelectedPlainText(cursor) : retText->toPlainText());
    }
    if (focusWidget() == edtResult)
        CopyToClipboard(edtResult->hasSelectedText() ? edtResult->selectedText() : edtResult->text());
}

// The clipboard's text replaces the selection (an empty clipboard just deletes it); the caret ends after it.
void TfrmMain::mmiPasteClick() {
    if (focusWidget() == retText) {
        QTextCursor cursor = retText->textCursor();
        cursor.insertText(ReadClipboard());
        retText->setTextCursor(cursor);
    }
    if (focusWidget() == edtResult) edtResult->insert(ReadClipboard());
}

// The document's font with its colour: name, size, style and colour.
void TfrmMain::mmiFontClick() {
    QFont font = retText->font();
    QPalette palette = retText->palette();
    QColor color = palette.color(QPalette::Text);
    if (!FDialogs.chooseFontAndColor(this, font, color)) return;
    retText->setFont(font);
    palette.setColor(QPalette::Text, color);
    retText->setPalette(palette);
}

void TfrmMain::mmiBgColorClick() {
    QPalette palette = retText->palette();
    QColor color = palette.color(QPalette::Base);
    if (!FDialogs.chooseColor(this, color)) return;
    palette.setColor(QPalette::Base, color);
    retText->setPalette(palette);
}

void TfrmMain::mmiFindClick() { FFindReplace->OpenFind(); }

void TfrmMain::mmiReplaceClick() { FFindReplace->OpenReplace(); }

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
