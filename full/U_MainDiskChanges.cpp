// TfrmMain: another program's changes to the open document's file: asked about before Save writes over them,
// and offered for reloading when the window is activated.
#include "full/U_Main.h"

#include "common/gui/Dialogs.h"
#include "common/gui/ErrorReport.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QTimer>

namespace numlet {

namespace {

std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

void TfrmMain::RememberDocumentFile() {
    FWatchedFile = FDocumentFile;
    FWatchedIdentity = FDocumentFile.isEmpty() ? std::nullopt : FileIdentityOf(LocalPath(FDocumentFile));
    FDeclinedReload.reset();
}

TfrmMain::TOverwrite TfrmMain::AskBeforeOverwritingChangedFile() {
    if (FWatchedFile != FDocumentFile || !FileChangedSince(LocalPath(FDocumentFile), FWatchedIdentity))
        return TOverwrite::Overwrite;
    const QString text = QStringLiteral(
                             "文件“%1”在打开后已被其他程序修改。\r"
                             "是：覆盖，用现在的文本替换它的内容\r"
                             "否：另存为，把现在的文本保存到另一个文件\r"
                             "取消：这次不保存")
                             .arg(FDocumentFile);
    switch (FDialogs.messageBox(this, QMessageBox::Question, QStringLiteral("Numlet"), text,
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel)) {
        case QMessageBox::Yes: return TOverwrite::Overwrite;
        case QMessageBox::No: return TOverwrite::SaveAs;
        default: return TOverwrite::Stop;
    }
}

// Only an unmodified document is offered: changes of one's own are never dropped by a reload, and Save asks
// before writing over the other program's.
void TfrmMain::OfferReload() {
    if (FAskingReload || !isActiveWindow() || FDocumentFile.isEmpty() || FWatchedFile != FDocumentFile) return;
    if (Command("mmiSave")->isEnabled()) return;
    const auto now = FileIdentityOf(LocalPath(FDocumentFile));
    if (!now || now == FWatchedIdentity || now == FDeclinedReload) return;
    FAskingReload = true;
    const auto answer = FDialogs.messageBox(
        this, QMessageBox::Question, QStringLiteral("Numlet"),
        QStringLiteral("文件“%1”已被其他程序修改。\r是否重新载入？（是：载入磁盘上的新内容；否：保留窗口中的文本）")
            .arg(FDocumentFile),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    FAskingReload = false;
    // Not asked again for this change: neither after a No nor after a reload that failed and was reported.
    FDeclinedReload = now;
    if (answer != QMessageBox::Yes) return;
    const QString path = FDocumentFile;
    RunReportingErrors(FDialogs, this, QStringLiteral("Numlet"), [&] { OpenDocument(path); });
}

void TfrmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // After the activation is done, not inside it: the question is a modal box.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, &TfrmMain::OfferReload);
}

}  // namespace numlet
