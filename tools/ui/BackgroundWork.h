// Runs a tool window's long calculation off the window's thread, with a busy cursor, a progress box with
// Cancel after half a second, and delivery of the result (or the error report) back on the window's thread.
#pragma once

#include <QAbstractButton>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QThread;
class QTimer;
class QWidget;
class TDialogs;

// Set when the user cancels or the window goes away; work that loops may stop early, and whatever it
// returns then is thrown away.
using TCancelFlag = std::atomic_bool;

class TBackgroundWork : public QObject {
    Q_OBJECT
public:
    // `trigger` is disabled while work runs, so a second click cannot start a second calculation.
    TBackgroundWork(QWidget* window, TDialogs& dialogs, QAbstractButton* trigger);
    // Cancels and waits for the running work: no result reaches a window that is being destroyed.
    ~TBackgroundWork() override;

    static constexpr int kProgressDelayMs = 500;

    // work(cancel) runs on a worker thread and returns a Result; done(Result) then runs on the window's
    // thread unless the work was cancelled. An exception from work goes to the general error report.
    template <class Result, class Work, class Done>
    void Run(Work work, Done done) {
        auto slot = std::make_shared<std::optional<Result>>();
        Start([slot, work = std::move(work)](const TCancelFlag& cancel) mutable { slot->emplace(work(cancel)); },
              [slot, done = std::move(done)]() mutable { done(std::move(**slot)); });
    }

    bool IsBusy() const { return FRunning != nullptr; }
    // Worker threads not yet ended, cancelled ones included.
    int LiveWorkers() const { return static_cast<int>(FThreads.size()); }
    // Nothing of the running work will be shown; the window is ready for the next calculation at once.
    void Cancel();
    // The progress box while it is shown, else null.
    QProgressDialog* Progress() const { return FProgressShown ? FProgress.data() : nullptr; }

signals:
    // After the work's exception was reported, before Finished.
    void Failed();
    // After the result was shown, the error reported or the work cancelled.
    void Finished();

private:
    struct TJob {
        std::shared_ptr<TCancelFlag> cancel;
        std::function<void()> deliver;
        std::exception_ptr error;
    };

    void Start(std::function<void(const TCancelFlag&)> work, std::function<void()> deliver);
    void ShowProgress();
    void WorkEnded(QThread* thread, const std::shared_ptr<TJob>& job);
    void Idle();

    QWidget* FWindow;
    TDialogs& FDialogs;
    QPointer<QAbstractButton> FTrigger;
    QTimer* FProgressTimer;
    QPointer<QProgressDialog> FProgress;
    bool FProgressShown = false;
    std::shared_ptr<TJob> FRunning;
    // Every worker thread still alive, the cancelled ones included; the destructor waits for them.
    std::vector<QThread*> FThreads;
};
