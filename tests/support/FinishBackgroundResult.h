// Waiting for a result kept up to date in the background: a round that waits for its moment runs at once, and
// the caller goes on once the worker's answer is in.
#pragma once

#include <QCoreApplication>
#include <QEventLoop>

#include "common/gui/BackgroundResult.h"

inline void FinishBackgroundResult(TBackgroundResult& result) {
    if (result.Pending() && !result.Running()) result.Update();
    // The worker's end posts the event that delivers its answer (and may start the round asked for meanwhile).
    while (result.Running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
