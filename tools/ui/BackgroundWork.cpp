// TBackgroundWork: one worker thread per calculation, its result delivered through a queued signal.
#include "BackgroundWork.h"

#include "Dialogs.h"
#include "ErrorReport.h"

#include <QAbstractButton>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <stdexcept>

namespace {

QString ErrorText(const std::exception_ptr& error)
{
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
    : QObject(window), window_(window), dialogs_(dialogs), trigger_(trigger), progressTimer_(new QTimer(this))
{
    progressTimer_->setSingleShot(true);
    progressTimer_->setInterval(kProgressDelayMs);
    connect(progressTimer_, &QTimer::timeout, this, &TBackgroundWork::ShowProgress);
}

TBackgroundWork::~TBackgroundWork()
{
    if (running_)
        running_->cancel->store(true);
    for (QThread* thread : threads_) {
        thread->wait();
        delete thread;
    }
}

void TBackgroundWork::Start(std::function<void(const TCancelFlag&)> work, std::function<void()> deliver)
{
    if (running_)
        Cancel();
    auto job = std::make_shared<TJob>();
    job->cancel = std::make_shared<TCancelFlag>(false);
    job->deliver = std::move(deliver);
    running_ = job;

    QThread* thread = QThread::create([job, work = std::move(work)]() mutable {
        try {
            work(*job->cancel);
        } catch (...) {
            job->error = std::current_exception();
        }
    });
    threads_.push_back(thread);
    connect(thread, &QThread::finished, this, [this, thread, job] { WorkEnded(thread, job); });

    if (trigger_)
        trigger_->setEnabled(false);
    window_->setCursor(Qt::BusyCursor);
    progressTimer_->start();
    thread->start();
}

void TBackgroundWork::ShowProgress()
{
    // A window closed during its work shows no box of its own; its result still arrives.
    if (!running_ || !window_->isVisible())
        return;
    // One box per window, made at its first use and shown again later: making a window costs more than showing it.
    if (!progress_) {
        progress_ = new QProgressDialog(QStringLiteral("正在计算，请稍候…"), QStringLiteral("取消"), 0, 0, window_);
        progress_->setObjectName(QStringLiteral("progressBox"));
        progress_->setWindowModality(Qt::WindowModal);
        progress_->setAutoClose(false);
        progress_->setAutoReset(false);
        connect(progress_, &QProgressDialog::canceled, this, &TBackgroundWork::Cancel);
    }
    progress_->reset();
    progress_->setWindowTitle(window_->windowTitle());
    progress_->show();
    progressShown_ = true;
}

void TBackgroundWork::Cancel()
{
    if (!running_)
        return;
    running_->cancel->store(true);
    running_.reset();
    Idle();
    emit Finished();
}

void TBackgroundWork::WorkEnded(QThread* thread, const std::shared_ptr<TJob>& job)
{
    threads_.erase(std::remove(threads_.begin(), threads_.end(), thread), threads_.end());
    thread->deleteLater();
    if (job != running_)
        return;  // cancelled: its result is dropped
    running_.reset();
    Idle();
    if (job->error) {
        ReportError(dialogs_, window_, QStringLiteral("Numlet"), ErrorText(job->error));
        emit Failed();
    } else
        job->deliver();
    emit Finished();
}

void TBackgroundWork::Idle()
{
    progressTimer_->stop();
    if (progressShown_) {
        progressShown_ = false;
        progress_->hide();
    }
    window_->unsetCursor();
    if (trigger_)
        trigger_->setEnabled(true);
}
