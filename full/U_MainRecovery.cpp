// TfrmMain: the unsaved text kept in a recovery file, and the offer to restore what an ended instance left.
#include "full/U_Main.h"

#include "common/gui/Dialogs.h"
#include "full/DocumentEdit.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QStatusBar>

namespace numlet {

void TfrmMain::SetUpRecovery(const TRecoveryPlace& place) {
    FRecovery = new TDocumentRecovery(this, FDialogs, place, [this] {
        return TRecoveredDocument{QFile::encodeName(FDocumentFile).toStdString(), DocumentLines()};
    });
    connect(retText, &QPlainTextEdit::textChanged, FRecovery, [this] {
        if (retText->document()->isModified()) FRecovery->Changed();
    });
    // Shown where the user looks while typing; a box every few seconds would stop the typing.
    connect(FRecovery, &TDocumentRecovery::Failed, this, [this](const QString& text) {
        stbStatus->showMessage(QStringLiteral("未保存的文本无法备份：") + text, 10'000);
    });
}

QString TfrmMain::RecoveryFile() const { return FRecovery->FilePath(); }

void TfrmMain::RestoreUnsavedWork() {
    const auto restored = FRecovery->TakeOrphan([this](const TRecoveredDocument& document) {
        const QString name = document.DocumentFile.empty()
                                 ? QStringLiteral("未命名的文档")
                                 : QStringLiteral("文档“%1”").arg(QFile::decodeName(document.DocumentFile.c_str()));
        const QString text = QStringLiteral(
                                 "Numlet 上次没有正常退出，%1有未保存的修改（%2行）。\r"
                                 "是否恢复？（是：恢复这些文本；否：丢弃它们）")
                                 .arg(name)
                                 .arg(document.Lines.size());
        return FDialogs.messageBox(this, QMessageBox::Question, QStringLiteral("Numlet"), text,
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
    });
    if (!restored) return;
    LoadLines(restored->Lines);
    FDocumentFile = QFile::decodeName(restored->DocumentFile.c_str());
    ShowDocumentName();
    RememberDocumentFile();
    SetModified(true);
}

}  // namespace numlet
