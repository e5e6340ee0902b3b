// TFindReplace: Find Next, Replace and Replace All on the document through the window-free search rules.
// The document's positions count UTF-16 units, the search's count UTF-8 bytes; both are converted here.
#include "full/FindReplace.h"

#include "common/gui/QtText.h"

#include "common/gui/Dialogs.h"
#include "full/FindReplaceDialog.h"
#include "full/core/TextSearch.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

std::size_t Utf8Offset(const QString& text, int position) {
    return static_cast<std::size_t>(QStringView(text).left(position).toUtf8().size());
}

int Utf16Length(const QByteArray& utf8, std::size_t from, std::size_t to) {
    return static_cast<int>(QString::fromUtf8(utf8.constData() + from, static_cast<qsizetype>(to - from)).size());
}

}  // namespace

TFindReplace::TFindReplace(QPlainTextEdit& document, TDialogs& dialogs, QWidget& window)
    : QObject(&window), FDocument(document), FDialogs(dialogs), FWindow(window) {
    FindDialog = new TFindReplaceDialog(TFindReplaceDialog::TKind::Find, &window);
    ReplaceDialog = new TFindReplaceDialog(TFindReplaceDialog::TKind::Replace, &window);
    connect(FindDialog, &TFindReplaceDialog::findNext, this, &TFindReplace::FindDialogFind);
    connect(ReplaceDialog, &TFindReplaceDialog::findNext, this, &TFindReplace::ReplaceDialogFind);
    connect(ReplaceDialog, &TFindReplaceDialog::replace, this, &TFindReplace::ReplaceDialogReplace);
}

void TFindReplace::OpenFind() {
    FDocument.moveCursor(QTextCursor::Start);
    FindDialog->Execute();
}

void TFindReplace::OpenReplace() {
    FDocument.moveCursor(QTextCursor::Start);
    ReplaceDialog->Execute();
}

void TFindReplace::FindDialogFind() { FindNext(*FindDialog); }

void TFindReplace::ReplaceDialogFind() { FindNext(*ReplaceDialog); }

// From just after the selection to the end of the text, without wrapping.
void TFindReplace::FindNext(const TFindReplaceDialog& dialog) {
    const QString findText = dialog.FindText();
    const QString text = FDocument.toPlainText();
    const QByteArray utf8 = text.toUtf8();
    const QByteArray pattern = findText.toUtf8();
    const std::size_t from = Utf8Offset(text, FDocument.textCursor().selectionEnd());
    const auto found = ::FindNext(std::string_view(utf8.constData(), utf8.size()), from,
                                  std::string_view(pattern.constData(), pattern.size()), dialog.Options());
    if (!found) {
        FDialogs.messageBox(&FWindow, QMessageBox::Information, QStringLiteral("Numlet"),
                            QStringLiteral("找不到[") + findText + QStringLiteral("]."), QMessageBox::Ok,
                            QMessageBox::Ok);
        return;
    }
    const int start = Utf16Length(utf8, 0, *found);
    QTextCursor cursor = FDocument.textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + static_cast<int>(findText.size()), QTextCursor::KeepAnchor);
    FDocument.setFocus();
    FDocument.setTextCursor(cursor);
    FDocument.ensureCursorVisible();
}

void TFindReplace::ReplaceDialogReplace(bool replaceAll) {
    const QString findText = ReplaceDialog->FindText();
    const QString replaceText = ReplaceDialog->ReplaceText();
    if (findText == replaceText) return;
    if (replaceAll) {
        ReplaceAll(findText, replaceText, *ReplaceDialog);
        return;
    }
    // Replace takes the selection a Find Next left; it does not search.
    QTextCursor cursor = FDocument.textCursor();
    if (!cursor.hasSelection()) return;
    const QByteArray selection = SelectedPlainText(cursor).toUtf8();
    const QByteArray wanted = findText.toUtf8();
    if (!SelectionMatches(std::string_view(selection.constData(), selection.size()),
                          std::string_view(wanted.constData(), wanted.size()), ReplaceDialog->Options().MatchCase))
        return;
    cursor.insertText(replaceText);
    FDocument.setTextCursor(cursor);
}

// From the start of the document, whatever the caret; one undo step; no message, found or not.
void TFindReplace::ReplaceAll(const QString& findText, const QString& replaceText, const TFindReplaceDialog& dialog) {
    const QByteArray utf8 = FDocument.toPlainText().toUtf8();
    const QByteArray pattern = findText.toUtf8();
    const QByteArray replacement = replaceText.toUtf8();
    const std::vector<std::size_t> positions = ReplaceAllPositions(
        std::string_view(utf8.constData(), utf8.size()), std::string_view(pattern.constData(), pattern.size()),
        std::string_view(replacement.constData(), replacement.size()), dialog.Options());
    if (positions.empty()) return;
    QTextCursor cursor = FDocument.textCursor();
    cursor.beginEditBlock();
    std::size_t previousByte = 0;
    int originalPosition = 0;  // in the text as it was
    int shift = 0;             // what the replacements so far added to the positions after them
    for (const std::size_t byte : positions) {
        originalPosition += Utf16Length(utf8, previousByte, byte);
        previousByte = byte;
        const int start = originalPosition + shift;
        cursor.setPosition(start);
        cursor.setPosition(start + static_cast<int>(findText.size()), QTextCursor::KeepAnchor);
        cursor.insertText(replaceText);
        shift += static_cast<int>(replaceText.size() - findText.size());
    }
    cursor.endEditBlock();
    FDocument.setFocus();
    FDocument.setTextCursor(cursor);
    FDocument.ensureCursorVisible();
}
