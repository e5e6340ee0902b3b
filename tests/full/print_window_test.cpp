// The print command and the preview window: refusals, page layout in the preview, zoom list, keyboard, printing
// to a PDF "printer", the printer dialog and the PDF export.
#include "tests/full/MainWindowFixture.h"

#include "full/DocumentEdit.h"
#include "full/NicePreview.h"
#include "full/QuillonPreviewUnit.h"
#include "full/core/PageLayout.h"
#include "tests/support/FixedPrinters.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>

#include <functional>

namespace {

int PdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    return static_cast<int>(QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page(?!s)")));
}

QStringList Numbered(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i) lines << QStringLiteral("第%1行 +%1 '配件").arg(i);
    return lines;
}

// A main window with a preview window on a printer double whose pages go to a PDF file.
struct TPrintFixture {
    TMainWindowFixture main;
    TFixedPrinters printers;
    std::unique_ptr<TQuillonPreviewForm> preview;

    explicit TPrintFixture(QStringList printerNames = {QStringLiteral("PDF")})
        : printers(std::move(printerNames), main.PathOf(QStringLiteral("printed.pdf"))) {
        main.Open();
        preview = std::make_unique<TQuillonPreviewForm>(printers, main.dialogs, main.window.get());
        main.window->SetPreviewWindow(preview.get());
    }

    TfrmMain& Window() { return *main.window; }
    TNicePreview& Preview() { return *preview->npvNicePreview; }
    QString PrintedPdf() const { return printers.pdfPath; }

    // Runs the print command; `inside` runs while the modal preview is open, which then closes (if still open).
    void Print(const std::function<void()>& inside = {}) {
        QTimer::singleShot(0, preview.get(), [this, inside] {
            if (inside) inside();
            if (preview->isVisible()) QTest::keyClick(preview.get(), Qt::Key_Escape);
        });
        Window().Command("mmiPrint")->trigger();
    }
};

}  // namespace

class TPrintWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // No system scheduler may answer: Qt then finds no printer, quickly.
        qputenv("CUPS_SERVER", "/nonexistent/numlet-test/cups.sock");
    }

    void previewWindowAsCreated() {
        TPrintFixture f(QStringList{});
        TQuillonPreviewForm& p = *f.preview;
        QCOMPARE(p.windowTitle(), QStringLiteral("打印预览"));
        QCOMPARE(p.size(), QSize(696, 480));
        QCOMPARE(p.pnlTools->height(), 39);
        QCOMPARE(p.lblZoom->text(), QStringLiteral("缩放"));
        QStringList entries;
        for (int i = 0; i < p.drpZoom->count(); ++i) entries << p.drpZoom->itemText(i);
        QCOMPARE(entries, (QStringList{"15%", "30%", "50%", "75%", "100%", "125%", "150%", "200%", "300%", "400%"}));
        QCOMPARE(p.drpZoom->maxVisibleItems(), 10);
        QCOMPARE(p.drpZoom->currentText(), QStringLiteral("100%"));
        QCOMPARE(p.btnPrintNow->text(), QStringLiteral("立即打印"));
        QCOMPARE(p.btnClose->text(), QStringLiteral("关闭"));
        QCOMPARE(p.btnPrinter->text(), QStringLiteral("打印机…"));
        QCOMPARE(p.btnExportPdf->text(), QStringLiteral("导出PDF…"));
        // From left to right: the label, the list, then the two buttons.
        QLayout* row = p.pnlTools->layout();
        QVERIFY(row->indexOf(p.lblZoom) < row->indexOf(p.drpZoom));
        QVERIFY(row->indexOf(p.drpZoom) < row->indexOf(p.btnPrintNow));
        QVERIFY(row->indexOf(p.btnPrintNow) < row->indexOf(p.btnClose));
        const TNicePreview& npv = f.Preview();
        QCOMPARE(npv.Title, QStringLiteral("Printing ..."));
        QCOMPARE(QList<int>({npv.MarginLeft, npv.MarginTop, npv.MarginRight, npv.MarginBottom}),
                 QList<int>({96, 96, 96, 96}));
        QVERIFY(npv.HandMode());
        QVERIFY(npv.FitsWidth());
        QCOMPARE(npv.PageCount(), 0);
        QCOMPARE(npv.PageSize(), QSize(816, 1056));  // no printer to ask
        QVERIFY(!p.isVisible());
    }

    void pageSizeIsThePrintersPaper() {
        TPrintFixture f;  // the double's printer holds A4, 595 by 842 points for Qt
        QCOMPARE(f.Preview().PageSize(), QSize(793, 1123));
    }

    void refusals_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("printers");
        QTest::addColumn<QString>("message");
        const QString empty = QStringLiteral("表达式编辑器内容为空，不能打印!");
        const QString none = QStringLiteral("没有找到打印机!");
        QTest::newRow("empty document") << QString() << QStringList{"PDF"} << empty;
        QTest::newRow("spaces and line breaks only")
            << QStringLiteral("   \n \t \n\n  ") << QStringList{"PDF"} << empty;
        QTest::newRow("empty document, no printer") << QString() << QStringList{} << empty;
        QTest::newRow("no printer") << QStringLiteral("1+2\n+3") << QStringList{} << none;
        QTest::newRow("no printer, one blank inside") << QStringLiteral(" 1") << QStringList{} << none;
    }

    void refusals() {
        QFETCH(QString, text);
        QFETCH(QStringList, printers);
        QFETCH(QString, message);
        TPrintFixture f(printers);
        RenderLinesToPreview({QStringLiteral("earlier pages")}, f.Preview());
        retText(f.Window())->setPlainText(text);
        bool shown = false;
        f.Print([&] { shown = f.preview->isVisible(); });
        QVERIFY(!shown);
        QCOMPARE(f.main.dialogs.messages(), QStringList{message});
        QCOMPARE(f.main.dialogs.asked[0].title, QStringLiteral("Numlet"));
        QCOMPARE(f.main.dialogs.asked[0].icon, QMessageBox::Warning);
        QCOMPARE(f.Preview().PageCount(), 1);  // the earlier pages stay
        QCOMPARE(f.Preview().Page(0).Texts[0].Text, QStringLiteral("earlier pages"));
    }

    // The real printer list under a scheduler that is not there.
    void noSystemPrinterRefuses() {
        TMainWindowFixture main;
        TfrmMain& w = main.Open();
        TSystemPrinters printers;
        QVERIFY(printers.printerNames().isEmpty());
        TQuillonPreviewForm preview(printers, main.dialogs, &w);
        QCOMPARE(preview.npvNicePreview->PageSize(), QSize(816, 1056));
        w.SetPreviewWindow(&preview);
        retText(w)->setPlainText(QStringLiteral("1+2"));
        QTimer::singleShot(0, &preview, [&] { preview.close(); });
        w.Command("mmiPrint")->trigger();
        QCOMPARE(main.dialogs.messages(), QStringList{QStringLiteral("没有找到打印机!")});
        QCOMPARE(preview.npvNicePreview->PageCount(), 0);
    }

    void pagesHoldTheLines() {
        TPrintFixture f;
        TNicePreview& npv = f.Preview();
        RenderLinesToPreview(Numbered(400), npv);
        const TPreviewPage& first = npv.Page(0);
        QFont font(PrintFontFamily());
        font.setPointSizeF(8);
        const int lineHeight =
            PrintLineHeight(QFontMetrics(font, &npv).size(Qt::TextSingleLine, QStringLiteral("9大Ag")).height());
        QVERIFY(lineHeight > 8);
        const int perPage = LinesPerPage(npv.PageSize().height(), {96, 96, 96, 96}, lineHeight);
        QCOMPARE(static_cast<int>(first.Texts.size()), perPage);
        QCOMPARE(first.Size, npv.PageSize());
        for (size_t i = 0; i < first.Texts.size(); ++i) {
            QCOMPARE(first.Texts[i].At, QPoint(96, 96 + static_cast<int>(i) * lineHeight));
            QCOMPARE(first.Texts[i].Family, PrintFontFamily());
            QCOMPARE(first.Texts[i].PointSize, 8.0);
        }

        struct Row {
            int lines;
            int pages;
        };
        for (const Row& row : {Row{perPage, 1}, Row{perPage + 1, 2}, Row{3 * perPage, 3}, Row{3 * perPage + 1, 4}}) {
            RenderLinesToPreview(Numbered(row.lines), npv);
            QCOMPARE(npv.PageCount(), row.pages);
            const TPreviewPage& last = npv.Page(row.pages - 1);
            QCOMPARE(last.Texts.front().At, QPoint(96, 96));
            QCOMPARE(last.Texts.back().Text, Numbered(row.lines).last());
        }

        const QString wide = QStringLiteral("+1090 '主板").repeated(80);
        RenderLinesToPreview({QStringLiteral("1"), QString(), wide, QStringLiteral("2")}, npv);
        QCOMPARE(npv.PageCount(), 1);
        const auto& texts = npv.Page(0).Texts;
        QCOMPARE(static_cast<int>(texts.size()), 4);
        QCOMPARE(texts[1].Text, QString());
        QCOMPARE(texts[2].Text, wide);
        QCOMPARE(texts[3].At.y(), 96 + 3 * lineHeight);

        RenderLinesToPreview({}, npv);
        QCOMPARE(npv.PageCount(), 0);
    }

    void zoomEntries() {
        TPrintFixture f;
        TQuillonPreviewForm& p = *f.preview;
        RenderLinesToPreview(Numbered(3), f.Preview());
        p.show();
        const auto entries = ZoomEntries();
        for (int i = 0; i < p.drpZoom->count(); ++i) {
            p.drpZoom->setCurrentIndex(i);
            const TZoomEntry& entry = entries[static_cast<size_t>(i)];
            if (entry.Factor) {
                QVERIFY2(!f.Preview().FitsWidth(), qPrintable(p.drpZoom->itemText(i)));
                QCOMPARE(f.Preview().Zoom(), *entry.Factor);
            } else {
                QVERIFY(f.Preview().FitsWidth());
                const double fit = f.Preview().Zoom();
                QVERIFY(qAbs(fit * f.Preview().PageSize().width() - (f.Preview().viewport()->width() - 32)) < 1);
            }
            QVERIFY(f.Preview().HandMode());
        }
        f.Preview().SetZoom(5);  // refused: the view stays
        QCOMPARE(f.Preview().Zoom(), 4.0);
        f.Preview().SetZoom(0.1);
        QCOMPARE(f.Preview().Zoom(), 4.0);
        p.hide();
    }

    // Hand mode: dragging the page upwards and to the left scrolls the view down and to the right.
    void draggingPans() {
        TPrintFixture f;
        RenderLinesToPreview(Numbered(200), f.Preview());
        f.preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.preview.get()));
        f.preview->drpZoom->setCurrentIndex(f.preview->drpZoom->findText(QStringLiteral("400%")));
        QWidget* surface = f.Preview().viewport();
        const int startX = f.Preview().horizontalScrollBar()->value();
        const int startY = f.Preview().verticalScrollBar()->value();
        const QPoint from(300, 300);
        const QPoint to(200, 150);
        auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, surface->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(surface, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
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
            f.preview->drpZoom->setCurrentIndex(f.preview->drpZoom->findText(QStringLiteral("200%")));
        });
        QVERIFY(modal);
        QCOMPARE(focused, static_cast<QWidget*>(f.preview->btnPrintNow));
        QVERIFY(!f.preview->isVisible());  // Escape closed it
        QCOMPARE(f.Preview().PageCount(), 1);
        QCOMPARE(f.Preview().Page(0).Texts[1].Text, QStringLiteral("+1090 '主板"));

        f.Print([&] {
            listShown = f.preview->drpZoom->currentText();
            fits = f.Preview().FitsWidth();
        });
        QCOMPARE(listShown, QStringLiteral("100%"));
        QVERIFY(fits);
        QVERIFY(f.main.dialogs.asked.empty());
    }

    void enterPrintsAndThePreviewStays() {
        TPrintFixture f;
        QStringList lines = Numbered(200);
        lines[0] = QString();  // an empty first line is printed as one
        retText(f.Window())->setPlainText(lines.join(QLatin1Char('\n')));
        int pages = 0;
        bool stillOpen = false;
        f.Print([&] {
            pages = f.Preview().PageCount();
            QTest::keyClick(f.preview->focusWidget(), Qt::Key_Return);
            stillOpen = f.preview->isVisible();
        });
        QVERIFY(pages >= 2);
        QVERIFY(stillOpen);
        QCOMPARE(PdfPageCount(f.PrintedPdf()), pages);
    }

    void printNowWithoutPagesDoesNothing() {
        TPrintFixture f;
        f.preview->show();
        QTest::mouseClick(f.preview->btnPrintNow, Qt::LeftButton);
        QVERIFY(!QFile::exists(f.PrintedPdf()));
        QTest::mouseClick(f.preview->btnExportPdf, Qt::LeftButton);
        QVERIFY(f.main.dialogs.asked.empty());
        QTest::mouseClick(f.preview->btnClose, Qt::LeftButton);
        QVERIFY(!f.preview->isVisible());
    }

    void printerDialogPrintsOnlyWhenConfirmed() {
        TPrintFixture f;
        RenderLinesToPreview(Numbered(200), f.Preview());
        const int pages = f.Preview().PageCount();
        QVERIFY(pages >= 3);
        f.preview->show();
        QTest::mouseClick(f.preview->btnPrinter, Qt::LeftButton);
        QCOMPARE(f.printers.dialogsAsked, 1);
        QVERIFY(!QFile::exists(f.PrintedPdf()));

        // A page range chosen in the dialog holds for that print only; "立即打印" then prints all pages.
        f.printers.dialogAnswer = true;
        f.printers.dialogChoice = [](QPrinter& printer) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(2, 3);
        };
        QTest::mouseClick(f.preview->btnPrinter, Qt::LeftButton);
        QCOMPARE(PdfPageCount(f.PrintedPdf()), 2);
        QTest::mouseClick(f.preview->btnPrintNow, Qt::LeftButton);
        QCOMPARE(PdfPageCount(f.PrintedPdf()), pages);
        f.preview->hide();
    }

    void exportPdf() {
        TPrintFixture f;
        RenderLinesToPreview(Numbered(200), f.Preview());
        const int pages = f.Preview().PageCount();
        f.preview->show();
        const QString target = f.main.PathOf(QStringLiteral("document.pdf"));
        f.main.dialogs.fileAnswers.push_back(target);
        QTest::mouseClick(f.preview->btnExportPdf, Qt::LeftButton);
        QCOMPARE(PdfPageCount(target), pages);
        QCOMPARE(f.main.dialogs.asked.size(), size_t(1));
        QCOMPARE(f.main.dialogs.asked[0].kind, QStringLiteral("save"));
        QCOMPARE(f.main.dialogs.asked[0].defaultSuffix, QStringLiteral("pdf"));

        // An existing file is replaced only after a yes.
        RenderLinesToPreview(Numbered(1), f.Preview());
        f.main.dialogs.fileAnswers.push_back(target);
        f.main.dialogs.buttonAnswers.push_back(QMessageBox::No);
        QTest::mouseClick(f.preview->btnExportPdf, Qt::LeftButton);
        QCOMPARE(PdfPageCount(target), pages);
        f.main.dialogs.fileAnswers.push_back(target);
        f.main.dialogs.buttonAnswers.push_back(QMessageBox::Yes);
        QTest::mouseClick(f.preview->btnExportPdf, Qt::LeftButton);
        QCOMPARE(PdfPageCount(target), 1);
        QCOMPARE(f.main.dialogs.messages().size(), 2);
        QCOMPARE(f.main.dialogs.messages()[1], QStringLiteral("文件 %1 已经存在,确定要替换吗?").arg(target));

        // A folder that does not exist: a warning, and no file anywhere.
        const QString nowhere = f.main.PathOf(QStringLiteral("missing/document.pdf"));
        f.main.dialogs.fileAnswers.push_back(nowhere);
        QTest::mouseClick(f.preview->btnExportPdf, Qt::LeftButton);
        QCOMPARE(f.main.dialogs.messages().last(), QStringLiteral("无法写入文件 %1 !").arg(nowhere));
        QCOMPARE(f.main.dialogs.asked.back().icon, QMessageBox::Warning);
        QVERIFY(!QFile::exists(nowhere));
        QCOMPARE(QDir(f.main.folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
                 (QStringList{"document.pdf"}));
        f.preview->hide();
    }
};

QTEST_MAIN(TPrintWindowTest)
#include "print_window_test.moc"
