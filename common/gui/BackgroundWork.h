// The one runner of the windows' long work: a job runs on a worker thread while the window goes on; the busy
// cursor shows after a moment and a progress box with Cancel for work that takes long; the result (or the
// error report) comes back on the window's thread only if the input it was computed from is still current.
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

// Set when the user cancels, newer work replaces the job or the window goes away; work that loops may stop
// early, and whatever it returns then is thrown away.
using TCancelFlag = std::atomic_bool;

class TBackgroundWork : public QObject {
    Q_OBJECT
public:
    // `trigger` is disabled while work runs, so a second click cannot start a second calculation.
    TBackgroundWork(QWidget* window, TDialogs& dialogs, QAbstractButton* trigger = nullptr);
    // Cancels and waits for every worker: no result reaches a window that is being destroyed, and no thread
    // outlives it.
    ~TBackgroundWork() override;

    static constexpr int kBusyCursorDelayMs = 150;
    static constexpr int kProgressDelayMs = 500;

    // Asked on the window's thread when the result is ready: false when the window's input has changed since
    // the work started (a document revision, a tool window's fields), and the result is then dropped.
    using TStillCurrent = std::function<bool()>;

    // work(cancel) runs on a worker thread and returns a Result; done(Result) then runs on the window's thread
    // unless the work was cancelled or replaced, its input is no longer current, or the window was closed
    // meanwhile. An exception from work goes to the general error report (under the same conditions).
    // Running while busy drops the running job: the newest input wins.
    template <class Result, class Work, class Done>
    void Run(Work work, Done done, TStillCurrent stillCurrent = {}) {
        auto slot = std::make_shared<std::optional<Result>>();
        Start([slot, work = std::move(work)](const TCancelFlag& cancel) mutable { slot->emplace(work(cancel)); },
              [slot, done = std::move(done)]() mutable { done(std::move(**slot)); }, std::move(stillCurrent));
    }

    // Work known to be short runs at once on the window's thread, with the same delivery and error report;
    // a running job is dropped first.
    template <class Result, class Work, class Done>
    void RunHere(Work work, Done done) {
        Cancel();
        try {
            const TCancelFlag never{false};
            done(work(never));
        } catch (...) {
            Report(std::current_exception());
        }
        emit Finished();
    }

    // Neither busy cursor nor progress box: for work the user did not ask for (a result kept up to date).
    void SetQuiet(bool quiet) { FQuiet = quiet; }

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
    // After the result was shown, the error reported, or the work cancelled or dropped.
    void Finished();

private:
    struct TJob {
        std::shared_ptr<TCancelFlag> cancel;
        std::function<void()> deliver;
        TStillCurrent stillCurrent;
        bool windowShown = false;
        std::exception_ptr error;
    };

    void Start(std::function<void(const TCancelFlag&)> work, std::function<void()> deliver, TStillCurrent stillCurrent);
    void ShowBusyCursor();
    void ShowProgress();
    void WorkEnded(QThread* thread, const std::shared_ptr<TJob>& job);
    void Report(const std::exception_ptr& error);
    void Idle();

    QWidget* FWindow;
    TDialogs& FDialogs;
    QPointer<QAbstractButton> FTrigger;
    QTimer* FCursorTimer;
    QTimer* FProgressTimer;
    QPointer<QProgressDialog> FProgress;
    bool FProgressShown = false;
    bool FCursorShown = false;
    bool FQuiet = false;
    std::shared_ptr<TJob> FRunning;
    // Every worker thread still alive, the cancelled ones included; the destructor waits for them.
    std::vector<QThread*> FThreads;
};
