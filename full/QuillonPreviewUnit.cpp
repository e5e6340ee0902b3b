// TQuillonPreviewForm: the print-preview window (zoom list, print, close, printer choice, PDF export) and
// RenderLinesToPreview, which lays the document's lines out as preview pages.
#include "full/QuillonPreviewUnit.h"

#include "common/gui/QtText.h"

#include "common/gui/Dialogs.h"
#include "common/gui/Printers.h"
#include "common/gui/WindowPlacement.h"
#include "full/NicePreview.h"
#include "full/core/PageLayout.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <cstdio>

namespace {

constexpr qreal kPrintFontSize = 8;

}  // namespace

QString PrintFontFamily() {
    const QStringList installed = QFontDatabase::families();
    for (const char* family : {"宋体", "SimSun", "WenQuanYi Micro Hei", "Noto Serif CJK SC", "Noto Sans CJK SC",
                               "Noto Sans SC", "Source Han Sans SC", "Droid Sans Fallback"}) {
        if (installed.contains(QString::fromUtf8(family))) return QString::fromUtf8(family);
    }
    return QStringLiteral("宋体");
}

void RenderLinesToPreview(const QStringList& lines, TNicePreview& preview) {
    preview.Clear();
    if (lines.isEmpty()) return;
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(lines.size()));
    for (const QString& line : lines) texts.push_back(line.toStdString());

    const QString family = PrintFontFamily();
    TPreviewCanvas* canvas = &preview.NewPage();
    canvas->SetFont(family, kPrintFontSize);
    const int lineHeight = PrintLineHeight(canvas->TextHeight(FromUtf8(kPrintSampleText)));
    const TPageMargins margins{preview.MarginLeft, preview.MarginTop, preview.MarginRight, preview.MarginBottom};
    const std::vector<TLaidOutPage> pages = LayOutLines(texts, preview.PageSize().height(), margins, lineHeight);
    for (size_t p = 0; p < pages.size(); ++p) {
        if (p > 0) {
            preview.FinishPage();
            canvas = &preview.NewPage();
            canvas->SetFont(family, kPrintFontSize);
        }
        for (const TPlacedLine& line : pages[p]) canvas->TextOut(line.X, line.Y, QString::fromStdString(line.Text));
    }
    preview.FinishPage();
}

TQuillonPreviewForm::TQuillonPreviewForm(TPrinters& printers, TDialogs& dialogs, QWidget* parent)
    : QDialog(parent), FPrinters(printers), FDialogs(dialogs) {
    setObjectName(QStringLiteral("QuillonPreviewForm"));
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);
    resize(696, 480);
    CentreOnFirstShow(*this);

    pnlTools = new QWidget(this);
    pnlTools->setFixedHeight(39);
    lblZoom = new QLabel(QStringLiteral("缩放"), pnlTools);
    drpZoom = new QComboBox(pnlTools);
    drpZoom->setObjectName(QStringLiteral("drpZoom"));
    drpZoom->setMaxVisibleItems(10);
    for (const TZoomEntry& entry : ZoomEntries()) drpZoom->addItem(FromUtf8(entry.Text));
    btnPrintNow = new QPushButton(QStringLiteral("立即打印"), pnlTools);
    btnPrintNow->setObjectName(QStringLiteral("btnPrintNow"));
    btnPrintNow->setDefault(true);
    btnClose = new QPushButton(QStringLiteral("关闭"), pnlTools);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnPrinter = new QPushButton(QStringLiteral("打印机…"), pnlTools);
    btnPrinter->setObjectName(QStringLiteral("btnPrinter"));
    btnExportPdf = new QPushButton(QStringLiteral("导出PDF…"), pnlTools);
    btnExportPdf->setObjectName(QStringLiteral("btnExportPdf"));
    for (QPushButton* button : {btnClose, btnPrinter, btnExportPdf}) button->setAutoDefault(false);

    auto* toolRow = new QHBoxLayout(pnlTools);
    toolRow->setContentsMargins(8, 0, 8, 0);
    toolRow->addWidget(lblZoom);
    toolRow->addWidget(drpZoom);
    toolRow->addSpacing(8);
    toolRow->addWidget(btnPrintNow);
    toolRow->addWidget(btnClose);
    toolRow->addSpacing(16);
    toolRow->addWidget(btnPrinter);
    toolRow->addWidget(btnExportPdf);
    toolRow->addStretch();

    npvNicePreview = new TNicePreview(this);
    npvNicePreview->setObjectName(QStringLiteral("npvNicePreview"));
    npvNicePreview->Title = QStringLiteral("Printing ...");
    npvNicePreview->MarginLeft = npvNicePreview->MarginTop = 96;
    npvNicePreview->MarginRight = npvNicePreview->MarginBottom = 96;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(pnlTools);
    column->addWidget(npvNicePreview, 1);

    connect(drpZoom, &QComboBox::currentIndexChanged, this, &TQuillonPreviewForm::drpZoomChange);
    connect(btnPrintNow, &QPushButton::clicked, this, &TQuillonPreviewForm::btnPrintNowClick);
    connect(btnClose, &QPushButton::clicked, this, &TQuillonPreviewForm::btnCloseClick);
    connect(btnPrinter, &QPushButton::clicked, this, &TQuillonPreviewForm::btnPrinterClick);
    connect(btnExportPdf, &QPushButton::clicked, this, &TQuillonPreviewForm::btnExportPdfClick);
    FormCreate();
}

TQuillonPreviewForm::~TQuillonPreviewForm() = default;

void TQuillonPreviewForm::FormCreate() {
    FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    UseDefaultPrinter();
    npvNicePreview->SetPrinterPageSize(FPrinterSetUp ? FPrinter.get() : nullptr);
    SelectFitWidthEntry();
    npvNicePreview->SetHandMode(true);
}

void TQuillonPreviewForm::UseDefaultPrinter() {
    QString name = FPrinters.defaultPrinterName();
    if (name.isEmpty() && !FPrinters.printerNames().isEmpty()) name = FPrinters.printerNames().first();
    FPrinterName = name;
    FPrinterSetUp = !name.isEmpty() && FPrinters.setUpPrinter(*FPrinter, name);
}

bool TQuillonPreviewForm::HasPrinter() const { return !FPrinters.printerNames().isEmpty(); }

void TQuillonPreviewForm::SelectFitWidthEntry() {
    drpZoom->setCurrentIndex(drpZoom->findText(FromUtf8(kFitWidthEntry)));
}

void TQuillonPreviewForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TQuillonPreviewForm::FormShow() {
    // The list goes back to "100%" on every showing, and the view with it, so the two always agree.
    SelectFitWidthEntry();
    drpZoomChange();
    btnPrintNow->setFocus();
}

void TQuillonPreviewForm::drpZoomChange() {
    const int index = drpZoom->currentIndex();
    if (index < 0) return;
    const TZoomEntry& entry = ZoomEntries()[static_cast<size_t>(index)];
    if (entry.Factor)
        npvNicePreview->SetZoom(*entry.Factor);
    else
        npvNicePreview->ZoomFitWidth();
    npvNicePreview->SetHandMode(true);
}

void TQuillonPreviewForm::btnPrintNowClick() {
    if (npvNicePreview->PageCount() == 0) return;
    if (!FPrinterSetUp) UseDefaultPrinter();
    PrintOn(*FPrinter);
}

void TQuillonPreviewForm::btnCloseClick() { close(); }

// The dialog works on a printer of its own: its copies, page range or output file apply to this print only, and
// only the printer chosen becomes the current one, so "立即打印" still prints all pages once.
void TQuillonPreviewForm::btnPrinterClick() {
    if (!FPrinterSetUp) UseDefaultPrinter();
    QPrinter chosen(QPrinter::HighResolution);
    if (FPrinterSetUp) FPrinters.setUpPrinter(chosen, FPrinterName);
    if (!FPrinters.choosePrinter(this, chosen)) return;
    // Printing to a file in the dialog leaves the printer name empty: the current printer stays.
    if (!chosen.printerName().isEmpty() && chosen.printerName() != FPrinterName) {
        FPrinterName = chosen.printerName();
        FPrinterSetUp = FPrinters.setUpPrinter(*FPrinter, FPrinterName);
    }
    PrintOn(chosen);
}

void TQuillonPreviewForm::PrintOn(QPrinter& printer) {
    if (!npvNicePreview->Print(printer)) Warn(QStringLiteral("打印失败!"));
}

void TQuillonPreviewForm::btnExportPdfClick() {
    if (npvNicePreview->PageCount() == 0) return;
    const QString path =
        FDialogs.saveFileName(this, QStringLiteral("导出PDF"), QString(),
                              QStringLiteral("PDF 文件 ( *.pdf );;所有文件 ( *.* )"), QStringLiteral("pdf"));
    if (path.isEmpty()) return;
    if (QFileInfo::exists(path) &&
        FDialogs.messageBox(this, QMessageBox::Question, QStringLiteral("Numlet"),
                            QStringLiteral("文件 %1 已经存在,确定要替换吗?").arg(path),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    if (!WritePdf(path)) Warn(QStringLiteral("无法写入文件 %1 !").arg(path));
}

// Writes a temporary file beside the target and renames it over the target only once it is complete, so a
// failure never leaves half a PDF in place of an old file.
bool TQuillonPreviewForm::WritePdf(const QString& path) {
    QTemporaryFile partial(path + QStringLiteral(".XXXXXX.part"));
    if (!partial.open()) return false;
    partial.close();

    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(partial.fileName());
    const QSize page = npvNicePreview->PageSize();
    const qreal dpi = npvNicePreview->ScreenDpi();
    pdf.setPageSize(QPageSize(QSizeF(page.width() / dpi, page.height() / dpi), QPageSize::Inch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (!npvNicePreview->Print(pdf)) return false;

    // The PDF writer does not report a failed write: a complete file ends with its end-of-file marker.
    QFile written(partial.fileName());
    if (!written.open(QIODevice::ReadOnly) || written.size() < 16) return false;
    written.seek(written.size() - 16);
    if (!written.read(16).contains("%%EOF")) return false;
    written.close();
    QFile::setPermissions(partial.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return std::rename(QFile::encodeName(partial.fileName()).constData(), QFile::encodeName(path).constData()) == 0;
}

void TQuillonPreviewForm::Warn(const QString& text) {
    FDialogs.messageBox(this, QMessageBox::Warning, QStringLiteral("Numlet"), text, QMessageBox::Ok);
}
