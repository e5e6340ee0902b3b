// Prints from the preview window on the system's default printer; run by print_cups.sh under its private CUPS
// scheduler, which then checks the jobs and the PDFs they produced. One function per case: a three-page document,
// a landscape job, and a queue that is made to refuse (rejecting, deleted, scheduler stopped) while the preview is
// open, which must be reported naming the printer.
#include "tests/full/MainWindowFixture.h"

#include "common/gui/ErrorReport.h"
#include "full/DocumentEdit.h"
#include "full/NicePreview.h"
#include "full/Printers.h"
#include "full/QuillonPreviewUnit.h"

#include <QAction>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <signal.h>

namespace {

// The real printers, with a print dialog that only turns the paper to landscape and confirms.
class TLandscapePrinters : public TSystemPrinters {
public:
    bool choosePrinter(QWidget*, QPrinter& printer) override {
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    }
};

bool RunTool(const QString& program, const QStringList& arguments) {
    QProcess run;
    run.start(program, arguments);
    return run.waitForFinished(15000) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}

}  // namespace

class TPrintCupsRun : public QObject {
    Q_OBJECT

private slots:
    void printNowPrintsEveryPreviewPage() {
        const QString linesFile = qEnvironmentVariable("NUMLET_PRINT_LINES");
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || linesFile.isEmpty())
            QSKIP("run by print_cups.sh, which starts its own scheduler");
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        TSystemPrinters printers;
        QVERIFY(!printers.printerNames().isEmpty());
        TQuillonPreviewForm preview(printers, f.dialogs, &w);
        w.SetPreviewWindow(&preview);

        // Two full pages and a few lines more, so the document takes three pages whatever the paper.
        RenderLinesToPreview(QStringList(400, QStringLiteral("x")), *npvNicePreview(preview));
        const int perPage = static_cast<int>(npvNicePreview(preview)->Page(0).Texts.size());
        QStringList lines;
        for (int i = 1; i <= 2 * perPage + 5; ++i) lines << QStringLiteral("第%1行 +%1*2 '显卡 line %1").arg(i);
        retText(w)->setPlainText(lines.join(QLatin1Char('\n')));

        int pages = 0;
        QTimer::singleShot(0, &preview, [&] {
            pages = npvNicePreview(preview)->PageCount();
            QTest::mouseClick(btnPrintNow(preview), Qt::LeftButton);
            preview.close();
        });
        w.Command("mmiPrint")->trigger();
        QCOMPARE(pages, 3);
        QCOMPARE(f.dialogs.messages(), QStringList());

        QFile out(linesFile);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    }

    // The same page as the first job but on landscape paper, through the printer dialog.
    void landscapeJob() {
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER")) QSKIP("run by print_cups.sh");
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        TLandscapePrinters printers;
        TQuillonPreviewForm preview(printers, f.dialogs, &w);
        w.SetPreviewWindow(&preview);
        retText(w)->setPlainText(QStringLiteral("line 1390\n+1090 '主板"));
        QTimer::singleShot(0, &preview, [&] {
            QTest::mouseClick(btnPrinter(preview), Qt::LeftButton);
            preview.close();
        });
        w.Command("mmiPrint")->trigger();
        QCOMPARE(f.dialogs.messages(), QStringList());
    }

    // While the preview is open the queue stops taking jobs (NUMLET_PRINT_BREAK: reject, delete or stop); 立即打印
    // then reports it through the general error report, naming the printer, and the preview stays.
    void refusedJobIsReported() {
        const QString how = qEnvironmentVariable("NUMLET_PRINT_BREAK");
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || how.isEmpty()) QSKIP("run by print_cups.sh");
        TMainWindowFixture f;
        numlet::TfrmMain& w = f.Open();
        TSystemPrinters printers;
        const QString queue = printers.defaultPrinterName();
        QVERIFY(!queue.isEmpty());
        TQuillonPreviewForm preview(printers, f.dialogs, &w);
        w.SetPreviewWindow(&preview);
        retText(w)->setPlainText(QStringLiteral("1390 'CPU\n+1090 '主板"));
        bool broken = false;
        bool stillOpen = false;
        QTimer::singleShot(0, &preview, [&] {
            if (how == QStringLiteral("reject"))
                broken = RunTool(QStringLiteral("cupsreject"), {queue});
            else if (how == QStringLiteral("delete"))
                broken = RunTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue});
            else if (how == QStringLiteral("stop")) {
                const pid_t scheduler = qEnvironmentVariableIntValue("NUMLET_CUPSD_PID");
                broken = scheduler > 0 && ::kill(scheduler, SIGTERM) == 0;
                for (int i = 0; broken && i < 100 && ::kill(scheduler, 0) == 0; ++i) QTest::qWait(50);
            }
            if (broken) QTest::mouseClick(btnPrintNow(preview), Qt::LeftButton);
            stillOpen = preview.isVisible();
            preview.close();
        });
        w.Command("mmiPrint")->trigger();
        QVERIFY2(broken, qPrintable(how));
        QVERIFY(stillOpen);
        const QStringList messages = f.dialogs.messages();
        QCOMPARE(messages.size(), 1);
        const QString reason = how == QStringLiteral("reject")   ? QStringLiteral("不接受打印任务")
                               : how == QStringLiteral("delete") ? QStringLiteral("不存在")
                                                                 : QStringLiteral("无法连接打印服务");
        QCOMPARE(messages[0], QStringLiteral("打印机“%1”%2。").arg(queue, reason));
        QCOMPARE(f.dialogs.asked[0].icon, QMessageBox::Critical);
        qInfo().noquote() << "reported:" << messages[0];
    }
};

QTEST_MAIN(TPrintCupsRun)
#include "print_cups_run.moc"
