// Prints a three-page document from the preview window on the system's default printer; run by print_cups.sh
// under its private CUPS scheduler, which then checks the job and the PDF it produced.
#include "tests/full/MainWindowFixture.h"

#include "common/gui/Printers.h"
#include "full/DocumentEdit.h"
#include "full/NicePreview.h"
#include "full/QuillonPreviewUnit.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>

class TPrintCupsRun : public QObject {
    Q_OBJECT

private slots:
    void printNowPrintsEveryPreviewPage() {
        const QString linesFile = qEnvironmentVariable("NUMLET_PRINT_LINES");
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || linesFile.isEmpty())
            QSKIP("run by print_cups.sh, which starts its own scheduler");
        TMainWindowFixture f;
        TfrmMain& w = f.Open();
        TSystemPrinters printers;
        QVERIFY(!printers.printerNames().isEmpty());
        TQuillonPreviewForm preview(printers, f.dialogs, &w);
        w.SetPreviewWindow(&preview);

        // Two full pages and a few lines more, so the document takes three pages whatever the paper.
        RenderLinesToPreview(QStringList(400, QStringLiteral("x")), *preview.npvNicePreview);
        const int perPage = static_cast<int>(preview.npvNicePreview->Page(0).Texts.size());
        QStringList lines;
        for (int i = 1; i <= 2 * perPage + 5; ++i) lines << QStringLiteral("第%1行 +%1*2 '显卡 line %1").arg(i);
        retText(w)->setPlainText(lines.join(QLatin1Char('\n')));

        int pages = 0;
        QTimer::singleShot(0, &preview, [&] {
            pages = preview.npvNicePreview->PageCount();
            QTest::mouseClick(preview.btnPrintNow, Qt::LeftButton);
            preview.close();
        });
        w.Command("mmiPrint")->trigger();
        QCOMPARE(pages, 3);
        QCOMPARE(f.dialogs.messages(), QStringList());

        QFile out(linesFile);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    }
};

QTEST_MAIN(TPrintCupsRun)
#include "print_cups_run.moc"
