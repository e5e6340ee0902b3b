// Helpers of the tool-window tests: waiting for background work and typing into a field.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <QThread>
#include <QWidget>

#include "common/gui/BackgroundWork.h"

// Processes events until the calculation has been delivered (or cancelled) and every worker thread has
// ended; false after the timeout.
inline bool WaitForWork(const TBackgroundWork* work, int timeoutMs = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (work->IsBusy() || work->LiveWorkers() > 0) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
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
