// The print command and the preview window: refusals, page layout in the preview, zoom list, keyboard, printing
// to a PDF "printer", the printer dialog and the PDF export.
#include "tests/full/MainWindowFixture.h"

#include "full/DocumentEdit.h"
#include "full/NicePreview.h"
#include "full/QuillonPreviewUnit.h"
#include "full/core/PageLayout.h"
#include "tests/support/FixedPrinters.h"
#include "tests/support/ScratchMount.h"

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>

#include <functional>

namespace {

// Counts the page objects in the raw PDF bytes. The lookahead "(?!s)" skips the "/Type /Pages"
// tree node, so only the leaves are counted. The bytes are read as Latin-1, which maps each byte
// to one character. A file that cannot be opened gives -1, so it never equals a real page count,
// even zero.
int PdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    return static_cast<int>(QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page(?!s)")));
}

// What a poppler tool prints for a file ("pdftotext", {"-bbox"}); the output goes to standard output.
QString PopplerOutput(const QString& tool, const QStringList& arguments, const QString& path) {
    QProcess run;
    QStringList all = arguments + QStringList{path};
    // pdftotext takes its output file as the argument after the input, and "-" sends it to
    // standard output. pdfinfo and pdffonts print to standard output without one.
    if (tool == QStringLiteral("pdftotext")) all << QStringLiteral("-");
    run.start(tool, all);
    // A tool that does not finish within 30 seconds gives an empty string, so every contains()
    // check on it fails rather than passing by chance.
    if (!run.waitForFinished(30000)) return {};
    return QString::fromUtf8(run.readAllStandardOutput());
}

// Width over height of the first word `word` that pdftotext -bbox finds; 0 when there is none.
double WordAspect(const QString& pdf, const QString& word) {
    const QString boxes = PopplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox")}, pdf);
    // Matches one <word> element of the -bbox output. Captures 1 to 4 are xMin, yMin, xMax, yMax.
    // The word is escaped, so characters such as "+" or "." in it match literally.
    const QRegularExpression box(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">%1</word>)re")
            .arg(QRegularExpression::escape(word)));
    const QRegularExpressionMatch found = box.match(boxes);
    if (!found.hasMatch()) return 0;
    // Example: xMin 72, xMax 100, yMin 80, yMax 90 give a width of 28, a height of 10 and an
    // aspect of 2.8.
    const double width = found.captured(3).toDouble() - found.captured(1).toDouble();
    const double height = found.captured(4).toDouble() - found.captured(2).toDouble();
    // A zero or negative height gives 0 instead of dividing by it, the same as the not-found case
    // that callers reject with "> 0".
    return height > 0 ? width / height : 0;
}

QStringList Numbered(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i) lines << QStringLiteral("第%1行 +%1 '配件").arg(i);
    return lines;
}

// A main window with a preview window on a printer double whose pages go to a PDF file.
struct TPrintFixture {
    // Members are built in the order declared: main comes first because the printers' constructor
    // already calls main.PathOf. They are destroyed in reverse, so the preview, which is handed
    // the printers and main.dialogs, goes before both.
    TMainWindowFixture main;
    TFixedPrinters printers;
    std::unique_ptr<TQuillonPreviewForm> preview;

    // An empty list is the "no printer" case that several tests build. The printed PDF lies in the
    // fixture's own folder, as the other PathOf files do.
    explicit TPrintFixture(QStringList printerNames = {QStringLiteral("PDF")})
        : printers(std::move(printerNames), main.PathOf(QStringLiteral("printed.pdf"))) {
        // Open runs before the preview is made, because the preview is parented to main.window.
        // SetPreviewWindow makes mmiPrint show this preview rather than another.
        main.Open();
        preview = std::make_unique<TQuillonPreviewForm>(printers, main.dialogs, main.window.get());
        main.window->SetPreviewWindow(preview.get());
    }

    numlet::TfrmMain& Window() { return *main.window; }
    TNicePreview& Preview() { return *npvNicePreview(*preview); }
    QString PrintedPdf() const { return printers.pdfPath; }

    // Runs the print command; `inside` runs while the modal preview is open, which then closes (if still open).
    void Print(const std::function<void()>& inside = {}) {
        // The call is queued before the trigger because the print command shows the preview
        // modally and does not return until it closes. The zero-delay timer therefore fires inside
        // that modal loop, while the preview is up. Tying it to the preview drops it if the
        // preview is destroyed first.
        QTimer::singleShot(0, preview.get(), [this, inside] {
            if (inside) inside();
            // Escape is sent only when the step left the preview open; a step may have closed it
            // already, or the command may have refused to show it at all.
            if (preview->isVisible()) QTest::keyClick(preview.get(), Qt::Key_Escape);
        });
        Window().Command("mmiPrint")->trigger();
    }
};

}  // namespace

class TPrintWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every slot, so the TSystemPrinters built in noSystemPrinterStillPreviews
    // and systemPrinterWithoutSchedulerIsRefused meet this socket path with nothing behind it.
    void initTestCase() {
        // No system scheduler may answer: Qt then finds no printer, quickly.
        qputenv("CUPS_SERVER", "/nonexistent/numlet-test/cups.sock");
    }

    void previewWindowAsCreated() {
        // No printer names, so the state checked here is the one a preview has before any printer
        // was ever found.
        TPrintFixture f(QStringList{});
        TQuillonPreviewForm& p = *f.preview;
        QCOMPARE(p.windowTitle(), QStringLiteral("打印预览"));
        QCOMPARE(p.size(), QSize(696, 480));
        QCOMPARE(pnlTools(p)->height(), 39);
        QCOMPARE(lblZoom(p)->text(), QStringLiteral("缩放"));
        QStringList entries;
        for (int i = 0; i < drpZoom(p)->count(); ++i) entries << drpZoom(p)->itemText(i);
        // Ten entries, and the check below allows ten visible items, so the whole list opens
        // without a scroll bar.
        QCOMPARE(entries, (QStringList{"15%", "30%", "50%", "75%", "100%", "125%", "150%", "200%", "300%", "400%"}));
        QCOMPARE(drpZoom(p)->maxVisibleItems(), 10);
        QCOMPARE(drpZoom(p)->currentText(), QStringLiteral("100%"));
        QCOMPARE(btnPrintNow(p)->text(), QStringLiteral("立即打印"));
        QCOMPARE(btnClose(p)->text(), QStringLiteral("关闭"));
        QCOMPARE(btnPrinter(p)->text(), QStringLiteral("打印机…"));
        QCOMPARE(btnExportPdf(p)->text(), QStringLiteral("导出PDF…"));
        // From left to right: the label, the list, then the two buttons.
        QLayout* row = pnlTools(p)->layout();
        // indexOf gives each widget's slot in the row's layout, so the comparisons check the order
        // left to right. The printer and export buttons are not placed by these checks.
        QVERIFY(row->indexOf(lblZoom(p)) < row->indexOf(drpZoom(p)));
        QVERIFY(row->indexOf(drpZoom(p)) < row->indexOf(btnPrintNow(p)));
        QVERIFY(row->indexOf(btnPrintNow(p)) < row->indexOf(btnClose(p)));
        const TNicePreview& npv = f.Preview();
        QCOMPARE(npv.Title, QStringLiteral("Printing ..."));
        QCOMPARE(QList<int>({npv.MarginLeft, npv.MarginTop, npv.MarginRight, npv.MarginBottom}),
                 QList<int>({96, 96, 96, 96}));
        QVERIFY(npv.HandMode());
        QVERIFY(npv.FitsWidth());
        // Nothing has been rendered yet; pages appear only through RenderLinesToPreview or the
        // print command.
        QCOMPARE(npv.PageCount(), 0);
        QCOMPARE(npv.PageSize(), QSize(816, 1056));  // no printer to ask
        QVERIFY(!p.isVisible());
    }

    void pageSizeIsThePrintersPaper() {
        TPrintFixture f;  // the double's printer holds A4, 595 by 842 points for Qt
        // Traced: 595 × 96 / 72 ≈ 793.3 and 842 × 96 / 72 ≈ 1122.7, which give 793 by 1123 once
        // rounded. The A4 from inches in the later table (794 by 1122) differs by a pixel each
        // way.
        QCOMPARE(f.Preview().PageSize(), QSize(793, 1123));
    }

    void refusals_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("printers");
        QTest::addColumn<QString>("message");
        // All three rows expect this one text, so a document of spaces, tabs and line breaks only
        // counts as empty.
        const QString empty = QStringLiteral("表达式编辑器内容为空，不能打印!");
        QTest::newRow("empty document") << QString() << QStringList{"PDF"} << empty;
        QTest::newRow("spaces and line breaks only")
            << QStringLiteral("   \n \t \n\n  ") << QStringList{"PDF"} << empty;
        // With no printer and an empty document the empty-document warning still comes, not
        // "没有找到打印机!", so emptiness is checked first.
        QTest::newRow("empty document, no printer") << QString() << QStringList{} << empty;
    }

    void refusals() {
        QFETCH(QString, text);
        QFETCH(QStringList, printers);
        QFETCH(QString, message);
        TPrintFixture f(printers);
        // Pages rendered before the command let the test see that a refused print leaves the
        // preview's old pages in place.
        RenderLinesToPreview({QStringLiteral("earlier pages")}, f.Preview());
        retText(f.Window())->setPlainText(text);
        bool shown = false;
        // shown turns true only if the preview is visible when the queued step runs. A refusal
        // must not open it.
        f.Print([&] { shown = f.preview->isVisible(); });
        QVERIFY(!shown);
        QCOMPARE(f.main.dialogs.messages(), QStringList{message});
        // asked[0] is the one message box raised, so its title and icon are those of the refusal.
        QCOMPARE(f.main.dialogs.asked[0].title, QStringLiteral("Numlet"));
        QCOMPARE(f.main.dialogs.asked[0].icon, QMessageBox::Warning);
        QCOMPARE(f.Preview().PageCount(), 1);  // the earlier pages stay
        QCOMPARE(f.Preview().Page(0).Texts[0].Text, QStringLiteral("earlier pages"));
    }

    // Without a printer the message comes first, and then the preview anyway: its pages on the export paper,
    // printing off, "导出PDF…" the default button with the focus. The paper is A4, or the one the print dialog
    // chose last; a printer that comes back brings printing and its own paper back.
    void withoutPrinterThePreviewOffersTheExport_data() {
        QTest::addColumn<bool>("letterChosenBefore");
        QTest::addColumn<QSize>("pageSize");
        // A4 in inches at 96 dots per inch; the double's printer gives its A4 from points (793 by 1123).
        QTest::newRow("no printer at all: A4") << false << QSize(794, 1122);
        // Letter is 8.5 by 11 inches: 8.5 × 96 = 816 and 11 × 96 = 1056.
        QTest::newRow("printer gone after Letter was chosen: Letter") << true << QSize(816, 1056);
    }

    void withoutPrinterThePreviewOffersTheExport() {
        QFETCH(bool, letterChosenBefore);
        QFETCH(QSize, pageSize);
        // The Letter row starts with a printer so that its print dialog can be answered once, and
        // only then loses it.
        TPrintFixture f(letterChosenBefore ? QStringList{QStringLiteral("PDF")} : QStringList{});
        retText(f.Window())->setPlainText(Numbered(3).join(QLatin1Char('\n')));
        if (letterChosenBefore) {
            f.printers.dialogAnswer = true;
            // The double's dialog is confirmed and turns the paper to Letter. The preview must
            // remember that paper after the printer is gone.
            f.printers.dialogChoice = [](QPrinter& printer) { printer.setPageSize(QPageSize(QPageSize::Letter)); };
            f.Print([&] { QTest::mouseClick(btnPrinter(*f.preview), Qt::LeftButton); });
            // The PDF from that first print is deleted, so the later !exists check sees only what
            // the printerless round wrote. Clearing the names makes the next print find no
            // printer.
            QFile::remove(f.PrintedPdf());
            f.printers.names.clear();
        }
        // Each flag starts at the opposite of the value expected, so a step that never ran fails
        // the checks below instead of passing.
        bool shown = false, printNow = true, printer = true, exportOn = false, exportDefault = false;
        QWidget* focused = nullptr;
        QSize page;
        int pages = 0;
        f.Print([&] {
            shown = f.preview->isVisible();
            printNow = btnPrintNow(*f.preview)->isEnabled();
            printer = btnPrinter(*f.preview)->isEnabled();
            exportOn = btnExportPdf(*f.preview)->isEnabled();
            exportDefault = btnExportPdf(*f.preview)->isDefault() && !btnPrintNow(*f.preview)->isDefault();
            focused = f.preview->focusWidget();
            page = f.Preview().PageSize();
            pages = f.Preview().PageCount();
            // Neither the button's slot nor Enter prints.
            f.preview->btnPrintNowClick();
            f.preview->btnPrinterClick();
        });
        QCOMPARE(f.main.dialogs.messages(), QStringList{QStringLiteral("没有找到打印机!")});
        QCOMPARE(f.main.dialogs.asked[0].icon, QMessageBox::Warning);
        QVERIFY(shown);
        QVERIFY(!printNow);
        QVERIFY(!printer);
        QVERIFY(!f.preview->PrintingOffered());
        QVERIFY(exportOn);
        QVERIFY(exportDefault);
        QCOMPARE(focused, static_cast<QWidget*>(btnExportPdf(*f.preview)));
        QCOMPARE(page, pageSize);
        QCOMPARE(pages, 1);
        // Texts[2] is the third and last line, so all three lines sit on the single page.
        QCOMPARE(f.Preview().Page(0).Texts[2].Text, Numbered(3)[2]);
        QVERIFY(!QFile::exists(f.PrintedPdf()));
        // Only the Letter round opened the print dialog, and only once: the printerless round
        // never asked it.
        QCOMPARE(f.printers.dialogsAsked, letterChosenBefore ? 1 : 0);

        // A printer again: printing is back, on that printer's paper (the double's A4).
        f.printers.names = QStringList{QStringLiteral("PDF")};
        // Clearing the record makes the empty() check below mean that this round raised no message
        // at all.
        f.main.dialogs.asked.clear();
        f.Print([&] {
            printNow = btnPrintNow(*f.preview)->isEnabled();
            printer = btnPrinter(*f.preview)->isEnabled();
            focused = f.preview->focusWidget();
            page = f.Preview().PageSize();
        });
        QVERIFY(f.main.dialogs.asked.empty());
        QVERIFY(printNow);
        QVERIFY(printer);
        QCOMPARE(focused, static_cast<QWidget*>(btnPrintNow(*f.preview)));
        // The printer's own A4 from points (793 by 1123) replaces the export paper as soon as a
        // printer is back.
        QCOMPARE(page, QSize(793, 1123));
    }

    // The real printer list under a scheduler that is not there: the message, then the preview without printing.
    void noSystemPrinterStillPreviews() {
        TMainWindowFixture main;
        numlet::TfrmMain& w = main.Open();
        TSystemPrinters printers;
        // Holds only because initTestCase pointed CUPS_SERVER at a socket that does not exist.
        QVERIFY(printers.printerNames().isEmpty());
        TQuillonPreviewForm preview(printers, main.dialogs, &w);
        // Before any print the page is 816 by 1056, as in previewWindowAsCreated. After the
        // printerless print it becomes the export A4 of 794 by 1122.
        QCOMPARE(npvNicePreview(preview)->PageSize(), QSize(816, 1056));
        w.SetPreviewWindow(&preview);
        retText(w)->setPlainText(QStringLiteral("1+2"));
        bool printing = true;
        QTimer::singleShot(0, &preview, [&] {
            printing = btnPrintNow(preview)->isEnabled() || btnPrinter(preview)->isEnabled();
            preview.close();
        });
        w.Command("mmiPrint")->trigger();
        QCOMPARE(main.dialogs.messages(), QStringList{QStringLiteral("没有找到打印机!")});
        QVERIFY(!printing);
        QCOMPARE(npvNicePreview(preview)->PageCount(), 1);
        QCOMPARE(npvNicePreview(preview)->PageSize(), QSize(794, 1122));  // A4
    }

    void pagesHoldTheLines() {
        TPrintFixture f;
        TNicePreview& npv = f.Preview();
        RenderLinesToPreview(Numbered(400), npv);
        const TPreviewPage& first = npv.Page(0);
        QFont font(PrintFontFamily());
        font.setPointSizeF(8);
        // The sample "9大Ag" mixes a digit, a CJK character, an ascender and a descender, so its
        // height covers every kind of glyph a line may hold. The test recomputes the height with
        // the same helpers the preview uses.
        const int lineHeight =
            PrintLineHeight(QFontMetrics(font, &npv).size(Qt::TextSingleLine, QStringLiteral("9大Ag")).height());
        QVERIFY(lineHeight > 8);
        // Lines per page come from the page height less the two 96-pixel margins, divided up by
        // the line height.
        const int perPage = LinesPerPage(npv.PageSize().height(), {96, 96, 96, 96}, lineHeight);
        QCOMPARE(static_cast<int>(first.Texts.size()), perPage);
        QCOMPARE(first.Size, npv.PageSize());
        for (size_t i = 0; i < first.Texts.size(); ++i) {
            // Lines stack down from the top-left margin. With a line height of 14, the third line
            // (i = 2) stands at (96, 124).
            QCOMPARE(first.Texts[i].At, QPoint(96, 96 + static_cast<int>(i) * lineHeight));
            QCOMPARE(first.Texts[i].Family, PrintFontFamily());
            QCOMPARE(first.Texts[i].PointSize, 8.0);
        }

        struct Row {
            int lines;
            int pages;
        };
        // Rows at each boundary: exactly one full page, one line over, exactly three pages, one
        // line over that. The page count must step up only when a line is left over.
        for (const Row& row : {Row{perPage, 1}, Row{perPage + 1, 2}, Row{3 * perPage, 3}, Row{3 * perPage + 1, 4}}) {
            RenderLinesToPreview(Numbered(row.lines), npv);
            QCOMPARE(npv.PageCount(), row.pages);
            const TPreviewPage& last = npv.Page(row.pages - 1);
            // Each last page starts again at the top margin and ends with the document's final
            // line, so no line is lost or repeated at a break.
            QCOMPARE(last.Texts.front().At, QPoint(96, 96));
            QCOMPARE(last.Texts.back().Text, Numbered(row.lines).last());
        }

        // Eighty repeats make a line much wider than the page. It must stay one text, neither
        // wrapped nor cut.
        const QString wide = QStringLiteral("+1090 '主板").repeated(80);
        RenderLinesToPreview({QStringLiteral("1"), QString(), wide, QStringLiteral("2")}, npv);
        QCOMPARE(npv.PageCount(), 1);
        const auto& texts = npv.Page(0).Texts;
        QCOMPARE(static_cast<int>(texts.size()), 4);
        QCOMPARE(texts[1].Text, QString());
        QCOMPARE(texts[2].Text, wide);
        // The empty second line keeps its slot, so "2", the fourth line, is three line heights
        // below the first.
        QCOMPARE(texts[3].At.y(), 96 + 3 * lineHeight);

        // An empty list clears the pages to none instead of keeping the last render.
        RenderLinesToPreview({}, npv);
        QCOMPARE(npv.PageCount(), 0);
    }

    void zoomEntries() {
        TPrintFixture f;
        TQuillonPreviewForm& p = *f.preview;
        RenderLinesToPreview(Numbered(3), f.Preview());
        p.show();
        // ZoomEntries is read in the same order as the list's items. An entry without Factor is
        // the one that fits the width.
        const auto entries = ZoomEntries();
        for (int i = 0; i < drpZoom(p)->count(); ++i) {
            drpZoom(p)->setCurrentIndex(i);
            const TZoomEntry& entry = entries[static_cast<size_t>(i)];
            // Each fixed factor turns fit-width off and sets exactly that zoom.
            if (entry.Factor) {
                QVERIFY2(!f.Preview().FitsWidth(), qPrintable(drpZoom(p)->itemText(i)));
                QCOMPARE(f.Preview().Zoom(), *entry.Factor);
            } else {
                QVERIFY(f.Preview().FitsWidth());
                const double fit = f.Preview().Zoom();
                // The fitted zoom makes the page 32 pixels narrower than the viewport, to within a
                // pixel. With a viewport 680 wide and a page 793 wide, that is 648 / 793 ≈ 0.817.
                QVERIFY(qAbs(fit * f.Preview().PageSize().width() - (f.Preview().viewport()->width() - 32)) < 1);
            }
            // Choosing a zoom never leaves hand mode.
            QVERIFY(f.Preview().HandMode());
        }
        // The loop left the last entry chosen, the 4.0 one. Values beyond the list's ends, such as
        // 5 and 0.1, change nothing.
        f.Preview().SetZoom(5);  // refused: the view stays
        QCOMPARE(f.Preview().Zoom(), 4.0);
        f.Preview().SetZoom(0.1);
        QCOMPARE(f.Preview().Zoom(), 4.0);
        p.hide();
    }

    // Hand mode: dragging the page upwards and to the left scrolls the view down and to the right.
    void draggingPans() {
        TPrintFixture f;
        // Two hundred lines at 400% make the page far larger than the viewport, so both scroll
        // bars have room for the moves below.
        RenderLinesToPreview(Numbered(200), f.Preview());
        f.preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.preview.get()));
        drpZoom(*f.preview)->setCurrentIndex(drpZoom(*f.preview)->findText(QStringLiteral("400%")));
        QWidget* surface = f.Preview().viewport();
        const int startX = f.Preview().horizontalScrollBar()->value();
        const int startY = f.Preview().verticalScrollBar()->value();
        const QPoint from(300, 300);
        const QPoint to(200, 150);
        // Events go straight to the viewport, synchronously. Every press and move holds the left
        // button, and the release has none held.
        auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, surface->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(surface, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // A move halfway along makes the drag arrive in two steps, so the scrolling must add up
        // each step's change, not just the last one.
        send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        // The drag goes from (300, 300) to (200, 150), moving the page by (-100, -150), so the
        // view scrolls by +100 and +150.
        QCOMPARE(f.Preview().horizontalScrollBar()->value(), startX + 100);
        QCOMPARE(f.Preview().verticalScrollBar()->value(), startY + 150);
        f.preview->hide();
    }

    void previewOpensAtHundredPercentWithPrintNowFocused() {
        TPrintFixture f;
        retText(f.Window())->setPlainText(QStringLiteral("1390 'CPU\n+1090 '主板"));
        QString listShown;
        bool fits = false;
        QWidget* focused = nullptr;
        bool modal = false;
        f.Print([&] {
            modal = f.preview->isModal();
            focused = f.preview->focusWidget();
            // Choosing 200% in the first opening lets the second opening show whether the zoom
            // carries over. It must not.
            drpZoom(*f.preview)->setCurrentIndex(drpZoom(*f.preview)->findText(QStringLiteral("200%")));
        });
        QVERIFY(modal);
        // Printing is the default action: the preview opens with 立即打印 holding the focus.
        QCOMPARE(focused, static_cast<QWidget*>(btnPrintNow(*f.preview)));
        QVERIFY(!f.preview->isVisible());  // Escape closed it
        QCOMPARE(f.Preview().PageCount(), 1);
        QCOMPARE(f.Preview().Page(0).Texts[1].Text, QStringLiteral("+1090 '主板"));

        f.Print([&] {
            listShown = drpZoom(*f.preview)->currentText();
            fits = f.Preview().FitsWidth();
        });
        // On reopening, the list reads 100% while the view fits the width, as in a newly made
        // preview.
        QCOMPARE(listShown, QStringLiteral("100%"));
        QVERIFY(fits);
        QVERIFY(f.main.dialogs.asked.empty());
    }

    void enterPrintsAndThePreviewStays() {
        TPrintFixture f;
        QStringList lines = Numbered(200);
        // An empty first line takes a line's place, so 200 lines still fill at least two pages.
        lines[0] = QString();  // an empty first line is printed as one
        retText(f.Window())->setPlainText(lines.join(QLatin1Char('\n')));
        int pages = 0;
        bool stillOpen = false;
        f.Print([&] {
            pages = f.Preview().PageCount();
            // Return goes to the widget with the focus, which is 立即打印 on opening. It prints
            // without closing the preview.
            QTest::keyClick(f.preview->focusWidget(), Qt::Key_Return);
            stillOpen = f.preview->isVisible();
        });
        QVERIFY(pages >= 2);
        QVERIFY(stillOpen);
        // The printed PDF has one page for each preview page.
        QCOMPARE(PdfPageCount(f.PrintedPdf()), pages);
    }

    void printNowWithoutPagesDoesNothing() {
        // Nothing is rendered, so the preview has no pages.
        TPrintFixture f;
        f.preview->show();
        QTest::mouseClick(btnPrintNow(*f.preview), Qt::LeftButton);
        QVERIFY(!QFile::exists(f.PrintedPdf()));
        QTest::mouseClick(btnExportPdf(*f.preview), Qt::LeftButton);
        // With no pages the export does nothing: no save dialog is asked and no message is shown.
        QVERIFY(f.main.dialogs.asked.empty());
        QTest::mouseClick(btnClose(*f.preview), Qt::LeftButton);
        QVERIFY(!f.preview->isVisible());
    }

    void printerDialogPrintsOnlyWhenConfirmed() {
        TPrintFixture f;
        RenderLinesToPreview(Numbered(200), f.Preview());
        const int pages = f.Preview().PageCount();
        QVERIFY(pages >= 3);
        f.preview->show();
        // dialogAnswer is not yet set to true, so the dialog is asked once and declined, and
        // nothing is printed.
        QTest::mouseClick(btnPrinter(*f.preview), Qt::LeftButton);
        QCOMPARE(f.printers.dialogsAsked, 1);
        QVERIFY(!QFile::exists(f.PrintedPdf()));

        // A page range chosen in the dialog holds for that print only; "立即打印" then prints all pages.
        f.printers.dialogAnswer = true;
        f.printers.dialogChoice = [](QPrinter& printer) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(2, 3);
        };
        QTest::mouseClick(btnPrinter(*f.preview), Qt::LeftButton);
        // The range from page 2 to page 3 gives a PDF of two pages.
        QCOMPARE(PdfPageCount(f.PrintedPdf()), 2);
        QTest::mouseClick(btnPrintNow(*f.preview), Qt::LeftButton);
        // 立即打印 after that prints all pages again: the range did not carry over.
        QCOMPARE(PdfPageCount(f.PrintedPdf()), pages);
        f.preview->hide();
    }

    void exportPdf() {
        TPrintFixture f;
        RenderLinesToPreview(Numbered(200), f.Preview());
        const int pages = f.Preview().PageCount();
        f.preview->show();
        const QString target = f.main.PathOf(QStringLiteral("document.pdf"));
        // fileAnswers is the path the save dialog answers with, and buttonAnswers the reply to a
        // question. Each answer is used once, in the order queued.
        f.main.dialogs.fileAnswers.push_back(target);
        QTest::mouseClick(btnExportPdf(*f.preview), Qt::LeftButton);
        QCOMPARE(PdfPageCount(target), pages);
        QCOMPARE(f.main.dialogs.asked.size(), size_t(1));
        QCOMPARE(f.main.dialogs.asked[0].kind, QStringLiteral("save"));
        QCOMPARE(f.main.dialogs.asked[0].defaultSuffix, QStringLiteral("pdf"));

        // An existing file is replaced only after a yes.
        RenderLinesToPreview(Numbered(1), f.Preview());
        f.main.dialogs.fileAnswers.push_back(target);
        f.main.dialogs.buttonAnswers.push_back(QMessageBox::No);
        QTest::mouseClick(btnExportPdf(*f.preview), Qt::LeftButton);
        // After No the file keeps all of its earlier pages.
        QCOMPARE(PdfPageCount(target), pages);
        f.main.dialogs.fileAnswers.push_back(target);
        f.main.dialogs.buttonAnswers.push_back(QMessageBox::Yes);
        QTest::mouseClick(btnExportPdf(*f.preview), Qt::LeftButton);
        QCOMPARE(PdfPageCount(target), 1);
        // Three exports so far raised two questions, one per replace. messages() lists these and
        // not the save dialogs, so the second question is at index 1.
        QCOMPARE(f.main.dialogs.messages().size(), 2);
        QCOMPARE(f.main.dialogs.messages()[1], QStringLiteral("文件 %1 已经存在,确定要替换吗?").arg(target));

        // A folder that does not exist: a warning, and no file anywhere.
        const QString nowhere = f.main.PathOf(QStringLiteral("missing/document.pdf"));
        f.main.dialogs.fileAnswers.push_back(nowhere);
        QTest::mouseClick(btnExportPdf(*f.preview), Qt::LeftButton);
        QVERIFY(f.main.dialogs.messages().last().startsWith(QStringLiteral("无法创建文件“%1”：").arg(nowhere)));
        QCOMPARE(f.main.dialogs.asked.back().icon, QMessageBox::Warning);
        QVERIFY(!QFile::exists(nowhere));
        // After the failed export the folder holds only document.pdf: no file from any export is
        // left beside it.
        QCOMPARE(QDir(f.main.folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
                 (QStringList{"document.pdf"}));
        f.preview->hide();
    }

    // A queue that refuses the job, or a job the scheduler did not take: the general error report names the
    // printer, and the preview stays open.
    void failedPrintIsReported_data() {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("failure");
        // Only one of the two columns is set in each row. refusal comes from the queue before any
        // job, and failure from a job the scheduler did not take.
        QTest::newRow("queue refuses jobs") << QStringLiteral("打印机“PDF”不接受打印任务。") << QString();
        QTest::newRow("queue gone") << QStringLiteral("打印机“PDF”不存在。") << QString();
        QTest::newRow("job not taken") << QString() << QStringLiteral("打印机“PDF”无法连接打印服务。");
    }

    void failedPrintIsReported() {
        QFETCH(QString, refusal);
        QFETCH(QString, failure);
        TPrintFixture f;
        f.printers.refusal = refusal;
        f.printers.failure = failure;
        retText(f.Window())->setPlainText(Numbered(5).join(QLatin1Char('\n')));
        bool stillOpen = false;
        f.Print([&] {
            QTest::mouseClick(btnPrintNow(*f.preview), Qt::LeftButton);
            stillOpen = f.preview->isVisible();
        });
        QVERIFY(stillOpen);
        // The concatenation equals whichever text is set, since the other is empty.
        QCOMPARE(f.main.dialogs.messages(), QStringList{refusal + failure});
        QCOMPARE(f.main.dialogs.asked[0].icon, QMessageBox::Critical);
        QCOMPARE(f.main.dialogs.asked[0].title, QStringLiteral("Numlet"));
        // A refused queue gets no job at all.
        QCOMPARE(QFile::exists(f.PrintedPdf()), refusal.isEmpty());
    }

    // The real seam asks the scheduler: with none to answer, the printer is named with the reason.
    void systemPrinterWithoutSchedulerIsRefused() {
        TSystemPrinters printers;
        // With the socket from initTestCase nothing answers, so the reason is the no-service one.
        const QString refusal = printers.printerRefusal(QStringLiteral("NumletGone"));
        QCOMPARE(refusal, QStringLiteral("打印机“NumletGone”无法连接打印服务。"));
        QVERIFY(printers.printerRefusal(QString()).isEmpty());  // a file has no queue to ask
    }

    // Landscape paper from the print dialog: the pages are scaled alike in both directions, so letters keep their
    // shape (they were twice as wide as high when stretched).
    void landscapeKeepsTheLettersShape() {
        TPrintFixture f;
        RenderLinesToPreview({QStringLiteral("MMMM 1390"), QStringLiteral("+1090 '主板")}, f.Preview());
        f.preview->show();
        // A first print on upright paper gives the reference shape of "MMMM".
        QTest::mouseClick(btnPrintNow(*f.preview), Qt::LeftButton);
        const double upright = WordAspect(f.PrintedPdf(), QStringLiteral("MMMM"));
        QVERIFY(upright > 0);
        f.printers.dialogAnswer = true;
        f.printers.dialogChoice = [](QPrinter& printer) { printer.setPageOrientation(QPageLayout::Landscape); };
        QTest::mouseClick(btnPrinter(*f.preview), Qt::LeftButton);
        // "842" in pdfinfo's output is the A4 long side in points, which a landscape page has as
        // its width.
        QVERIFY(PopplerOutput(QStringLiteral("pdfinfo"), {}, f.PrintedPdf()).contains(QStringLiteral("842")));
        const double landscape = WordAspect(f.PrintedPdf(), QStringLiteral("MMMM"));
        // The word's width over height must stay within 3% of the upright one, so the page was
        // scaled alike in both directions.
        QVERIFY2(qAbs(landscape / upright - 1) < 0.03, qPrintable(QStringLiteral("%1 %2").arg(upright).arg(landscape)));
        // The PDF export takes the paper of that dialog.
        QCOMPARE(f.preview->ExportPageLayout().orientation(), QPageLayout::Landscape);
        f.preview->hide();
    }

    // Tabs move on to the next tab stop: columns after tabs line up whatever stands before them.
    void tabsReachTheEditorsTabStops() {
        TPrintFixture f;
        // A tab stop of 80 over a character width of 10 gives eight columns, as the comment says.
        const TEditorTabs tabs{80, 10};  // 8 columns
        RenderLinesToPreview({QStringLiteral("1\t+2\t'a"), QStringLiteral("1390\t+1090\t'主板"), QStringLiteral("\tx")},
                             f.Preview(), tabs);
        const auto& texts = f.Preview().Page(0).Texts;
        // Each line splits at its tabs into 3, 3 and 1 texts. The third line's leading tab gives
        // no empty text, only an offset for "x".
        QCOMPARE(static_cast<int>(texts.size()), 7);
        QFont font(PrintFontFamily());
        font.setPointSizeF(8);
        // One stop is eight widths of "0", rounded. With an advance of 5.5 pixels it is 44.
        const int stop = qRound(8 * QFontMetricsF(font, &f.Preview()).horizontalAdvance(QLatin1Char('0')));
        QCOMPARE(texts[0].At.x(), 96);
        QCOMPARE(texts[1].Text, QStringLiteral("+2"));
        QCOMPARE(texts[1].At.x(), 96 + stop);
        QCOMPARE(texts[2].At.x(), 96 + 2 * stop);
        QCOMPARE(texts[4].Text, QStringLiteral("+1090"));
        // "1" and "1390" both end before the first stop, so "+2" and "+1090" both start there,
        // whatever stands before them.
        QCOMPARE(texts[4].At.x(), 96 + stop);
        QCOMPARE(texts[5].At.x(), 96 + 2 * stop);
        QCOMPARE(texts[6].Text, QStringLiteral("x"));
        QCOMPARE(texts[6].At.x(), 96 + stop);

        // In the exported PDF the tab is a gap, never a lone space or a tab character.
        f.preview->show();
        const QString target = f.main.PathOf(QStringLiteral("tabs.pdf"));
        f.main.dialogs.fileAnswers.push_back(target);
        QTest::mouseClick(btnExportPdf(*f.preview), Qt::LeftButton);
        const QString text = PopplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout")}, target);
        // pdftotext -layout renders a wide gap as a run of spaces, so at least three spaces
        // between the columns show a real gap.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("1390 {3,}\\+1090 {3,}'主板"))), qPrintable(text));
        QVERIFY(!text.contains(QLatin1Char('\t')));
        f.preview->hide();
    }

    void pageNumbersAndPageKeys() {
        TPrintFixture f;
        retText(f.Window())->setPlainText(Numbered(300).join(QLatin1Char('\n')));
        QStringList shown;
        int pages = 0;
        f.Print([&] {
            pages = f.Preview().PageCount();
            // The preview is activated so that the key clicks below reach its focused widget.
            f.preview->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f.preview.get()));
            QWidget* focus = f.preview->focusWidget();
            shown << lblPage(*f.preview)->text();
            // From page 1: End goes to the last page, PageUp to the one before it, Home to 1, and
            // the two PageDowns to 2 and then 3.
            for (Qt::Key key : {Qt::Key_End, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_PageDown}) {
                QTest::keyClick(focus, key);
                shown << lblPage(*f.preview)->text();
            }
            drpZoom(*f.preview)->setFocus();  // the zoom list does not swallow the page keys
            QTest::keyClick(drpZoom(*f.preview), Qt::Key_End);
            // End on the zoom list still goes to the last page, and the list stays at 100% instead
            // of jumping to its last entry.
            shown << lblPage(*f.preview)->text() + drpZoom(*f.preview)->currentText();
        });
        QVERIFY(pages >= 4);
        const auto page = [pages](int n) { return QStringLiteral("第 %1 / %2 页").arg(n).arg(pages); };
        QCOMPARE(shown, (QStringList{page(1), page(pages), page(pages - 1), page(1), page(2), page(3),
                                     page(pages) + QStringLiteral("100%")}));
    }

    void selectionAlone() {
        TPrintFixture f;
        retText(f.Window())->setPlainText(Numbered(10).join(QLatin1Char('\n')));
        QTextCursor cursor(retText(f.Window())->document());
        cursor.movePosition(QTextCursor::Down);
        cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 2);
        cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
        retText(f.Window())->setTextCursor(cursor);
        bool offered = false, ticked = true;
        int allLines = 0;
        QStringList selectedLines;
        f.Print([&] {
            offered = chkSelectionOnly(*f.preview)->isVisibleTo(f.preview.get());
            ticked = chkSelectionOnly(*f.preview)->isChecked();
            allLines = static_cast<int>(f.Preview().Page(0).Texts.size());
            // Before the tick all ten lines are on the page. After it only the three selected ones
            // are.
            QTest::mouseClick(chkSelectionOnly(*f.preview), Qt::LeftButton);
            for (const TPreviewText& text : f.Preview().Page(0).Texts) selectedLines << text.Text;
        });
        QCOMPARE(chkSelectionOnly(*f.preview)->text(), QStringLiteral("仅打印选定内容"));
        QVERIFY(offered);
        QVERIFY(!ticked);
        QCOMPARE(allLines, 10);
        QCOMPARE(selectedLines, Numbered(4).mid(1));

        // Without a selection it is not offered, and all lines are printed again.
        cursor.clearSelection();
        retText(f.Window())->setTextCursor(cursor);
        // Without a selection the box is hidden, and the pages hold all ten lines even though it
        // was ticked in the earlier round.
        f.Print([&] { offered = chkSelectionOnly(*f.preview)->isVisibleTo(f.preview.get()); });
        QVERIFY(!offered);
        QCOMPARE(static_cast<int>(f.Preview().Page(0).Texts.size()), 10);
    }

    // 文件 → 导出PDF… needs no printer: A4 pages as the preview lays them out, the text intact.
    void exportFromTheFileMenuWithoutPrinter() {
        TPrintFixture f(QStringList{});
        QAction* print = f.Window().Command("mmiPrint");
        QAction* exportPdf = f.Window().Command("mmiExportPdf");
        QVERIFY(exportPdf);
        QCOMPARE(exportPdf->text(), QStringLiteral("导出PDF…"));
        QCOMPARE(exportPdf->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+E")));
        QMenu* file = nullptr;
        // The print command's QMenu is found among the objects its action is shown in, and the
        // export must be the next item in that menu.
        for (QObject* owner : print->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(owner)) file = menu;
        QVERIFY(file);
        const QList<QAction*> items = file->actions();
        QCOMPARE(items.at(items.indexOf(print) + 1), exportPdf);

        const QStringList lines = Numbered(2000);
        retText(f.Window())->setPlainText(lines.join(QLatin1Char('\n')));
        // With no printer the print command gives its warning and still lays out the preview.
        // Print then closes it with Escape.
        f.Print();
        QCOMPARE(f.main.dialogs.messages(), QStringList{QStringLiteral("没有找到打印机!")});

        const QString target = f.main.PathOf(QStringLiteral("exported.pdf"));
        f.main.dialogs.fileAnswers.push_back(target);
        exportPdf->trigger();
        const int pages = f.Preview().PageCount();
        QFont font(PrintFontFamily());
        font.setPointSizeF(8);
        const int lineHeight = PrintLineHeight(
            QFontMetrics(font, &f.Preview()).size(Qt::TextSingleLine, QStringLiteral("9大Ag")).height());
        const int perPage = LinesPerPage(f.Preview().Page(0).Size.height(), {96, 96, 96, 96}, lineHeight);
        // A ceiling division: with 60 lines per page, (2000 + 59) / 60 = 34 pages.
        QCOMPARE(pages, (2000 + perPage - 1) / perPage);
        QCOMPARE(PdfPageCount(target), pages);
        const QString info = PopplerOutput(QStringLiteral("pdfinfo"), {}, target);
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
        // All whitespace is removed from the extracted text, and spaces from each line, so
        // differences in how pdftotext spaces or breaks the text cannot fail the match.
        const QString text = PopplerOutput(QStringLiteral("pdftotext"), {}, target).remove(QRegularExpression("\\s"));
        for (const QString& line : {lines.first(), lines[999], lines.last()})
            QVERIFY2(text.contains(QString(line).remove(QLatin1Char(' '))), qPrintable(line));
        const QString fonts = PopplerOutput(QStringLiteral("pdffonts"), {}, target);
        // The face is embedded and maps back to Unicode, so the text can be searched and copied.
        QVERIFY2(fonts.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+\\S+\\s+yes\\s"))), qPrintable(fonts));

        // An empty document is refused.
        retText(f.Window())->setPlainText(QStringLiteral("  \n"));
        exportPdf->trigger();
        // The export has its own empty-document refusal, which names PDF export instead of
        // printing.
        QCOMPARE(f.main.dialogs.messages().last(), QStringLiteral("表达式编辑器内容为空，不能导出PDF!"));
    }

    // The export writes through the atomic writer: permissions kept, a link followed, nothing left beside the file,
    // leftovers of a killed earlier export removed, and a read-only folder keeps the old file.
    void exportReplacesFilesSafely() {
        TPrintFixture f;
        RenderLinesToPreview(Numbered(100), f.Preview());
        const int pages = f.Preview().PageCount();
        f.preview->show();
        const QString target = f.main.PathOf(QStringLiteral("private.pdf"));
        const auto exportTo = [&](const QString& path, bool replace) {
            f.main.dialogs.fileAnswers.push_back(path);
            if (replace) f.main.dialogs.buttonAnswers.push_back(QMessageBox::Yes);
            QTest::mouseClick(btnExportPdf(*f.preview), Qt::LeftButton);
        };
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // The old file is made 0600, and the export must keep that mode on the file that replaces
        // it.
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0600) == 0);
        // An empty ".part" file beside the target stands for what a killed export left. The export
        // must delete it.
        const QString leftover = target + QStringLiteral(".Ab12Cd.part");
        QFile part(leftover);
        QVERIFY(part.open(QIODevice::WriteOnly));
        part.close();
        exportTo(target, true);
        QCOMPARE(PdfPageCount(target), pages);
        struct stat info;
        QVERIFY(::stat(QFile::encodeName(target).constData(), &info) == 0);
        QCOMPARE(info.st_mode & 0777, 0600u);
        QVERIFY(!QFile::exists(leftover));

        const QString link = f.main.PathOf(QStringLiteral("link.pdf"));
        // Exporting to the link must write the file it points to and leave the link itself a link.
        QVERIFY(QFile::link(target, link));
        RenderLinesToPreview(Numbered(1), f.Preview());
        exportTo(link, true);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(PdfPageCount(target), 1);
        // The Hidden flag also lists dot-files, so no hidden file left by the writes can escape
        // the check.
        QCOMPARE(QDir(f.main.folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"link.pdf", "private.pdf"}));

        // A read-only folder: a Chinese error naming the file, and the old file as it was.
        const QString folder = f.main.PathOf(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        const QString locked = folder + QStringLiteral("/old.pdf");
        QVERIFY(QFile::copy(target, locked));
        ScratchMount mount;
        // A read-only bind mount over the folder needs root; without it the last part of the test
        // is skipped.
        if (!mount.Bind(folder.toStdString(), folder.toStdString(), true)) QSKIP("needs root to mount read-only");
        RenderLinesToPreview(Numbered(100), f.Preview());
        exportTo(locked, true);
        // Still one page, the copy of the one-page target, although 100 lines were exported: the
        // old file was kept.
        QCOMPARE(PdfPageCount(locked), 1);
        const QString error = f.main.dialogs.messages().last();
        QVERIFY2(error.startsWith(QStringLiteral("无法")) && error.contains(locked), qPrintable(error));
        QCOMPARE(f.main.dialogs.asked.back().icon, QMessageBox::Warning);
        f.preview->hide();
    }

    // The font dialog: 确定 without a change gives back the design font as it was (its substitute has no bold
    // face), the bold box makes bold of such a family, and Escape closes the whole dialog.
    void fontDialogKeepsAnUnchangedFont() {
        // The real Qt dialogs, not the test double, so the font dialog here is a real modal
        // window.
        TQtDialogs dialogs;
        QFont design(QStringLiteral("MS Sans Serif"));
        design.setPixelSize(19);
        design.setBold(true);
        const auto answer = [](const std::function<void(QDialog&)>& act) {
            // Queued before the modal call, so it runs inside the dialog's own event loop.
            // activeModalWidget then gives that dialog, and a null is skipped.
            QTimer::singleShot(0, [act] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (dialog) act(*dialog);
            });
        };
        const auto clickOk = [](QDialog& dialog) {
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        };

        QFont font = design;
        QColor color(Qt::black);
        answer(clickOk);
        QVERIFY(dialogs.chooseFontAndColor(nullptr, font, color, {}));
        QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
        QVERIFY(font.bold());
        QCOMPARE(font.pixelSize(), 19);
        // OK with no change gives back the same font, pixel size and bold included.
        QCOMPARE(font, design);

        font.setBold(false);
        // Bold is turned off first, so the box must be clicked to set it, and bold must come back.
        answer([&](QDialog& dialog) {
            dialog.findChild<QCheckBox*>(QStringLiteral("chkBold"))->click();
            clickOk(dialog);
        });
        QVERIFY(dialogs.chooseFontAndColor(nullptr, font, color, {}));
        QVERIFY(font.bold());

        bool emptyWindowLeft = false;
        font = design;
        answer([&](QDialog& dialog) {
            // Escape goes to the focused widget, or to the dialog when nothing has the focus.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key_Escape);
            emptyWindowLeft = dialog.isVisible();
            // If Escape left the dialog open, it is rejected here so the modal call still returns,
            // and the flag fails the check below.
            if (emptyWindowLeft) dialog.reject();
        });
        QVERIFY(!dialogs.chooseFontAndColor(nullptr, font, color, {}));
        QVERIFY(!emptyWindowLeft);
        // A cancelled dialog returns false and leaves the font as it was.
        QCOMPARE(font, design);
    }
};

// Makes the QApplication that these widget tests need and runs each private slot, the _data ones
// first for their rows.
QTEST_MAIN(TPrintWindowTest)
#include "print_window_test.moc"
