// RunWithoutFreezing: one worker thread per long calculation, a local event loop and a delayed busy cursor.
#include "common/gui/WithoutFreezing.h"

#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace {

// Shorter waits need no cursor of their own.
constexpr int kBusyCursorDelayMs = 150;

}  // namespace

bool IsLongCalculation(const std::vector<std::string>& lines) {
    std::size_t length = 0;
    for (const std::string& line : lines) length += line.size();
    return length >= static_cast<std::size_t>(kLongCalculationText);
}

void RunWithoutFreezing(const std::function<void()>& work) {
    std::exception_ptr error;
    QThread* thread = QThread::create([&] {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
    });
    QEventLoop loop;
    // Queued, so the loop below always runs and sees the end even when the work is over before it starts.
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    bool busy = false;
    QTimer busyCursor;
    busyCursor.setSingleShot(true);
    QObject::connect(&busyCursor, &QTimer::timeout, [&busy] {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        busy = true;
    });
    busyCursor.start(kBusyCursorDelayMs);
    thread->start();
    // User input still reaches the windows (the caller keeps a second start of the same command out).
    loop.exec();
    thread->wait();
    delete thread;
    if (busy) QApplication::restoreOverrideCursor();
    if (error) std::rethrow_exception(error);
}

bool RunForWindow(QWidget* window, bool& running, const std::function<void()>& work) {
    const bool shown = window->isVisible();
    struct TRunning {
        bool& flag;
        ~TRunning() { flag = false; }
    } reset{running};
    running = true;
    RunWithoutFreezing(work);
    return !shown || window->isVisible();
}
