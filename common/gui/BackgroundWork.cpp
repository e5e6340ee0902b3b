// TBackgroundWork: one worker thread per job, its result delivered through a queued signal.
#include "common/gui/BackgroundWork.h"

#include "common/gui/Dialogs.h"
#include "common/gui/ErrorReport.h"

#include <QAbstractButton>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>

TBackgroundWork::TBackgroundWork(QWidget* window, TDialogs& dialogs, QAbstractButton* trigger)
    : QObject(window),
      FWindow(window),
      FDialogs(dialogs),
      FTrigger(trigger),
      FCursorTimer(new QTimer(this)),
      FProgressTimer(new QTimer(this)) {
    FCursorTimer->setSingleShot(true);
    FCursorTimer->setInterval(kBusyCursorDelayMs);
    connect(FCursorTimer, &QTimer::timeout, this, &TBackgroundWork::ShowBusyCursor);
    FProgressTimer->setSingleShot(true);
    FProgressTimer->setInterval(kProgressDelayMs);
    connect(FProgressTimer, &QTimer::timeout, this, &TBackgroundWork::ShowProgress);
}

TBackgroundWork::~TBackgroundWork() {
    if (FRunning) FRunning->cancel->store(true);
    for (QThread* thread : FThreads) {
        thread->wait();
        delete thread;
    }
}

void TBackgroundWork::Start(std::function<void(const TCancelFlag&)> work, std::function<void()> deliver,
                            TStillCurrent stillCurrent) {
    if (FRunning) Cancel();
    auto job = std::make_shared<TJob>();
    job->cancel = std::make_shared<TCancelFlag>(false);
    job->deliver = std::move(deliver);
    job->stillCurrent = std::move(stillCurrent);
    job->windowShown = FWindow->isVisible();
    FRunning = job;

    QThread* thread = QThread::create([job, work = std::move(work)]() mutable {
        try {
            work(*job->cancel);
        } catch (...) {
            job->error = std::current_exception();
        }
    });
    FThreads.push_back(thread);
    connect(thread, &QThread::finished, this, [this, thread, job] { WorkEnded(thread, job); });

    if (FTrigger) FTrigger->setEnabled(false);
    if (!FQuiet) {
        FCursorTimer->start();
        FProgressTimer->start();
    }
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
    FProgress->show();
    FProgressShown = true;
}

void TBackgroundWork::Cancel() {
    if (!FRunning) return;
    FRunning->cancel->store(true);
    FRunning.reset();
    Idle();
    emit Finished();
}

void TBackgroundWork::WorkEnded(QThread* thread, const std::shared_ptr<TJob>& job) {
    FThreads.erase(std::remove(FThreads.begin(), FThreads.end(), thread), FThreads.end());
    thread->deleteLater();
    if (job != FRunning) return;  // cancelled or replaced: its result is dropped
    FRunning.reset();
    Idle();
    // A result for input that has changed, or for a window closed meanwhile, would be a wrong answer now.
    const bool stale = (job->stillCurrent && !job->stillCurrent()) || (job->windowShown && !FWindow->isVisible());
    if (!stale) {
        try {
            if (job->error) std::rethrow_exception(job->error);
            job->deliver();
        } catch (...) {
            Report(std::current_exception());
        }
    }
    emit Finished();
}

void TBackgroundWork::Report(const std::exception_ptr& error) {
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
    if (FTrigger) FTrigger->setEnabled(true);
}
