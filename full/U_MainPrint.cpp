// TfrmMain: the print command, which lays the document out in the preview window and shows it, and the PDF export,
// which writes the same pages without a printer.
#include "full/U_Main.h"

#include "common/TextHelpers.h"
#include "common/gui/Dialogs.h"
#include "common/gui/QtText.h"
#include "full/DocumentEdit.h"
#include "full/NicePreview.h"
#include "full/QuillonPreviewUnit.h"

#include <QFontMetricsF>

namespace numlet {

namespace {

// The editor's tab stops, which the printed lines keep.
TEditorTabs EditorTabs(const QPlainTextEdit& editor) {
    return {editor.tabStopDistance(), QFontMetricsF(editor.font()).horizontalAdvance(QLatin1Char('0'))};
}

// Refuses an empty document (no lines, or blanks only) with `refusal`.
bool RefusedAsEmpty(TDialogs& dialogs, QWidget* parent, const QStringList& lines, const QString& text,
                    const QString& refusal) {
    if (!lines.isEmpty() && !TrimControlsAndSpaces(text.toStdString()).empty()) return false;
    dialogs.messageBox(parent, QMessageBox::Warning, QStringLiteral("Numlet"), refusal, QMessageBox::Ok);
    return true;
}

// All lines of the document, comments included.
QStringList PrintedLines(const std::vector<std::string>& document) {
    QStringList lines;
    for (const std::string& line : document) lines << QString::fromStdString(line);
    return lines;
}

}  // namespace

void TfrmMain::mmiPrintClick() {
    const QStringList lines = PrintedLines(DocumentLines());
    if (RefusedAsEmpty(FDialogs, this, lines, retText->toPlainText(),
                       QStringLiteral("表达式编辑器内容为空，不能打印!")))
        return;
    if (!FPreviewWindow) return;
    // Without a printer the preview still opens, to be read and exported as PDF; printing is off in it.
    if (!FPreviewWindow->HasPrinter())
        FDialogs.messageBox(this, QMessageBox::Warning, QStringLiteral("Numlet"), QStringLiteral("没有找到打印机!"),
                            QMessageBox::Ok);
    // All lines, comments included; the preview offers the selected ones alone when there is a selection.
    const QTextCursor cursor = retText->textCursor();
    QStringList selected;
    if (cursor.hasSelection()) selected = SelectedPlainText(cursor).split(QLatin1Char('\n'));
    FPreviewWindow->ShowDocument(lines, selected, EditorTabs(*retText));
    FPreviewWindow->exec();
}

// The pages the preview would show, straight into a PDF file: no printer and no scheduler are needed.
void TfrmMain::mmiExportPdfClick() {
    const QStringList lines = PrintedLines(DocumentLines());
    if (RefusedAsEmpty(FDialogs, this, lines, retText->toPlainText(),
                       QStringLiteral("表达式编辑器内容为空，不能导出PDF!")))
        return;
    if (FPreviewWindow) FPreviewWindow->ExportDocument(lines, EditorTabs(*retText));
}

}  // namespace numlet
