// TFindReplace: Find Next, Find Previous, Replace and Replace All on the document through the window-free
// search rules. The document's positions count UTF-16 units, the search's count UTF-8 bytes; both are
// converted here.
#include "full/FindReplace.h"

#include "common/gui/QtText.h"

#include "common/gui/Dialogs.h"
#include "common/gui/ErrorReport.h"
#include "full/FindReplaceDialog.h"
#include "full/FindReplaceHighlight.h"
#include "full/core/TextSearch.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextCursor>

namespace {

std::size_t Utf8Offset(const QString& text, int position) {
    return static_cast<std::size_t>(QStringView(text).left(position).toUtf8().size());
}

int Utf16Length(const QByteArray& utf8, std::size_t from, std::size_t to) {
    return static_cast<int>(QString::fromUtf8(utf8.constData() + from, static_cast<qsizetype>(to - from)).size());
}

std::string_view View(const QByteArray& bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }

}  // namespace

TFindReplace::TFindReplace(QPlainTextEdit& document, TDialogs& dialogs, QWidget& window)
    : QObject(&window), FDocument(document), FDialogs(dialogs), FWindow(window) {
    FindDialog = new TFindReplaceDialog(TFindReplaceDialog::TKind::Find, &window);
    ReplaceDialog = new TFindReplaceDialog(TFindReplaceDialog::TKind::Replace, &window);
    Highlight = new TFindReplaceHighlight(document, window, dialogs);
    // The dialogs' buttons report their errors here, as the window's commands do.
    const QString title = QStringLiteral("Numlet");
    connect(FindDialog, &TFindReplaceDialog::findNext, this,
            GuardedHandler(FDialogs, &FWindow, title, [this] { FindDialogFind(); }));
    connect(ReplaceDialog, &TFindReplaceDialog::findNext, this,
            GuardedHandler(FDialogs, &FWindow, title, [this] { ReplaceDialogFind(); }));
    connect(ReplaceDialog, &TFindReplaceDialog::replace, this, [this](bool replaceAll) {
        RunReportingErrors(FDialogs, &FWindow, QStringLiteral("Numlet"), [&] { ReplaceDialogReplace(replaceAll); });
    });
    connect(Highlight, &TFindReplaceHighlight::counted, this, &TFindReplace::ShowCount);

    stbFindNotice = new QLabel(&window);
    stbFindNotice->setObjectName(QStringLiteral("stbFindNotice"));
    stbMatchCount = new QLabel(&window);
    stbMatchCount->setObjectName(QStringLiteral("stbMatchCount"));
    if (auto* main = qobject_cast<QMainWindow*>(&window)) {
        main->statusBar()->addPermanentWidget(stbFindNotice);
        main->statusBar()->addPermanentWidget(stbMatchCount);
    }
    stbFindNotice->hide();
    stbMatchCount->hide();

    for (TFindReplaceDialog* dialog : {FindDialog, ReplaceDialog}) {
        connect(dialog, &TFindReplaceDialog::searchChanged, this, [this, dialog] { Follow(dialog); });
        connect(dialog, &TFindReplaceDialog::visibilityChanged, this, [this, dialog](bool visible) {
            if (visible) return Follow(dialog);
            TFindReplaceDialog* other = dialog == FindDialog ? ReplaceDialog : FindDialog;
            if (other->isVisible()) return Follow(other);
            Highlight->Hide();
            stbMatchCount->hide();
        });
    }
}

void TFindReplace::Follow(TFindReplaceDialog* dialog) {
    FLast = dialog;
    if (!dialog->isVisible()) return;
    Highlight->Show(dialog->FindText(), dialog->Options());
}

void TFindReplace::ShowCount(int count) {
    stbMatchCount->setText(QStringLiteral("共 %1 处").arg(count));
    stbMatchCount->setVisible(!FLast || !FLast->FindText().isEmpty());
}

void TFindReplace::Notice(const QString& text) {
    stbFindNotice->setText(text);
    stbFindNotice->setVisible(!text.isEmpty());
}

void TFindReplace::Open(TFindReplaceDialog& dialog) {
    const QString selected = SelectedPlainText(FDocument.textCursor());
    if (!selected.isEmpty() && !selected.contains(QLatin1Char('\n'))) dialog.SetFindText(selected);
    Notice({});
    dialog.Execute();
    Follow(&dialog);
}

void TFindReplace::OpenFind() { Open(*FindDialog); }

void TFindReplace::OpenReplace() { Open(*ReplaceDialog); }

void TFindReplace::FindDialogFind() { Search(*FindDialog, FindDialog->SearchesUp()); }

void TFindReplace::ReplaceDialogFind() { Search(*ReplaceDialog, false); }

void TFindReplace::FindAgain(bool up) {
    if (!FLast || FLast->FindText().isEmpty()) return OpenFind();
    Search(*FLast, up);
}

// Down from just after the selection, or up from just before it; at the end (or start) once more from the
// other end. Only text that is nowhere is reported.
bool TFindReplace::Search(TFindReplaceDialog& dialog, bool up) {
    const QString findText = dialog.FindText();
    dialog.RememberSearch(findText);
    FLast = &dialog;
    const QString text = FDocument.toPlainText();
    const QByteArray utf8 = text.toUtf8();
    const QByteArray pattern = findText.toUtf8();
    const QTextCursor current = FDocument.textCursor();
    std::optional<TTextMatch> found;
    QString notice;
    if (up) {
        found = FindPrevious(View(utf8), Utf8Offset(text, current.selectionStart()), View(pattern), dialog.Options());
        if (!found) {
            found = FindPrevious(View(utf8), utf8.size(), View(pattern), dialog.Options());
            notice = QStringLiteral("已从末尾开始查找");
        }
    } else {
        found = ::FindNext(View(utf8), Utf8Offset(text, current.selectionEnd()), View(pattern), dialog.Options());
        if (!found) {
            found = ::FindNext(View(utf8), 0, View(pattern), dialog.Options());
            notice = QStringLiteral("已从头开始查找");
        }
    }
    if (!found) {
        Notice({});
        FDialogs.messageBox(&FWindow, QMessageBox::Information, QStringLiteral("Numlet"),
                            QStringLiteral("找不到[") + findText + QStringLiteral("]."), QMessageBox::Ok,
                            QMessageBox::Ok);
        return false;
    }
    Notice(notice);
    const int start = Utf16Length(utf8, 0, found->Start);
    QTextCursor cursor = FDocument.textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + Utf16Length(utf8, found->Start, found->End()), QTextCursor::KeepAnchor);
    FDocument.setFocus();
    FDocument.setTextCursor(cursor);
    FDocument.ensureCursorVisible();
    return true;
}

void TFindReplace::ReplaceDialogReplace(bool replaceAll) {
    const QString findText = ReplaceDialog->FindText();
    const QString replaceText = ReplaceDialog->ReplaceText();
    ReplaceDialog->RememberSearch(findText);
    FLast = ReplaceDialog;
    if (findText == replaceText) return;
    if (replaceAll) {
        ReplaceAll(findText, replaceText, *ReplaceDialog);
        return;
    }
    // Replace takes the selection a Find Next left, and then selects the next occurrence.
    QTextCursor cursor = FDocument.textCursor();
    if (!cursor.hasSelection()) return;
    const QByteArray selection = SelectedPlainText(cursor).toUtf8();
    const QByteArray wanted = findText.toUtf8();
    if (!SelectionMatches(View(selection), View(wanted), ReplaceDialog->Options().MatchCase)) return;
    cursor.insertText(replaceText);
    FDocument.setTextCursor(cursor);
    const QByteArray rest = FDocument.toPlainText().toUtf8();
    if (FindAll(View(rest), View(wanted), ReplaceDialog->Options()).empty()) {
        Notice({});
        return;  // that was the last one
    }
    Search(*ReplaceDialog, false);
}

// From the start of the document (or of the selection, when asked to stay inside it), whatever the caret;
// one undo step; the count in the status bar.
void TFindReplace::ReplaceAll(const QString& findText, const QString& replaceText, const TFindReplaceDialog& dialog) {
    const QString text = FDocument.toPlainText();
    const QByteArray utf8 = text.toUtf8();
    const QByteArray pattern = findText.toUtf8();
    const QByteArray replacement = replaceText.toUtf8();
    const int selectionStart = FDocument.textCursor().selectionStart();
    const int selectionEnd = FDocument.textCursor().selectionEnd();
    const bool inSelection = dialog.InSelection();
    const std::size_t from = inSelection ? Utf8Offset(text, selectionStart) : 0;
    const std::size_t to = inSelection ? Utf8Offset(text, selectionEnd) : std::string_view::npos;
    const std::vector<TTextMatch> matches =
        ReplaceAllPositions(View(utf8), View(pattern), View(replacement), dialog.Options(), from, to);
    Notice(QStringLiteral("已替换 %1 处").arg(matches.size()));
    if (matches.empty()) return;
    QTextCursor cursor = FDocument.textCursor();
    cursor.beginEditBlock();
    std::size_t previousByte = 0;
    int originalPosition = 0;  // in the text as it was
    int shift = 0;             // what the replacements so far added to the positions after them
    for (const TTextMatch& match : matches) {
        originalPosition += Utf16Length(utf8, previousByte, match.Start);
        previousByte = match.Start;
        const int start = originalPosition + shift;
        const int length = Utf16Length(utf8, match.Start, match.End());
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        cursor.insertText(replaceText);
        shift += static_cast<int>(replaceText.size()) - length;
    }
    cursor.endEditBlock();
    if (inSelection) {  // the selection still holds what it held, replaced
        cursor.setPosition(selectionStart);
        cursor.setPosition(selectionEnd + shift, QTextCursor::KeepAnchor);
    }
    FDocument.setFocus();
    FDocument.setTextCursor(cursor);
    FDocument.ensureCursorVisible();
}
