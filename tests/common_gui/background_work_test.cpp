// The windows' one runner of long work: the window goes on while a job runs, the busy cursor shows only once it
// takes a moment, and a result reaches the window only while its input is current and the window open.
#include "common/gui/BackgroundWork.h"

#include "base/Exception.h"
#include "common/gui/ErrorReport.h"
#include "common/gui/InputRevision.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <new>
#include <stdexcept>

#include "base/Exception.h"

namespace {

// Work that runs until released (or cancelled), then gives 42.
struct TGate {
    std::atomic_bool open{false};
    int operator()(const TCancelFlag& cancel) const {
        QElapsedTimer clock;
        clock.start();
        while (!open && !cancel && clock.elapsed() < 10000) QThread::msleep(2);
        return 42;
    }
};

bool WaitIdle(const TBackgroundWork& work) {
    QElapsedTimer clock;
    clock.start();
    while (work.IsBusy() || work.LiveWorkers() > 0) {
        if (clock.elapsed() > 10000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

}  // namespace

class TBackgroundWorkTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowGoesOnWhileWorkRuns() {
        QWidget window;
        window.show();
        TScriptedDialogs dialogs;
        TBackgroundWork work(&window, dialogs);
        std::atomic_bool timerRan{false};
        int delivered = 0;
        work.Run<int>(
            [&timerRan](const TCancelFlag&) {
                QElapsedTimer clock;
                clock.start();
                while (!timerRan && clock.elapsed() < 5000) QThread::msleep(2);
                return timerRan ? 1 : 0;
            },
            [&delivered](int value) { delivered = value; });
        QTimer::singleShot(0, [&timerRan] { timerRan = true; });
        QVERIFY(WaitIdle(work));
        QCOMPARE(delivered, 1);
    }

    void theBusyCursorWaitsAMomentAndGoes() {
        QWidget window;
        window.show();
        TScriptedDialogs dialogs;
        TBackgroundWork work(&window, dialogs);
        TGate gate;
        work.Run<int>([&gate](const TCancelFlag& cancel) { return gate(cancel); }, [](int) {});
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
        QTRY_COMPARE_WITH_TIMEOUT(window.cursor().shape(), Qt::BusyCursor, 2000);
        gate.open = true;
        QVERIFY(WaitIdle(work));
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
    }

    // A result (or an error) reaches the window only while the input it was computed from is still current.
    void aResultForChangedInputIsDropped_data() {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("edited");
        QTest::newRow("result, input edited") << false << true;
        QTest::newRow("error, input edited") << true << true;
        QTest::newRow("result, input unchanged") << false << false;
    }
    void aResultForChangedInputIsDropped() {
        QFETCH(bool, fails);
        QFETCH(bool, edited);
        QWidget window;
        window.show();
        QLineEdit field(&window);
        TScriptedDialogs dialogs;
        TBackgroundWork work(&window, dialogs);
        TInputRevision revision(&window);
        revision.Watch(&field);
        QSignalSpy finished(&work, &TBackgroundWork::Finished);
        TGate gate;
        int delivered = 0;
        work.Run<int>(
            [&gate, fails](const TCancelFlag& cancel) {
                const int value = gate(cancel);
                if (fails) throw std::runtime_error("stale failure");
                return value;
            },
            [&delivered](int value) { delivered = value; }, revision.Current());
        if (edited) field.setText(QStringLiteral("1+1"));  // the input the work was started on is gone
        gate.open = true;
        QVERIFY(WaitIdle(work));
        QCOMPARE(delivered, edited ? 0 : 42);
        QVERIFY(dialogs.asked.empty());
        QCOMPARE(finished.count(), 1);
    }

    void aWindowClosedDuringItsWorkShowsNothing() {
        QWidget window;
        window.show();
        TScriptedDialogs dialogs;
        TBackgroundWork work(&window, dialogs);
        TGate gate;
        bool delivered = false;
        work.Run<int>([&gate](const TCancelFlag& cancel) { return gate(cancel); },
                      [&delivered](int) { delivered = true; });
        window.close();
        gate.open = true;
        QVERIFY(WaitIdle(work));
        QVERIFY(!delivered);
    }

    void newerWorkReplacesTheRunningJob() {
        QWidget window;
        TScriptedDialogs dialogs;
        TBackgroundWork work(&window, dialogs);
        TGate gate;
        QList<int> delivered;
        work.Run<int>([&gate](const TCancelFlag& cancel) { return gate(cancel); },
                      [&delivered](int v) { delivered << v; });
        work.Run<int>([](const TCancelFlag&) { return 2; }, [&delivered](int v) { delivered << v; });
        gate.open = true;
        QVERIFY(WaitIdle(work));
        QCOMPARE(delivered, QList<int>{2});
    }

    void shortWorkRunsAtOnceWithTheSameReport() {
        QWidget window;
        TScriptedDialogs dialogs;
        TBackgroundWork work(&window, dialogs);
        int delivered = 0;
        work.RunHere<int>([](const TCancelFlag&) { return 5; }, [&delivered](int v) { delivered = v; });
        QCOMPARE(delivered, 5);
        QSignalSpy failed(&work, &TBackgroundWork::Failed);
        work.RunHere<int>([](const TCancelFlag&) -> int { throw std::bad_alloc(); }, [](int) {});
        QCOMPARE(failed.count(), 1);
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("内存不足，无法完成计算。")});
        QCOMPARE(dialogs.asked.front().icon, QMessageBox::Critical);
    }

    void oneTextForEveryError_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("out of memory") << 0 << QStringLiteral("内存不足，无法完成计算。");
        QTest::newRow("program error") << 1 << QStringLiteral("Floating point overflow");
        QTest::newRow("library error") << 2 << QStringLiteral("磁盘已满");
        QTest::newRow("anything else") << 3 << QStringLiteral("未知错误");
        QTest::newRow("calculation process ended") << 4 << QStringLiteral("计算进程意外结束，无法完成计算。");
        QTest::newRow("calculation process not started") << 5 << QStringLiteral("无法启动计算进程，无法完成计算。");
    }
    void oneTextForEveryError() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        std::exception_ptr error;
        switch (kind) {
            case 0: error = std::make_exception_ptr(std::bad_alloc()); break;
            case 1: error = std::make_exception_ptr(EOverflow()); break;
            case 2: error = std::make_exception_ptr(std::runtime_error("磁盘已满")); break;
            case 4: error = std::make_exception_ptr(EChildProcessEnded()); break;
            case 5: error = std::make_exception_ptr(EChildProcessNotStarted()); break;
            default: error = std::make_exception_ptr(3); break;
        }
        QCOMPARE(ErrorText(error), text);
    }

    void aGuardedHandlerKeepsItsErrorOutOfTheEventLoop() {
        QWidget window;
        TScriptedDialogs dialogs;
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, &window,
                GuardedHandler(dialogs, &window, QStringLiteral("Numlet"), [] { throw std::bad_alloc(); }));
        timer.start(0);
        QTRY_COMPARE(dialogs.asked.size(), size_t(1));
        QCOMPARE(dialogs.asked.front().text, QStringLiteral("内存不足，无法完成计算。"));
        QCOMPARE(dialogs.asked.front().title, QStringLiteral("Numlet"));
    }
};

QTEST_MAIN(TBackgroundWorkTest)
#include "background_work_test.moc"
