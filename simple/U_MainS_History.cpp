// TfrmMain of NumletS: saving and clearing the history, and its font.
#include "simple/U_MainS.h"

#include <QPlainTextEdit>

#include "common/gui/Dialogs.h"
#include "common/gui/FileExport.h"
#include "simple/HistoryFile.h"

namespace numlets {

// The chosen name goes through HistoryFilePath, and the bytes come from HistoryFileBytes, which
// raises EHistoryEncodingError when a line has no GB18030 form.
void TfrmMain::btnSaveasClick() {
    TFileExport how;
    how.DialogTitle = QStringLiteral("保存结算结果");
    how.Filter = QStringLiteral("Text Files ( *.txt )");
    how.Title = QStringLiteral("Numlet");
    how.ReplaceText = QStringLiteral("文件已经存在,你确定要覆盖文件[%1]吗?");
    how.FileFor = HistoryFilePath;
    how.FailureAsErrorReport = true;
    ExportToChosenFile(FDialogs, this, how,
                       [this](const QString& path) { return HistoryFileBytes(path, HistoryLines()); });
}

void TfrmMain::btnClearClick() {
    if (!AskYesNo(QStringLiteral("你确定要清空历次计算结果吗?"))) return;
    memHistory->clear();
    FRecall.Clear();
    FHistory.clear();
    // Marked cleared so that closing rewrites the kept file without the lines this run read; added
    // is emptied because those lines have left the window.
    FKeptRun.cleared = true;
    FKeptRun.added.clear();
}

void TfrmMain::btnFontClick() {
    // The dialog starts from the font it last returned; a cancel changes neither that font nor the
    // list's.
    QFont chosen = FLastDialogFont;
    if (!FDialogs.chooseFont(this, chosen)) return;
    FLastDialogFont = chosen;
    memHistory->setFont(chosen);
}

bool TfrmMain::AskYesNo(const QString& text) {
    // No is the default button, so a plain Enter answers No.
    return FDialogs.messageBox(this, QMessageBox::Question, QStringLiteral("Numlet"), text,
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void TfrmMain::Warn(const QString& text) {
    FDialogs.messageBox(this, QMessageBox::Warning, QStringLiteral("Numlet"), text, QMessageBox::Ok);
}

}  // namespace numlets
