// TFindReplace: Find Next, Find Previous, Replace and Replace All on the document through the window-free
// search rules, which read the document's UTF-16 text as it is and count positions as it does.
#include "full/FindReplace.h"

#include "common/gui/QtText.h"

#include "common/gui/BackgroundWork.h"
#include "common/gui/Dialogs.h"
#include "common/gui/ErrorReport.h"
#include "common/gui/InputRevision.h"
#include "common/gui/QuotedText.h"
#include "full/FindReplaceDialog.h"
#include "full/FindReplaceHighlight.h"
#include "full/core/TextSearch.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTextCursor>

namespace {

// Below this many UTF-16 units Replace All works out its occurrences on the window's thread at once.
constexpr qsizetype kWorkerUnits = 256 * 1024;

}  // namespace

TFindReplace::TFindReplace(QPlainTextEdit& document, TDialogs& dialogs, QWidget& window)
    : QObject(&window), FDocument(document), FDialogs(dialogs), FWindow(window) {
    FindDialog = new TFindReplaceDialog(TFindReplaceDialog::TKind::Find, &window);
    ReplaceDialog = new TFindReplaceDialog(TFindReplaceDialog::TKind::Replace, &window);
    Highlight = new TFindReplaceHighlight(document, window, dialogs);
    FReplaceWork = new TBackgroundWork(&window, dialogs);
    FReplaceWork->setParent(this);
    FReplaceWork->setObjectName(QStringLiteral("ReplaceAllWork"));
    FRevision = new TInputRevision(this);
    FRevision->Watch(&document);
    // The user moving the caret or the selection makes the selection theirs.
    const auto moved = [this] {
        if (!FSelecting) FFound = false;
    };
    connect(&document, &QPlainTextEdit::cursorPositionChanged, this, moved);
    connect(&document, &QPlainTextEdit::selectionChanged, this, moved);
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
    connect(Highlight, &TFindReplaceHighlight::failed, this, &TFindReplace::ShowCountFailure);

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
        connect(dialog, &TFindReplaceDialog::searchChanged, this, [this, dialog] {
            Notice({});  // the note was about the search before
            Follow(dialog);
        });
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

// The count's place says why there is no count.
void TFindReplace::ShowCountFailure(const QString& text) {
    stbMatchCount->setText(text);
    stbMatchCount->show();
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
    const QString document = FDocument.toPlainText();
    const std::u16string_view text = Utf16View(document);
    const std::u16string_view pattern = Utf16View(findText);
    const QTextCursor current = FDocument.textCursor();
    std::optional<TTextMatch> found;
    QString notice;
    if (up) {
        found = FindPrevious(text, static_cast<std::size_t>(current.selectionStart()), pattern, dialog.Options());
        if (!found) {
            found = FindPrevious(text, text.size(), pattern, dialog.Options());
            notice = QStringLiteral("已从末尾开始查找");
        }
    } else {
        found = ::FindNext(text, static_cast<std::size_t>(current.selectionEnd()), pattern, dialog.Options());
        if (!found) {
            found = ::FindNext(text, 0, pattern, dialog.Options());
            notice = QStringLiteral("已从头开始查找");
        }
    }
    if (!found) {
        Notice({});
        FDialogs.messageBox(&FWindow, QMessageBox::Information, QStringLiteral("Numlet"),
                            QStringLiteral("找不到[") + QuotedInMessage(findText) + QStringLiteral("]."),
                            QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    Notice(notice);
    QTextCursor cursor = FDocument.textCursor();
    cursor.setPosition(static_cast<int>(found->Start));
    cursor.setPosition(static_cast<int>(found->End()), QTextCursor::KeepAnchor);
    Select(cursor, true);
    return true;
}

bool TFindReplace::SelectionIsFound() const { return FFound && FDocument.textCursor().hasSelection(); }

void TFindReplace::Select(const QTextCursor& cursor, bool found) {
    {
        const QScopedValueRollback selecting(FSelecting, true);
        FDocument.setFocus();
        FDocument.setTextCursor(cursor);
        FDocument.ensureCursorVisible();
    }
    FFound = found && cursor.hasSelection();
    emit selected();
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
    if (!SelectionMatches(Utf16View(SelectedPlainText(cursor)), Utf16View(findText),
                          ReplaceDialog->Options().MatchCase))
        return;
    {
        const QScopedValueRollback selecting(FSelecting, true);
        cursor.insertText(replaceText);
    }
    if (!::FindNext(Utf16View(FDocument.toPlainText()), 0, Utf16View(findText), ReplaceDialog->Options())) {
        Notice({});
        Select(cursor, false);
        return;  // that was the last one
    }
    FDocument.setTextCursor(cursor);
    Search(*ReplaceDialog, false);
}

// From the start of the document (or of the selection, when asked to stay inside it), whatever the caret;
// one undo step; the count in the status bar. A long document is searched on a worker thread (with the progress
// box and its Cancel); the occurrences are replaced only if the document has not changed meanwhile.
void TFindReplace::ReplaceAll(const QString& findText, const QString& replaceText, const TFindReplaceDialog& dialog) {
    const QString text = FDocument.toPlainText();
    const int selectionStart = FDocument.textCursor().selectionStart();
    const int selectionEnd = FDocument.textCursor().selectionEnd();
    const bool inSelection = dialog.InSelection();
    const std::size_t from = inSelection ? static_cast<std::size_t>(selectionStart) : 0;
    const std::size_t to = inSelection ? static_cast<std::size_t>(selectionEnd) : std::u16string_view::npos;
    using TMatches = std::vector<TTextMatch>;
    auto work = [text, findText, replaceText, options = dialog.Options(), from, to](const TCancelFlag& cancel) {
        return ReplaceAllPositions(Utf16View(text), Utf16View(findText), Utf16View(replaceText), options, from, to,
                                   cancel);
    };
    auto done = [this, replaceText, inSelection, selectionStart, selectionEnd](const TMatches& matches) {
        Replace(matches, replaceText, inSelection, selectionStart, selectionEnd);
    };
    if (text.size() < kWorkerUnits) return FReplaceWork->RunHere<TMatches>(work, done);
    FReplaceWork->Run<TMatches>(work, done, FRevision->Current());
}

void TFindReplace::Replace(const std::vector<TTextMatch>& matches, const QString& replaceText, bool inSelection,
                           int selectionStart, int selectionEnd) {
    Notice(QStringLiteral("已替换 %1 处").arg(matches.size()));
    if (matches.empty()) return;
    // A selection kept through the replacements stays what it was, the user's or a search's.
    const bool found = FFound;
    QTextCursor cursor = FDocument.textCursor();
    int shift = 0;  // what the replacements so far added to the positions after them
    {
        const QScopedValueRollback selecting(FSelecting, true);
        cursor.beginEditBlock();
        for (const TTextMatch& match : matches) {
            const int start = static_cast<int>(match.Start) + shift;
            const int length = static_cast<int>(match.Length);
            cursor.setPosition(start);
            cursor.setPosition(start + length, QTextCursor::KeepAnchor);
            cursor.insertText(replaceText);
            shift += static_cast<int>(replaceText.size()) - length;
        }
        cursor.endEditBlock();
    }
    if (inSelection) {  // the selection still holds what it held, replaced
        cursor.setPosition(selectionStart);
        cursor.setPosition(selectionEnd + shift, QTextCursor::KeepAnchor);
    }
    Select(cursor, inSelection && found);
}
