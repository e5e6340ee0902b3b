// Helpers of the tool-window tests: waiting for background work, work that runs until it is cancelled, the
// child processes under way, and typing into a field.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <thread>

#include "common/gui/BackgroundWork.h"

// Processes events until the calculation has been delivered (or cancelled) and every worker thread has
// ended; false after the timeout.
inline bool WaitForWork(const TBackgroundWork* work, int timeoutMs = 60000) {
    return QTest::qWaitFor([work] { return !work->IsBusy() && work->LiveWorkers() == 0; }, timeoutMs);
}

// Work for a TBackgroundWork that runs until it is cancelled, however long that takes, as a loop that checks the
// flag does; `started` is set once it runs, for the test to wait on.
inline int RunUntilCancelled(const TCancelFlag& cancel, std::atomic_bool* started = nullptr) {
    if (started) *started = true;
    while (!cancel) std::this_thread::yield();
    return 1;
}

// The child processes of this test not yet reaped: a long-integer calculation runs in one while it is under way.
inline int ChildProcesses() {
    int count = 0;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(QStringLiteral("/proc/self/task/%1/children").arg(task));
        if (children.open(QIODevice::ReadOnly))
            count += static_cast<int>(QString::fromLatin1(children.readAll()).split(u' ', Qt::SkipEmptyParts).size());
    }
    return count;
}

// Types each character as a key press carrying that text, as a keyboard or an input method would; unlike
// QTest::keyClicks it also takes characters beyond ASCII.
inline void TypeText(QWidget* field, const QString& text) {
    for (const QChar c : text) {
        const int key = c.unicode() < 128 ? QChar(c).toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &release);
    }
}
