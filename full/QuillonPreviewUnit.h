// TQuillonPreviewForm (unit QuillonPreviewUnit): the print-preview window, and RenderLinesToPreview.
#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class TDialogs;
class TNicePreview;
class TPrinters;

class TQuillonPreviewForm : public QDialog {
    Q_OBJECT
public:
    TQuillonPreviewForm(TPrinters& printers, TDialogs& dialogs, QWidget* parent = nullptr);
    ~TQuillonPreviewForm() override;

    // Whether the system knows a printer now.
    bool HasPrinter() const;

    QWidget* pnlTools = nullptr;
    QLabel* lblZoom = nullptr;
    QComboBox* drpZoom = nullptr;
    QPushButton* btnPrintNow = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnPrinter = nullptr;    // Qt's print dialog: another printer, copies, pages
    QPushButton* btnExportPdf = nullptr;  // the same pages into a PDF file
    TNicePreview* npvNicePreview = nullptr;

public slots:
    void drpZoomChange();
    void btnPrintNowClick();
    void btnCloseClick();
    void btnPrinterClick();
    void btnExportPdfClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void SelectFitWidthEntry();
    void UseDefaultPrinter();
    void PrintOn(QPrinter& printer);
    bool WritePdf(const QString& path);
    void Warn(const QString& text);

    TPrinters& FPrinters;
    TDialogs& FDialogs;
    std::unique_ptr<QPrinter> FPrinter;  // the current printer
    QString FPrinterName;
    bool FPrinterSetUp = false;
};

// Replaces the preview's pages by `lines` laid out as pages in 8-point "宋体" (or an installed CJK face when that
// one is missing), one unwrapped line per line height.
void RenderLinesToPreview(const QStringList& lines, TNicePreview& preview);

// The face the pages are printed in: "宋体" where it is installed, else the first CJK face found.
QString PrintFontFamily();
