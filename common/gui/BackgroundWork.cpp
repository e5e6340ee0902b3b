// TBackgroundWork: one worker thread at a time, its result delivered through a queued signal.
#include "common/gui/BackgroundWork.h"

#include "common/gui/Dialogs.h"
#include "common/gui/ErrorReport.h"
#include "engine/KelExceptions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QProgressDialog>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const EEvaluationCancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}

// A box's width at which the window manager shows the whole title: it draws it in a bold face, often larger than
// ours, between the frame's icon and buttons, and shortens it in the middle when it does not fit.
int WidthForTitle(const QString& title, const QWidget& box) {
    QFont font = QApplication::font();
    font.setBold(true);
    constexpr int kFrameButtons = 140;  // the icon and up to five buttons of a frame's title bar
    const int wanted = QFontMetrics(font).horizontalAdvance(title) * 5 / 4 + kFrameButtons;
    const QScreen* screen = box.screen();
    return screen ? std::min(wanted, screen->availableGeometry().width()) : wanted;
}

}  // namespace

TBackgroundWork::TBackgroundWork(QWidget* window, TDialogs& dialogs, QAbstractButton* trigger, TBusyDelays delays)
    : QObject(window),
      FWindow(window),
      FDialogs(dialogs),
      FTrigger(trigger),
      FCursorTimer(new QTimer(this)),
      FProgressTimer(new QTimer(this)) {
    FCursorTimer->setSingleShot(true);
    FCursorTimer->setInterval(delays.cursorMs);
    connect(FCursorTimer, &QTimer::timeout, this, &TBackgroundWork::ShowBusyCursor);
    FProgressTimer->setSingleShot(true);
    FProgressTimer->setInterval(delays.progressMs);
    connect(FProgressTimer, &QTimer::timeout, this, &TBackgroundWork::ShowProgress);
}

TBackgroundWork::~TBackgroundWork() {
    if (FRunning) FRunning->worker->cancel.store(true);
    if (!FThread) return;
    // The worker's end no longer concerns anyone here.
    disconnect(FThread, nullptr, this, nullptr);
    if (FThread->wait(QDeadlineTimer(kLetGoAfterMs)))
        delete FThread;
    else
        connect(FThread, &QThread::finished, FThread, &QObject::deleteLater);
}

void TBackgroundWork::AddTrigger(QAction* trigger) { FActions.emplace_back(trigger); }

void TBackgroundWork::Start(std::function<void(const TCancelFlag&)> work, std::function<void()> deliver,
                            TStillCurrent stillCurrent) {
    if (FRunning) Cancel();
    auto job = std::make_shared<TJob>();
    job->worker = std::make_shared<TWorker>();
    job->worker->work = std::move(work);
    job->deliver = std::move(deliver);
    job->stillCurrent = std::move(stillCurrent);
    job->windowShown = FWindow->isVisible();
    FRunning = job;

    EnableTriggers(false);
    if (!FQuiet) {
        FCursorTimer->start();
        FProgressTimer->start();
    }
    // A cancelled worker still running: this job starts when it ends, so that no more than one is ever left over.
    if (!FThread) Launch(job);
}

void TBackgroundWork::Launch(const std::shared_ptr<TJob>& job) {
    job->started = true;
    QThread* thread = QThread::create([worker = job->worker] {
        try {
            worker->work(worker->cancel);
        } catch (...) {
            worker->error = std::current_exception();
        }
        // What the work holds goes with the thread's end, not with the window.
        worker->work = nullptr;
    });
    FThread = thread;
    connect(thread, &QThread::finished, this, [this, thread, job] { WorkEnded(thread, job); });
    thread->start();
}

void TBackgroundWork::ShowBusyCursor() {
    if (!FRunning) return;
    FWindow->setCursor(Qt::BusyCursor);
    FCursorShown = true;
}

void TBackgroundWork::ShowProgress() {
    // A window closed during its work shows no box of its own.
    if (!FRunning || !FWindow->isVisible()) return;
    // One box per window, made at its first use and shown again later: making a window costs more than showing it.
    if (!FProgress) {
        FProgress = new QProgressDialog(QStringLiteral("正在计算，请稍候…"), QStringLiteral("取消"), 0, 0, FWindow);
        FProgress->setObjectName(QStringLiteral("progressBox"));
        FProgress->setWindowModality(Qt::WindowModal);
        FProgress->setAutoClose(false);
        FProgress->setAutoReset(false);
        connect(FProgress, &QProgressDialog::canceled, this, &TBackgroundWork::Cancel);
    }
    FProgress->reset();
    FProgress->setWindowTitle(FWindow->windowTitle());
    FProgress->setMinimumWidth(WidthForTitle(FProgress->windowTitle(), *FProgress));
    FProgress->show();
    FProgressShown = true;
}

void TBackgroundWork::Cancel() {
    if (!FRunning) return;
    FRunning->worker->cancel.store(true);
    FRunning.reset();
    Idle();
    emit Finished();
}

void TBackgroundWork::WorkEnded(QThread* thread, const std::shared_ptr<TJob>& job) {
    FThread = nullptr;
    thread->deleteLater();
    if (job != FRunning) {
        // Cancelled or replaced: its result is dropped, and a job that waited for it starts.
        if (FRunning && !FRunning->started) Launch(FRunning);
        return;
    }
    FRunning.reset();
    Idle();
    // A result for input that has changed, or for a window closed meanwhile, would be a wrong answer now.
    const bool stale = (job->stillCurrent && !job->stillCurrent()) || (job->windowShown && !FWindow->isVisible());
    if (!stale) {
        try {
            if (job->worker->error) std::rethrow_exception(job->worker->error);
            job->deliver();
        } catch (...) {
            Report(std::current_exception());
        }
    }
    emit Finished();
}

void TBackgroundWork::Report(const std::exception_ptr& error) {
    if (IsCancellation(error)) return;
    if (FErrorShown)
        FErrorShown(ErrorText(error));
    else
        ReportError(FDialogs, FWindow, QStringLiteral("Numlet"), ErrorText(error));
    emit Failed();
}

void TBackgroundWork::Idle() {
    FCursorTimer->stop();
    FProgressTimer->stop();
    if (FProgressShown) {
        FProgressShown = false;
        FProgress->hide();
    }
    if (FCursorShown) {
        FCursorShown = false;
        FWindow->unsetCursor();
    }
    EnableTriggers(true);
}

void TBackgroundWork::EnableTriggers(bool enabled) {
    if (FTrigger) FTrigger->setEnabled(enabled);
    for (const QPointer<QAction>& action : FActions)
        if (action) action->setEnabled(enabled);
}
