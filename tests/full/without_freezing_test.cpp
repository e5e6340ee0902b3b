// Long calculations of the windows: the events go on while the work runs, the busy cursor shows once it
// takes long, its error comes back, and a window closed meanwhile is told so.
#include "common/gui/WithoutFreezing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <stdexcept>

namespace {

// Waits on the worker thread until seen is set (by the window's thread), for five seconds at most.
bool WaitFor(const std::atomic_bool& seen) {
    QElapsedTimer clock;
    clock.start();
    while (!seen.load()) {
        if (clock.elapsed() > 5000) return false;
        QThread::msleep(2);
    }
    return true;
}

}  // namespace

class TWithoutFreezingTest : public QObject {
    Q_OBJECT

private slots:
    void eventsAreHandledWhileTheWorkRuns() {
        std::atomic_bool timerRan{false};
        bool workSawIt = false;
        QTimer::singleShot(0, [&timerRan] { timerRan = true; });
        RunWithoutFreezing([&] { workSawIt = WaitFor(timerRan); });
        QVERIFY(workSawIt);
    }

    void theBusyCursorShowsOnlyWhileLongWorkRuns() {
        QVERIFY(!QApplication::overrideCursor());
        std::atomic_bool busySeen{false};
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&busySeen] {
            const QCursor* cursor = QApplication::overrideCursor();
            if (cursor && cursor->shape() == Qt::BusyCursor) busySeen = true;
        });
        poll.start(10);
        bool workSawIt = false;
        RunWithoutFreezing([&] { workSawIt = WaitFor(busySeen); });
        QVERIFY(workSawIt);
        QVERIFY(!QApplication::overrideCursor());

        // Short work leaves the cursor alone.
        busySeen = false;
        RunWithoutFreezing([] {});
        QTest::qWait(50);
        QVERIFY(!busySeen);
    }

    void anErrorOfTheWorkIsThrownAgain() {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, RunWithoutFreezing([] { throw std::runtime_error("lost"); }));
        QVERIFY(!QApplication::overrideCursor());
    }

    void aWindowClosedMeanwhileIsToldSo() {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool running = false;
        bool runningSeen = false;
        std::atomic_bool closed{false};
        QTimer::singleShot(0, [&] {
            runningSeen = running;
            window.close();
            closed = true;
        });
        QVERIFY(!RunForWindow(&window, running, [&] { WaitFor(closed); }));
        QVERIFY(runningSeen);
        QVERIFY(!running);

        // A window that stays open, or was never shown, is told to go on.
        QVERIFY(RunForWindow(&window, running, [] {}));
        window.show();
        QVERIFY(RunForWindow(&window, running, [] {}));
    }
};

QTEST_MAIN(TWithoutFreezingTest)
#include "without_freezing_test.moc"
