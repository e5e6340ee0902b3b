// TQuillonPreviewForm (unit QuillonPreviewUnit): the print-preview window, and RenderLinesToPreview.
#pragma once

#include "base/Exception.h"

#include <QDialog>
#include <QPageLayout>
#include <QSize>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class TDialogs;
class TNicePreview;
class TPrinters;

// A print the printer or its scheduler did not take; the text names the printer.
NUMLET_DECLARE_EXCEPTION(EPrintError, Exception, "")

// The editor's tab stops, which the printed lines follow: their distance and the width of a digit, in the editor's
// pixels.
struct TEditorTabs {
    double Distance = 80;
    double DigitWidth = 10;
};

class TQuillonPreviewForm : public QDialog {
    Q_OBJECT
public:
    TQuillonPreviewForm(TPrinters& printers, TDialogs& dialogs, QWidget* parent = nullptr);
    ~TQuillonPreviewForm() override;

    // Whether the system knows a printer now.
    bool HasPrinter() const;

    // Lays the document out as the preview's pages: all its lines, or only the selected ones when the user ticks
    // "仅打印选定内容", which is offered (unticked) only when `selected` holds lines. Without a printer the pages
    // take the export paper, and printing is off while "导出PDF…" is the default button.
    void ShowDocument(const QStringList& all, const QStringList& selected, const TEditorTabs& tabs);
    // The document's lines as a PDF file, without a printer: the pages are laid out as for the preview (on the
    // export paper when there is no printer to take the page size from) and written as "导出PDF…" does.
    void ExportDocument(const QStringList& lines, const TEditorTabs& tabs);
    // The paper of PDF files: A4 upright, or the paper of the last confirmed print dialog.
    QPageLayout ExportPageLayout() const { return FExportLayout; }
    // Whether "立即打印" and "打印机…" are on: there was a printer when the document was last shown.
    bool PrintingOffered() const;

public slots:
    void drpZoomChange();
    void btnPrintNowClick();
    void btnCloseClick();
    void btnPrinterClick();
    void btnExportPdfClick();
    void chkSelectionOnlyClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Controls, named as in the design.
    QWidget* pnlTools = nullptr;
    QLabel* lblZoom = nullptr;
    QComboBox* drpZoom = nullptr;
    QPushButton* btnPrintNow = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnPrinter = nullptr;      // Qt's print dialog: another printer, copies, pages
    QPushButton* btnExportPdf = nullptr;    // the same pages into a PDF file
    QCheckBox* chkSelectionOnly = nullptr;  // "仅打印选定内容"
    QLabel* lblPage = nullptr;              // "第 3 / 33 页"
    TNicePreview* npvNicePreview = nullptr;

    void FormCreate();
    void FormShow();
    void SelectFitWidthEntry();
    void UseDefaultPrinter();
    void FollowPrinters();
    void LayOut(const QStringList& all, const QStringList& selected, const TEditorTabs& tabs);
    void PrintOn(QPrinter& printer);
    void ExportPdf();
    QByteArray PdfBytes() const;
    void Render();
    void ShowPageInView();

    TPrinters& FPrinters;
    TDialogs& FDialogs;
    std::unique_ptr<QPrinter> FPrinter;  // the current printer
    QString FPrinterName;
    bool FPrinterSetUp = false;
    QSize FPrinterPage;  // the pages' size when printing: the current printer's paper
    QPageLayout FExportLayout;
    QStringList FAllLines;
    QStringList FSelectedLines;
    TEditorTabs FTabs;
};

// Replaces the preview's pages by `lines` laid out as pages in 8-point "宋体" (or an installed CJK face when that
// one is missing), one unwrapped line per line height; tabs move on to the editor's tab stops.
void RenderLinesToPreview(const QStringList& lines, TNicePreview& preview, const TEditorTabs& tabs = {});

// The face the pages are printed in: "宋体" where it is installed, else the first CJK face found.
QString PrintFontFamily();
