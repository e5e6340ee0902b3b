// TQuillonPreviewForm: the print-preview window (zoom list, print, close, printer choice, PDF export) and
// RenderLinesToPreview, which lays the document's lines out as preview pages.
#include "full/QuillonPreviewUnit.h"

#include "common/gui/QtText.h"

#include "common/gui/Dialogs.h"
#include "common/gui/ErrorReport.h"
#include "common/gui/FileExport.h"
#include "common/gui/WindowPlacement.h"
#include "full/NicePreview.h"
#include "full/Printers.h"
#include "full/core/PageLayout.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Each page's canvas gets this size again, since every NewPage hands out a fresh canvas whose font
// must be set.
constexpr qreal kPrintFontSize = 8;

// A paper in screen pixels of the preview.
QSize PaperInPixels(const QPageLayout& layout, int screenDpi) {
    // The whole paper, margins ignored: Letter (8.5 by 11 inches) at 96 dpi gives 816 by 1056
    // pixels, and A4 (about 8.27 by 11.69 inches) gives about 794 by 1123.
    const QRectF inches = layout.fullRect(QPageLayout::Inch);
    return QSize(qRound(inches.width() * screenDpi), qRound(inches.height() * screenDpi));
}

}  // namespace

// The candidates are tried in order and the first installed one wins; when none is installed, "宋体"
// is still returned.
QString PrintFontFamily() {
    const QStringList installed = QFontDatabase::families();
    for (const char* family : {"宋体", "SimSun", "WenQuanYi Micro Hei", "Noto Serif CJK SC", "Noto Sans CJK SC",
                               "Noto Sans SC", "Source Han Sans SC", "Droid Sans Fallback"}) {
        if (installed.contains(QString::fromUtf8(family))) return QString::fromUtf8(family);
    }
    return QStringLiteral("宋体");
}

void RenderLinesToPreview(const QStringList& lines, TNicePreview& preview, const TEditorTabs& tabs) {
    // Cleared first, so an empty list leaves the preview with no pages, which makes printing and
    // PDF export return without doing anything.
    preview.Clear();
    if (lines.isEmpty()) return;
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(lines.size()));
    // Layout and tab splitting work on UTF-8 std::string copies of the lines.
    for (const QString& line : lines) texts.push_back(line.toStdString());

    const QString family = PrintFontFamily();
    // The first page is begun before layout because the line height and the tab distance are
    // measured on its canvas with the print font.
    TPreviewCanvas* canvas = &preview.NewPage();
    canvas->SetFont(family, kPrintFontSize);
    const int lineHeight = PrintLineHeight(canvas->TextHeight(FromUtf8(kPrintSampleText)));
    const int tabDistance = PrintTabDistance(tabs.Distance, tabs.DigitWidth, canvas->TextAdvance(QStringLiteral("0")));
    const TPageMargins margins{preview.MarginLeft, preview.MarginTop, preview.MarginRight, preview.MarginBottom};
    // The layout uses the preview's current page height, so the caller must set the page size
    // before rendering, as FollowPrinters and ExportDocument do.
    const std::vector<TLaidOutPage> pages = LayOutLines(texts, preview.PageSize().height(), margins, lineHeight);
    for (size_t p = 0; p < pages.size(); ++p) {
        // The first page is already open; each later page finishes the one before it and sets the
        // font again on its new canvas.
        if (p > 0) {
            preview.FinishPage();
            canvas = &preview.NewPage();
            canvas->SetFont(family, kPrintFontSize);
        }
        for (const TPlacedLine& line : pages[p]) {
            // The piece before the first tab at the margin, each further one at the next tab stop after it.
            const std::vector<std::string> pieces = SplitAtTabs(line.Text);
            // x is measured from the line's own X, so every piece is drawn relative to where the
            // layout placed the line.
            int x = 0;
            for (size_t i = 0; i < pieces.size(); ++i) {
                if (i > 0) x = NextTabStop(x, tabDistance);
                const QString text = QString::fromStdString(pieces[i]);
                // Empty pieces between tabs are skipped, but a line without tabs is drawn even
                // when empty; x still advances by the width, which is zero for an empty piece.
                if (!text.isEmpty() || pieces.size() == 1) canvas->TextOut(line.X + x, line.Y, text);
                x += canvas->TextWidth(text);
            }
        }
    }
    // The last page is finished here too, and finishing is what makes a page shown.
    preview.FinishPage();
}

// The export paper starts as A4 upright with no margins, so a PDF's printable area is the whole
// sheet.
TQuillonPreviewForm::TQuillonPreviewForm(TPrinters& printers, TDialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      FPrinters(printers),
      FDialogs(dialogs),
      FExportLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()) {
    setObjectName(QStringLiteral("QuillonPreviewForm"));
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);
    resize(696, 480);
    CentreOnFirstShow(*this);

    pnlTools = new QWidget(this);
    pnlTools->setObjectName(QStringLiteral("pnlTools"));
    pnlTools->setFixedHeight(39);
    lblZoom = new QLabel(QStringLiteral("缩放"), pnlTools);
    lblZoom->setObjectName(QStringLiteral("lblZoom"));
    drpZoom = new QComboBox(pnlTools);
    drpZoom->setObjectName(QStringLiteral("drpZoom"));
    drpZoom->setMaxVisibleItems(10);
    for (const TZoomEntry& entry : ZoomEntries()) drpZoom->addItem(FromUtf8(entry.Text));
    btnPrintNow = new QPushButton(QStringLiteral("立即打印"), pnlTools);
    btnPrintNow->setObjectName(QStringLiteral("btnPrintNow"));
    // Only the print button is a default button; the others have autoDefault off so Enter does not
    // move to them, and FollowPrinters later hands the default to "导出PDF…" when there is no
    // printer.
    btnPrintNow->setDefault(true);
    btnClose = new QPushButton(QStringLiteral("关闭"), pnlTools);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnPrinter = new QPushButton(QStringLiteral("打印机…"), pnlTools);
    btnPrinter->setObjectName(QStringLiteral("btnPrinter"));
    btnExportPdf = new QPushButton(QStringLiteral("导出PDF…"), pnlTools);
    btnExportPdf->setObjectName(QStringLiteral("btnExportPdf"));
    for (QPushButton* button : {btnClose, btnPrinter, btnExportPdf}) button->setAutoDefault(false);
    chkSelectionOnly = new QCheckBox(QStringLiteral("仅打印选定内容"), pnlTools);
    chkSelectionOnly->setObjectName(QStringLiteral("chkSelectionOnly"));
    // Stays hidden until LayOut is given selected lines.
    chkSelectionOnly->setVisible(false);
    lblPage = new QLabel(pnlTools);
    lblPage->setObjectName(QStringLiteral("lblPage"));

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
    toolRow->addSpacing(8);
    toolRow->addWidget(chkSelectionOnly);
    toolRow->addStretch();
    toolRow->addWidget(lblPage);

    npvNicePreview = new TNicePreview(this);
    npvNicePreview->setObjectName(QStringLiteral("npvNicePreview"));
    npvNicePreview->Title = QStringLiteral("Printing ...");
    // 96 screen pixels, one inch at 96 dpi, on each side.
    npvNicePreview->MarginLeft = npvNicePreview->MarginTop = 96;
    npvNicePreview->MarginRight = npvNicePreview->MarginBottom = 96;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(pnlTools);
    column->addWidget(npvNicePreview, 1);

    connect(drpZoom, &QComboBox::currentIndexChanged, this,
            Guarded(FDialogs, this, &TQuillonPreviewForm::drpZoomChange));
    connect(btnPrintNow, &QPushButton::clicked, this, Guarded(FDialogs, this, &TQuillonPreviewForm::btnPrintNowClick));
    connect(btnClose, &QPushButton::clicked, this, Guarded(FDialogs, this, &TQuillonPreviewForm::btnCloseClick));
    connect(btnPrinter, &QPushButton::clicked, this, Guarded(FDialogs, this, &TQuillonPreviewForm::btnPrinterClick));
    connect(btnExportPdf, &QPushButton::clicked, this,
            Guarded(FDialogs, this, &TQuillonPreviewForm::btnExportPdfClick));
    connect(chkSelectionOnly, &QCheckBox::toggled, this,
            Guarded(FDialogs, this, &TQuillonPreviewForm::chkSelectionOnlyClick));
    connect(npvNicePreview, &TNicePreview::PageInViewChanged, this, &TQuillonPreviewForm::ShowPageInView);
    // Page keys move through the pages wherever the focus is in the window (the zoom list would take them).
    const auto pageKey = [this](const QKeySequence& key, auto target) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, [this, target] { npvNicePreview->GoToPage(target()); });
    };
    pageKey(QKeySequence(Qt::Key_Home), [] { return 0; });
    pageKey(QKeySequence(Qt::Key_End), [this] { return npvNicePreview->PageCount() - 1; });
    pageKey(QKeySequence(Qt::Key_PageUp), [this] { return npvNicePreview->PageInView() - 1; });
    pageKey(QKeySequence(Qt::Key_PageDown), [this] { return npvNicePreview->PageInView() + 1; });
    // Called last, because it uses the preview and the zoom list built above.
    FormCreate();
}

TQuillonPreviewForm::~TQuillonPreviewForm() = default;

void TQuillonPreviewForm::FormCreate() {
    FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    UseDefaultPrinter();
    // Without a printer set up, the preview takes 8.5 by 11 inches; FPrinterPage keeps the result
    // so FollowPrinters can return to it after showing the export paper.
    npvNicePreview->SetPrinterPageSize(FPrinterSetUp ? FPrinter.get() : nullptr);
    FPrinterPage = npvNicePreview->PageSize();
    SelectFitWidthEntry();
    npvNicePreview->SetHandMode(true);
}

void TQuillonPreviewForm::UseDefaultPrinter() {
    QString name = FPrinters.defaultPrinterName();
    // With no default printer, the first printer listed is used.
    if (name.isEmpty() && !FPrinters.printerNames().isEmpty()) name = FPrinters.printerNames().first();
    FPrinterName = name;
    // FPrinterName keeps the name even when setting it up fails, and FPrinterSetUp records whether
    // it worked.
    FPrinterSetUp = !name.isEmpty() && FPrinters.setUpPrinter(*FPrinter, name);
}

bool TQuillonPreviewForm::HasPrinter() const { return !FPrinters.printerNames().isEmpty(); }

// Without a printer the pages are the export paper's and only the PDF export is offered; a printer that appears
// later is set up then, with its paper.
void TQuillonPreviewForm::FollowPrinters() {
    const bool printer = HasPrinter();
    if (printer && !FPrinterSetUp) {
        UseDefaultPrinter();
        if (FPrinterSetUp) {
            npvNicePreview->SetPrinterPageSize(FPrinter.get());
            FPrinterPage = npvNicePreview->PageSize();
        }
    }
    // Set on every showing, so a printer appearing or disappearing switches the pages between the
    // printer's paper and the export paper.
    npvNicePreview->SetPageSize(printer ? FPrinterPage : PaperInPixels(FExportLayout, npvNicePreview->ScreenDpi()));
    const QString why = printer ? QString() : QStringLiteral("没有找到打印机!");
    for (QPushButton* button : {btnPrintNow, btnPrinter}) {
        button->setEnabled(printer);
        button->setToolTip(why);
    }
    btnPrintNow->setDefault(printer);
    btnExportPdf->setDefault(!printer);
}

// Reads the button, so the answer holds as of the last FollowPrinters, not the printers present
// now.
bool TQuillonPreviewForm::PrintingOffered() const { return btnPrintNow->isEnabled(); }

void TQuillonPreviewForm::ShowDocument(const QStringList& all, const QStringList& selected, const TEditorTabs& tabs) {
    // The page size must be settled before the lines are laid out on it.
    FollowPrinters();
    LayOut(all, selected, tabs);
}

void TQuillonPreviewForm::LayOut(const QStringList& all, const QStringList& selected, const TEditorTabs& tabs) {
    FAllLines = all;
    FSelectedLines = selected;
    FTabs = tabs;
    // Blocked so resetting the box does not fire chkSelectionOnlyClick and render a second time.
    const QSignalBlocker quiet(chkSelectionOnly);
    chkSelectionOnly->setChecked(false);
    chkSelectionOnly->setVisible(!selected.isEmpty());
    Render();
}

void TQuillonPreviewForm::Render() {
    // A ticked box with no selected lines still prints all lines.
    const bool selectionOnly = chkSelectionOnly->isChecked() && !FSelectedLines.isEmpty();
    RenderLinesToPreview(selectionOnly ? FSelectedLines : FAllLines, *npvNicePreview, FTabs);
    ShowPageInView();
}

void TQuillonPreviewForm::chkSelectionOnlyClick() {
    Render();
    npvNicePreview->GoToPage(0);
}

void TQuillonPreviewForm::ShowPageInView() {
    const int count = npvNicePreview->PageCount();
    // Page index 2 of 33 shows as "第 3 / 33 页".
    lblPage->setText(count == 0 ? QString()
                                : QStringLiteral("第 %1 / %2 页").arg(npvNicePreview->PageInView() + 1).arg(count));
}

void TQuillonPreviewForm::SelectFitWidthEntry() {
    // If the entry is not in the list, findText gives -1, the list is left with no selection and
    // drpZoomChange does nothing.
    drpZoom->setCurrentIndex(drpZoom->findText(FromUtf8(kFitWidthEntry)));
}

void TQuillonPreviewForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show by the program resets zoom and page; a show the window system reports on its own
    // (spontaneous) keeps the view as it was.
    if (!event->spontaneous()) FormShow();
}

void TQuillonPreviewForm::FormShow() {
    // The list goes back to "100%" on every showing, and the view with it, so the two always agree.
    SelectFitWidthEntry();
    // Called directly because selecting the index already current emits no change signal.
    drpZoomChange();
    npvNicePreview->GoToPage(0);
    (PrintingOffered() ? btnPrintNow : btnExportPdf)->setFocus();
}

void TQuillonPreviewForm::drpZoomChange() {
    const int index = drpZoom->currentIndex();
    if (index < 0) return;
    // The list was filled from ZoomEntries in the same order, so the index selects the matching
    // entry; an entry without a factor means fit the width.
    const TZoomEntry& entry = ZoomEntries()[static_cast<size_t>(index)];
    if (entry.Factor)
        npvNicePreview->SetZoom(*entry.Factor);
    else
        npvNicePreview->ZoomFitWidth();
    // Hand mode is set again after each zoom change.
    npvNicePreview->SetHandMode(true);
}

void TQuillonPreviewForm::btnPrintNowClick() {
    if (npvNicePreview->PageCount() == 0 || !PrintingOffered()) return;
    // A printer that failed to set up earlier is tried again before printing.
    if (!FPrinterSetUp) UseDefaultPrinter();
    PrintOn(*FPrinter);
}

void TQuillonPreviewForm::btnCloseClick() { close(); }

// The dialog works on a printer of its own: its copies, page range or output file apply to this print only, and
// only the printer chosen becomes the current one, so "立即打印" still prints all pages once. Its paper is the
// paper of later PDF files.
void TQuillonPreviewForm::btnPrinterClick() {
    if (!PrintingOffered()) return;
    if (!FPrinterSetUp) UseDefaultPrinter();
    QPrinter chosen(QPrinter::HighResolution);
    // The dialog opens on the current printer's name and paper when there is one; otherwise it
    // starts from the dialog's own choice.
    if (FPrinterSetUp) FPrinters.setUpPrinter(chosen, FPrinterName);
    if (!FPrinters.choosePrinter(this, chosen)) return;
    // Only the paper and orientation are kept; the margins stay zero so PDF pages use the whole
    // sheet.
    FExportLayout = QPageLayout(chosen.pageLayout().pageSize(), chosen.pageLayout().orientation(), QMarginsF());
    // Printing to a file in the dialog leaves the printer name empty: the current printer stays.
    if (!chosen.printerName().isEmpty() && chosen.printerName() != FPrinterName) {
        FPrinterName = chosen.printerName();
        FPrinterSetUp = FPrinters.setUpPrinter(*FPrinter, FPrinterName);
    }
    PrintOn(chosen);
}

// A painter's end reports no refusal by the scheduler: the queue is asked before the job and the job's fate after.
void TQuillonPreviewForm::PrintOn(QPrinter& printer) {
    // For a file output the name is empty, and the system seam then reports no refusal.
    const QString refusal = FPrinters.printerRefusal(printer.printerName());
    if (!refusal.isEmpty()) throw EPrintError(refusal.toStdString());
    // Print is false only when the printer could not be opened; a job the scheduler turns down
    // afterwards is caught by jobFailure.
    if (!npvNicePreview->Print(printer))
        throw EPrintError(QStringLiteral("打印机“%1”无法打印。").arg(printer.printerName()).toStdString());
    const QString failure = FPrinters.jobFailure(printer);
    if (!failure.isEmpty()) throw EPrintError(failure.toStdString());
}

void TQuillonPreviewForm::btnExportPdfClick() { ExportPdf(); }

void TQuillonPreviewForm::ExportDocument(const QStringList& lines, const TEditorTabs& tabs) {
    // The preview's page size is saved and restored around the layout, so later showings still
    // start from the printer page; the pages just laid out keep the size they were laid out at.
    const QSize printerPage = npvNicePreview->PageSize();
    // Without a printer the pages are laid out on the export paper itself.
    if (!FPrinterSetUp) npvNicePreview->SetPageSize(PaperInPixels(FExportLayout, npvNicePreview->ScreenDpi()));
    // No selection is passed, so the selection box is hidden and all lines are laid out.
    LayOut(lines, {}, tabs);
    npvNicePreview->SetPageSize(printerPage);
    ExportPdf();
}

void TQuillonPreviewForm::ExportPdf() {
    // Nothing is offered when there are no pages.
    if (npvNicePreview->PageCount() == 0) return;
    TFileExport how;
    how.DialogTitle = QStringLiteral("导出PDF");
    how.Filter = QStringLiteral("PDF 文件 ( *.pdf );;所有文件 ( *.* )");
    how.Suffix = QStringLiteral("pdf");
    how.Title = QStringLiteral("Numlet");
    how.ReplaceText = QStringLiteral("文件 %1 已经存在,确定要替换吗?");
    // The bytes do not depend on the chosen file name; the whole PDF is built in memory first.
    ExportToChosenFile(FDialogs, this, how, [this](const QString&) { return PdfBytes(); });
}

// The pages as a PDF document in memory, each scaled uniformly onto the export paper.
QByteArray TQuillonPreviewForm::PdfBytes() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        // At 1200 dpi and with zero margins, the printable area of A4 is about 9920 by 14030
        // device pixels, onto which each page is scaled uniformly.
        pdf.setResolution(1200);
        pdf.setTitle(npvNicePreview->Title);
        pdf.setCreator(QStringLiteral("Numlet"));
        pdf.setPageLayout(FExportLayout);
        QPainter painter(&pdf);
        const QRectF printable = pdf.pageLayout().paintRectPixels(pdf.resolution());
        // ExportPdf has already checked that there is at least one page, so the last index is
        // never -1.
        npvNicePreview->DrawPages(painter, pdf, printable, 0, npvNicePreview->PageCount() - 1);
    }
    return bytes;
}
