// Numlet's long work as the user meets it: F5, F9 and the "=" button wait while their calculation runs; 取消 in
// the progress box ends the evaluation itself at once; and when a result kept up to date (the live result, the
// totals, the find count) cannot be worked out, the words show in its place, never in a message box.
#include "tests/full/MainWindowFixture.h"
#include "tests/support/WorkerOutOfMemory.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QToolButton>

#include "common/gui/BackgroundWork.h"
#include "full/FindReplaceDialog.h"

using numlet::TfrmMain;

namespace {

// `calls` terms SIN(COS(…)) summed in balanced brackets, which keep the nesting low however many there are.
QString BalancedCalls(int calls, int line) {
    if (calls == 1) return QStringLiteral("SIN(COS(%1.5))").arg(line % 7);
    return QStringLiteral("(%1)+(%2)").arg(BalancedCalls(calls / 2, line), BalancedCalls(calls - calls / 2, line));
}

// A document whose every line calls functions, each line a bracket of `calls` terms with its comment.
QString SlowDocument(int lines, int calls) {
    QStringList document;
    for (int line = 0; line < lines; ++line)
        document << (line ? QStringLiteral("+(") : QStringLiteral("(")) + BalancedCalls(calls, line) +
                        QStringLiteral(") '第%1行").arg(line + 1);
    return document.join(QLatin1Char('\n'));
}

TBackgroundWork* Calculation(const TfrmMain& w) { return PartOf<TBackgroundWork>(w, "calculation"); }

}  // namespace

class TLongWorkWindowTest : public QObject {
    Q_OBJECT

private slots:
    void calculateWaitsWhileItsCalculationRuns() {
        TMainWindowFixture f;
        TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(SlowDocument(100, 30));  // off the window's thread, done in a moment
        const QList<QObject*> triggers{w.Command("mmiCalculate"), w.Command("mmiCalculateB"),
                                       w.ToolButton("mmiCalculate")};
        w.Command("mmiCalculateB")->trigger();
        QVERIFY(Calculation(w)->IsBusy());
        for (QObject* trigger : triggers)
            QVERIFY2(!trigger->property("enabled").toBool(), qPrintable(trigger->objectName()));
        QTRY_VERIFY_WITH_TIMEOUT(!Calculation(w)->IsBusy(), 20000);
        for (QObject* trigger : triggers) QVERIFY(trigger->property("enabled").toBool());
        QVERIFY(edtResult(w)->text() != QStringLiteral("0"));
        QCOMPARE(f.dialogs.messages(), QStringList());
    }

    void cancelEndsTheEvaluationAtOnce() {
        TMainWindowFixture f;
        TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(SlowDocument(2000, kSlowCalls));
        w.Command("mmiCalculate")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(Calculation(w)->Progress() != nullptr, 5000);
        QPushButton* cancel = Calculation(w)->Progress()->findChild<QPushButton*>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("取消"));
        QVERIFY(Calculation(w)->LiveWorkers() == 1);
        QElapsedTimer clock;
        clock.start();
        cancel->click();
        QVERIFY(w.Command("mmiCalculate")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(Calculation(w)->LiveWorkers() == 0, 20000);
        QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(edtResult(w)->text(), QStringLiteral("0"));
        QCOMPARE(f.dialogs.messages(), QStringList());
    }

    // Closing the window in the middle of the calculation does not wait for it to end.
    void closingDuringTheCalculationDoesNotWait() {
        TMainWindowFixture f;
        TfrmMain& w = f.OpenShown();
        retText(w)->setPlainText(SlowDocument(2000, kSlowCalls));
        w.Command("mmiCalculate")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(Calculation(w)->Progress() != nullptr, 5000);
        w.close();
        QElapsedTimer clock;
        clock.start();
        f.window.reset();
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(f.dialogs.messages(), QStringList());
    }

    void aBackgroundErrorShowsInItsPlace() {
        TMainWindowFixture f;
        TfrmMain& w = f.OpenShown();
        QStringList lines(100000, QStringLiteral("+1"));
        lines.front() = QStringLiteral("1");
        retText(w)->setPlainText(lines.join(QLatin1Char('\n')));
        QTRY_VERIFY_WITH_TIMEOUT(!LiveResult(w)->Pending() && !TotalsMargin(w)->Pending(), 20000);
        const QString outOfMemory = QStringLiteral("内存不足，无法完成计算。");
        {
            const worker_out_of_memory::TArmed armed;
            LiveResult(w)->Update();
            TotalsMargin(w)->Update();
            w.Command("mmiFind")->trigger();
            auto* dialog = w.findChild<TFindReplaceDialog*>(QStringLiteral("FindDialog"));
            edtFindText(*dialog)->setText(QStringLiteral("1"));  // more than a worker's share of text
            QTRY_COMPARE_WITH_TIMEOUT(stbLiveResult(w)->text(), QStringLiteral("实时结果: ") + outOfMemory, 20000);
            QTRY_COMPARE_WITH_TIMEOUT(TotalsMargin(w)->Error(), outOfMemory, 20000);
            QTRY_COMPARE_WITH_TIMEOUT(PartOf<QLabel>(w, "stbMatchCount")->text(), outOfMemory, 20000);
            QVERIFY(PartOf<QLabel>(w, "stbMatchCount")->isVisible());
            QVERIFY(TotalsMargin(w)->width() > 0);
            QVERIFY(TotalsMargin(w)->TotalAt(0).isEmpty());
        }
        QCOMPARE(f.dialogs.messages(), QStringList());
        // Memory back: the next round shows the totals again.
        retText(w)->appendPlainText(QStringLiteral("+1"));
        QTRY_COMPARE_WITH_TIMEOUT(TotalsMargin(w)->TotalAt(0), QStringLiteral("1.000"), 20000);
        QVERIFY(TotalsMargin(w)->Error().isEmpty());
    }

private:
    // Calls per line that make the 2,000-line document's calculation take seconds.
    static constexpr int kSlowCalls = 20;
};

QTEST_MAIN(TLongWorkWindowTest)
#include "long_work_window_test.moc"
