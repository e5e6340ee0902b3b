// TfrmMain: the print command, which lays the document out in the preview window and shows it.
#include "full/U_Main.h"

#include "common/TextHelpers.h"
#include "common/gui/Dialogs.h"
#include "full/DocumentEdit.h"
#include "full/NicePreview.h"
#include "full/QuillonPreviewUnit.h"

void TfrmMain::mmiPrintClick() {
    const QString text = retText->toPlainText();
    if (DocumentLines().empty() || TrimControlsAndSpaces(text.toStdString()).empty()) {
        FDialogs.messageBox(this, QMessageBox::Warning, QStringLiteral("Numlet"),
                            QStringLiteral("表达式编辑器内容为空，不能打印!"), QMessageBox::Ok);
        return;
    }
    if (!FPreviewWindow) return;
    if (!FPreviewWindow->HasPrinter()) {
        FDialogs.messageBox(this, QMessageBox::Warning, QStringLiteral("Numlet"), QStringLiteral("没有找到打印机!"),
                            QMessageBox::Ok);
        return;
    }
    // All lines, comments included, whatever is selected.
    QStringList lines;
    for (const std::string& line : DocumentLines()) lines << QString::fromStdString(line);
    RenderLinesToPreview(lines, *FPreviewWindow->npvNicePreview);
    FPreviewWindow->exec();
}
