// TFindReplace: the find and replace dialogs of the document and what their buttons do (FindDialogFind,
// ReplaceDialogFind, ReplaceDialogReplace), Find Next and Find Previous with the last search (F3, Shift+F3),
// the highlighting of every occurrence while a dialog is open and the search's notes in the status bar
// ("共 N 处", "已从头开始查找", "已替换 N 处"). The search position is the document's selection; a selection a
// search made is no calculation scope (SelectionIsFound).
#pragma once

#include <QObject>

#include <vector>

#include "full/core/TextSearch.h"

class QLabel;
class QPlainTextEdit;
class QTextCursor;
class QWidget;
class TBackgroundWork;
class TDialogs;
class TFindReplaceDialog;
class TFindReplaceHighlight;
class TInputRevision;

class TFindReplace : public QObject {
    Q_OBJECT
public:
    TFindReplace(QPlainTextEdit& document, TDialogs& dialogs, QWidget& window);

    // mmiFindClick, mmiReplaceClick: the dialog, modeless; caret and selection stay, and a selection within one
    // line becomes the find text.
    void OpenFind();
    void OpenReplace();

    void FindDialogFind();
    void ReplaceDialogFind();
    void ReplaceDialogReplace(bool replaceAll);
    // F3 and Shift+F3: the last search again, down or up, without a dialog; with no search yet, the find dialog.
    void FindAgain(bool up);

    // The document's selection is the one a search or a replacement left, untouched by the user since.
    bool SelectionIsFound() const;

    TFindReplaceDialog* FindDialog = nullptr;
    TFindReplaceDialog* ReplaceDialog = nullptr;
    QLabel* stbFindNotice = nullptr;  // wrapping and replacing notes
    QLabel* stbMatchCount = nullptr;  // "共 N 处" while a dialog is open
    TFindReplaceHighlight* Highlight = nullptr;

signals:
    // A search or a replacement has set the document's selection (without the editor's key and mouse events).
    void selected();

private:
    void Open(TFindReplaceDialog& dialog);
    // Searches from the selection, wrapping around once; false (after the message) when the text is nowhere.
    bool Search(TFindReplaceDialog& dialog, bool up);
    void ReplaceAll(const QString& findText, const QString& replaceText, const TFindReplaceDialog& dialog);
    // Replaces the occurrences (ascending, in the document as it is) in one undo step and reports their count.
    void Replace(const std::vector<TTextMatch>& matches, const QString& replaceText, bool inSelection,
                 int selectionStart, int selectionEnd);
    // Selects in the document, in view and with the focus; `found`: the selection is a search's, not the user's.
    void Select(const QTextCursor& cursor, bool found);
    void Notice(const QString& text);
    // The dialog whose search is highlighted and counted follows the one last opened or used.
    void Follow(TFindReplaceDialog* dialog);
    void ShowCount(int count);
    void ShowCountFailure(const QString& text);

    QPlainTextEdit& FDocument;
    TDialogs& FDialogs;
    QWidget& FWindow;
    TFindReplaceDialog* FLast = nullptr;      // the dialog of the last search
    TBackgroundWork* FReplaceWork = nullptr;  // Replace All's search of a long document
    TInputRevision* FRevision = nullptr;      // the document's changes, against which its result is checked
    bool FFound = false;                      // the selection is a search's (SelectionIsFound)
    bool FSelecting = false;                  // the cursor moves by our hand: it stays a search's selection
};
