// The windows' one runner of long work: the window goes on while a job runs, the busy cursor shows only once it
// takes a moment, and a result reaches the window only while its input is current and the window open.
#include "common/gui/BackgroundWork.h"

#include "base/Exception.h"
#include "common/gui/ErrorReport.h"
#include "common/gui/InputRevision.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <stdexcept>

#include "base/Exception.h"
#include "engine/KelExceptions.h"

namespace {

// Work that runs until released (or cancelled), then gives 42.
struct TGate {
    // Written by the test thread and polled by the worker thread, hence atomic.
    std::atomic_bool open{false};
    // Polls every 2 ms and stops on release, on cancel, or after 10 s so that a failing test
    // cannot hang; it returns 42 in every case, so a cancelled gate still yields a value, and any
    // test that expects nothing delivered relies on the runner dropping that 42.
    int operator()(const TCancelFlag& cancel) const {
        QElapsedTimer clock;
        clock.start();
        while (!open && !cancel && clock.elapsed() < 10000) QThread::msleep(2);
        return 42;
    }
};

// Turns the event loop in rounds of up to 20 ms so that queued results and signals reach the
// window, until the runner is neither busy nor holding a live worker; returns false once 10 s have
// passed.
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

// Each slot builds its own window, scripted dialogs and runner, so no state carries from one test
// to the next.
class TBackgroundWorkTest : public QObject {
    Q_OBJECT

private slots:
    // The job can only return 1 if the zero-delay timer fires while the job is still running,
    // which needs the event loop to turn after Run returns; if Run blocked, the job would give up
    // after 5 s and deliver 0.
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
        // Queued after Run has returned; it fires inside WaitIdle's processEvents.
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
        // Checked at once after Run: the busy cursor must not appear before the runner's delay.
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
        // Waits up to 2000 ms for the delayed busy cursor while the gate still holds the job.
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
        // There is no row for an error with unchanged input; rows that show errors are in
        // errorsGoToTheirPlaceAndACancelGoesNowhere.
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
        // The revision taken by Current() and passed to Run stamps the job with the field's state
        // at start.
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
        // Edited while the gate holds the job, so the result or error arrives for an outdated
        // revision.
        if (edited) field.setText(QStringLiteral("1+1"));  // the input the work was started on is gone
        gate.open = true;
        QVERIFY(WaitIdle(work));
        // Edited: 0 whether the job returned or threw; unchanged: the gate's 42.
        QCOMPARE(delivered, edited ? 0 : 42);
        // A dropped error opens no message box.
        QVERIFY(dialogs.asked.empty());
        // Finished is still emitted exactly once, even when the result is dropped.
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
        // Closed while the job is held; releasing the gate afterwards lets the 42 arrive with the
        // window already closed.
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
        // Started while the first job is still held; only 2 is delivered, and the first job's 42
        // never arrives even though its gate returns a value.
        work.Run<int>([](const TCancelFlag&) { return 2; }, [&delivered](int v) { delivered << v; });
        gate.open = true;
        QVERIFY(WaitIdle(work));
        QCOMPARE(delivered, QList<int>{2});
    }

    // At most one cancelled worker: a job that finds one still running (it ignores its flag) waits for it, and a
    // newer job takes the waiting one's place.
    void aJobWaitsForTheCancelledWorker() {
        QWidget window;
        TScriptedDialogs dialogs;
        TBackgroundWork work(&window, dialogs);
        // Captured by value in the worker lambda, so the flag stays valid however long that worker
        // runs; the worker never reads its cancel flag.
        auto stuckOpen = std::make_shared<std::atomic_bool>(false);
        std::atomic_int started{0};
        QList<int> delivered;
        work.Run<int>(
            [stuckOpen, &started](const TCancelFlag&) {
                ++started;
                while (!*stuckOpen) QThread::yieldCurrentThread();
                return 1;
            },
            [&delivered](int v) { delivered << v; });
        // Jobs 2 and 3 are started while job 1 is stuck: 2 waits for the cancelled worker and 3
        // then takes its place.
        for (int job = 2; job <= 3; ++job)
            work.Run<int>(
                [&started, job](const TCancelFlag&) {
                    ++started;
                    return job;
                },
                [&delivered](int v) { delivered << v; });
        // Only the stuck worker is live; the waiting job has no worker yet.
        QCOMPARE(work.LiveWorkers(), 1);
        QVERIFY(work.IsBusy());
        // Waits until job 1 is really running before releasing it, so the count cannot reflect a
        // job that never began.
        QTRY_COMPARE(started.load(), 1);
        *stuckOpen = true;
        QVERIFY(WaitIdle(work));
        QCOMPARE(delivered, QList<int>{3});
        // Job 1 and job 3 ran; job 2 never did.
        QCOMPARE(started.load(), 2);  // the job replaced while it waited never ran
    }

    // The runner's end waits for a worker that ignores its flag no longer than kLetGoAfterMs; the worker ends
    // later on its own.
    void theRunnersEndLetsAStuckWorkerGo() {
        // The window is held by unique_ptr so the test can destroy it mid-run; the test never
        // deletes work itself, and the timed step is window.reset().
        auto window = std::make_unique<QWidget>();
        TScriptedDialogs dialogs;
        auto* work = new TBackgroundWork(window.get(), dialogs);
        // Shared ownership keeps both flags alive for the worker after the runner has ended.
        auto open = std::make_shared<std::atomic_bool>(false);
        auto ended = std::make_shared<std::atomic_bool>(false);
        bool delivered = false;
        work->Run<int>(
            [open, ended](const TCancelFlag&) {
                while (!*open) QThread::yieldCurrentThread();
                *ended = true;
                return 1;
            },
            [&delivered](int) { delivered = true; });
        QElapsedTimer clock;
        clock.start();
        window.reset();
        // Allows 300 ms beyond kLetGoAfterMs for the teardown itself.
        QVERIFY2(clock.elapsed() < TBackgroundWork::kLetGoAfterMs + 300, qPrintable(QString::number(clock.elapsed())));
        // The worker is still spinning, so the runner ended without joining it.
        QVERIFY(!*ended);
        *open = true;
        // Once released, the worker finishes on its own; the following processEvents gives any
        // queued delivery or error box its chance, and neither may appear.
        QTRY_VERIFY(*ended);
        QCoreApplication::processEvents();
        QVERIFY(!delivered);
        QVERIFY(dialogs.asked.empty());
    }

    // A runner with its own place for errors shows them there; a cancelled evaluation is no error anywhere.
    void errorsGoToTheirPlaceAndACancelGoesNowhere_data() {
        QTest::addColumn<bool>("onWorker");
        QTest::addColumn<bool>("errorPlace");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("boxes");
        const QStringList memory{QStringLiteral("内存不足，无法完成计算。")};
        // onWorker chooses Run or RunHere, errorPlace installs SetErrorShown, and cancelled throws
        // EEvaluationCancelled instead of bad_alloc; the last row shows that a cancel stays silent
        // even with its own error place installed.
        QTest::newRow("worker, own place") << true << true << false << memory << QStringList();
        QTest::newRow("window's thread, own place") << false << true << false << memory << QStringList();
        QTest::newRow("worker, box") << true << false << false << QStringList() << memory;
        QTest::newRow("worker, cancelled") << true << false << true << QStringList() << QStringList();
        QTest::newRow("window's thread, cancelled") << false << true << true << QStringList() << QStringList();
    }
    void errorsGoToTheirPlaceAndACancelGoesNowhere() {
        QFETCH(bool, onWorker);
        QFETCH(bool, errorPlace);
        QFETCH(bool, cancelled);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, boxes);
        QWidget window;
        TScriptedDialogs dialogs;
        TBackgroundWork work(&window, dialogs);
        QStringList inPlace;
        if (errorPlace) work.SetErrorShown([&inPlace](const QString& text) { inPlace << text; });
        QSignalSpy failed(&work, &TBackgroundWork::Failed);
        QSignalSpy finished(&work, &TBackgroundWork::Finished);
        // Declared as returning int so it fits Run<int> and RunHere<int>, though it only throws.
        const auto fails = [cancelled](const TCancelFlag&) -> int {
            if (cancelled) throw EEvaluationCancelled();
            throw std::bad_alloc();
        };
        if (onWorker)
            work.Run<int>(fails, [](int) {});
        else
            work.RunHere<int>(fails, [](int) {});
        QVERIFY(WaitIdle(work));
        QCOMPARE(inPlace, shown);
        QCOMPARE(dialogs.messages(), boxes);
        // Failed is emitted once for bad_alloc and never for a cancel; Finished is emitted once in
        // every row.
        QCOMPARE(failed.count(), cancelled ? 0 : 1);
        QCOMPARE(finished.count(), 1);
    }

    // The delays are the runner's own: here the box comes first and the cursor not at all.
    void theBusyDelaysAreTheRunners() {
        QWidget window;
        window.show();
        TScriptedDialogs dialogs;
        QPushButton button(&window);
        QAction action;
        // cursorMs of 600000 (ten minutes) keeps the cursor from changing during the test, while
        // progressMs of 1 brings the progress box almost at once; the button and the action added
        // by AddTrigger are the controls disabled while the job runs.
        TBackgroundWork work(&window, dialogs, &button, {.cursorMs = 600000, .progressMs = 1});
        work.AddTrigger(&action);
        TGate gate;
        work.Run<int>([&gate](const TCancelFlag& cancel) { return gate(cancel); }, [](int) {});
        // Disabled as Run returns, before any event is processed.
        QVERIFY(!button.isEnabled() && !action.isEnabled());
        QTRY_VERIFY(work.Progress() != nullptr);
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
        gate.open = true;
        QVERIFY(WaitIdle(work));
        QVERIFY(button.isEnabled() && action.isEnabled());
        // Once idle, both controls are enabled again and no progress box remains.
        QVERIFY(!work.Progress());
    }

    // The progress box carries its window's title, wide enough for a window manager to show all of it in a bold
    // face beside its frame's icon and buttons; a title wider than the screen is the screen's width.
    void theProgressBoxShowsItsWholeTitle_data() {
        QTest::addColumn<QString>("title");
        QTest::newRow("a tool window") << "无限位整数四则运算";
        QTest::newRow("wider than the screen") << QStringLiteral("无限位整数四则运算").repeated(100);
    }
    void theProgressBoxShowsItsWholeTitle() {
        QFETCH(QString, title);
        QWidget window;
        window.setWindowTitle(title);
        window.show();
        TScriptedDialogs dialogs;
        // No button to disable is passed; only the progress delay matters here.
        TBackgroundWork work(&window, dialogs, nullptr, {.cursorMs = 600000, .progressMs = 1});
        TGate gate;
        work.Run<int>([&gate](const TCancelFlag& cancel) { return gate(cancel); }, [](int) {});
        QTRY_VERIFY(work.Progress() != nullptr && work.Progress()->isVisible());
        QWidget* box = work.Progress();
        QCOMPARE(box->windowTitle(), title);
        QFont bold = QApplication::font();
        bold.setBold(true);
        // The available width, which excludes panels, not the full screen.
        const int screen = box->screen()->availableGeometry().width();
        // A bold advance plus 100 pixels for the frame's icon and buttons, capped at the screen: a
        // 300-pixel title needs 400, and the title repeated 100 times needs exactly the screen
        // width.
        const int needed = std::min(QFontMetrics(bold).horizontalAdvance(title) + 100, screen);
        QVERIFY2(box->width() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(needed)));
        QVERIFY(box->width() <= screen);
        gate.open = true;
        QVERIFY(WaitIdle(work));
    }

    void shortWorkRunsAtOnceWithTheSameReport() {
        QWidget window;
        TScriptedDialogs dialogs;
        TBackgroundWork work(&window, dialogs);
        int delivered = 0;
        // RunHere runs at once: delivered is 5 as soon as the call returns, with no event
        // processing in between.
        work.RunHere<int>([](const TCancelFlag&) { return 5; }, [&delivered](int v) { delivered = v; });
        QCOMPARE(delivered, 5);
        // Created after the first RunHere, so the spy counts only the failing call.
        QSignalSpy failed(&work, &TBackgroundWork::Failed);
        work.RunHere<int>([](const TCancelFlag&) -> int { throw std::bad_alloc(); }, [](int) {});
        QCOMPARE(failed.count(), 1);
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("内存不足，无法完成计算。")});
        // The same critical box that Run would show.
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
        // One exception of each kind is turned into an exception_ptr for ErrorText; kind 3 falls
        // to the default branch, which throws a plain int that is not derived from std::exception.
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
        // QTRY keeps the event loop turning until the timer has fired and the box has been
        // recorded.
        QTRY_COMPARE(dialogs.asked.size(), size_t(1));
        QCOMPARE(dialogs.asked.front().text, QStringLiteral("内存不足，无法完成计算。"));
        QCOMPARE(dialogs.asked.front().title, QStringLiteral("Numlet"));
    }
};

// QTEST_MAIN supplies a main() that creates the QApplication the widgets need and runs every
// private slot in order.
QTEST_MAIN(TBackgroundWorkTest)
#include "background_work_test.moc"
