// TFindReplace: the find and replace dialogs of the document and what their buttons do (FindDialogFind,
// ReplaceDialogFind, ReplaceDialogReplace). The search position is the document's selection.
#pragma once

#include <QObject>

class QPlainTextEdit;
class QWidget;
class TDialogs;
class TFindReplaceDialog;

class TFindReplace : public QObject {
    Q_OBJECT
public:
    TFindReplace(QPlainTextEdit& document, TDialogs& dialogs, QWidget& window);

    // mmiFindClick, mmiReplaceClick: the caret to the start of the document, then the dialog, modeless.
    void OpenFind();
    void OpenReplace();

    void FindDialogFind();
    void ReplaceDialogFind();
    void ReplaceDialogReplace(bool replaceAll);

    TFindReplaceDialog* FindDialog = nullptr;
    TFindReplaceDialog* ReplaceDialog = nullptr;

private:
    void FindNext(const TFindReplaceDialog& dialog);
    void ReplaceAll(const QString& findText, const QString& replaceText, const TFindReplaceDialog& dialog);

    QPlainTextEdit& FDocument;
    TDialogs& FDialogs;
    QWidget& FWindow;
};
