// TBackgroundWork: one worker thread per calculation, its result delivered through a queued signal.
#include "tools/ui/BackgroundWork.h"

#include "common/gui/Dialogs.h"
#include "common/gui/ErrorReport.h"

#include <QAbstractButton>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <stdexcept>

namespace {

// The error is rethrown to find its kind. bad_alloc is caught before std::exception, which it
// derives from, so the user sees "内存不足" and not its what() text.
QString ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("内存不足");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("未知错误");
    }
}

}  // namespace

TBackgroundWork::TBackgroundWork(QWidget* window, TDialogs& dialogs, QAbstractButton* trigger)
    : QObject(window), FWindow(window), FDialogs(dialogs), FTrigger(trigger), FProgressTimer(new QTimer(this)) {
    FProgressTimer->setSingleShot(true);
    FProgressTimer->setInterval(kProgressDelayMs);
    connect(FProgressTimer, &QTimer::timeout, this, &TBackgroundWork::ShowProgress);
}

TBackgroundWork::~TBackgroundWork() {
    // Only the running job is told to stop. Every thread still listed, including those of
    // cancelled jobs, is waited for before it is deleted.
    if (FRunning) FRunning->cancel->store(true);
    for (QThread* thread : FThreads) {
        thread->wait();
        delete thread;
    }
}

void TBackgroundWork::Start(std::function<void(const TCancelFlag&)> work, std::function<void()> deliver) {
    // The job it replaces is cancelled. Its thread may go on until its work looks at the flag, and
    // WorkEnded drops its result because that job is no longer FRunning.
    if (FRunning) Cancel();
    auto job = std::make_shared<TJob>();
    job->cancel = std::make_shared<TCancelFlag>(false);
    job->deliver = std::move(deliver);
    FRunning = job;

    // The thread holds its own pointer to the job, so the flag, deliver and error outlive Cancel's
    // reset. Any exception is kept for WorkEnded instead of ending the thread.
    QThread* thread = QThread::create([job, work = std::move(work)]() mutable {
        try {
            work(*job->cancel);
        } catch (...) {
            job->error = std::current_exception();
        }
    });
    FThreads.push_back(thread);
    // `finished` is emitted from the worker thread; with `this` as context, WorkEnded runs on this
    // object's thread.
    connect(thread, &QThread::finished, this, [this, thread, job] { WorkEnded(thread, job); });

    if (FTrigger) FTrigger->setEnabled(false);
    FWindow->setCursor(Qt::BusyCursor);
    // The box appears only when the work lasts longer than kProgressDelayMs.
    FProgressTimer->start();
    thread->start();
}

void TBackgroundWork::ShowProgress() {
    // A window closed during its work shows no box of its own; its result still arrives.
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
    // autoReset is off, so the box is reset by hand before each showing.
    FProgress->reset();
    FProgress->setWindowTitle(FWindow->windowTitle());
    FProgress->show();
    FProgressShown = true;
}

void TBackgroundWork::Cancel() {
    if (!FRunning) return;
    FRunning->cancel->store(true);
    // With FRunning cleared, WorkEnded ignores this job when its thread ends: Finished is emitted
    // here and deliver is never called.
    FRunning.reset();
    Idle();
    emit Finished();
}

void TBackgroundWork::WorkEnded(QThread* thread, const std::shared_ptr<TJob>& job) {
    // The ended thread leaves FThreads so the destructor neither waits for it nor deletes it
    // twice.
    FThreads.erase(std::remove(FThreads.begin(), FThreads.end(), thread), FThreads.end());
    thread->deleteLater();
    if (job != FRunning) return;  // cancelled: its result is dropped
    FRunning.reset();
    Idle();
    // An error is reported and Failed is emitted, otherwise deliver runs. Finished follows in both
    // cases.
    if (job->error) {
        ReportError(FDialogs, FWindow, QStringLiteral("Numlet"), ErrorText(job->error));
        emit Failed();
    } else
        job->deliver();
    emit Finished();
}

void TBackgroundWork::Idle() {
    FProgressTimer->stop();
    // The box is hidden only if it was shown, since it may never have been made.
    if (FProgressShown) {
        FProgressShown = false;
        FProgress->hide();
    }
    FWindow->unsetCursor();
    if (FTrigger) FTrigger->setEnabled(true);
}
