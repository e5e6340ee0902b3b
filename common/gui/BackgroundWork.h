// The one runner of the windows' long work: a job runs on a worker thread while the window goes on; the busy
// cursor shows after a moment and a progress box with Cancel for work that takes long; the result (or the
// error report) comes back on the window's thread only if the input it was computed from is still current.
#pragma once

#include <QAbstractButton>
#include <QAction>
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
// early (the engine raises EEvaluationCancelled), and whatever it returns then is thrown away.
using TCancelFlag = std::atomic_bool;

// How long work runs before the window shows that it is busy.
struct TBusyDelays {
    int cursorMs = 150;
    int progressMs = 500;
};

class TBackgroundWork : public QObject {
    Q_OBJECT
public:
    // `trigger` (and every action added with AddTrigger) is disabled while work runs, so a second click cannot
    // start a second calculation.
    TBackgroundWork(QWidget* window, TDialogs& dialogs, QAbstractButton* trigger = nullptr, TBusyDelays delays = {});
    // Cancels the work and waits for its worker at most kLetGoAfterMs: no result reaches a window that is being
    // destroyed, and a worker still running then is let go (it holds nothing of the window).
    ~TBackgroundWork() override;

    static constexpr int kBusyCursorDelayMs = TBusyDelays{}.cursorMs;
    static constexpr int kProgressDelayMs = TBusyDelays{}.progressMs;
    static constexpr int kLetGoAfterMs = 500;

    // Asked on the window's thread when the result is ready: false when the window's input has changed since
    // the work started (a document revision, a tool window's fields), and the result is then dropped.
    using TStillCurrent = std::function<bool()>;
    // Where an error of this runner's work is shown instead of the general error report.
    using TErrorShown = std::function<void(const QString& text)>;

    void AddTrigger(QAction* trigger);

    // work(cancel) runs on a worker thread and returns a Result; done(Result) then runs on the window's thread
    // unless the work was cancelled or replaced, its input is no longer current, or the window was closed
    // meanwhile. An exception from work goes to the error report (under the same conditions); a cancelled
    // evaluation's goes nowhere. Running while busy drops the running job: the newest input wins. One worker
    // at a time: a job that finds a cancelled worker still running waits for it to end.
    template <class Result, class Work, class Done>
    void Run(Work work, Done done, const TStillCurrent& stillCurrent = {}) {
        auto slot = std::make_shared<std::optional<Result>>();
        Start([slot, work = std::move(work)](const TCancelFlag& cancel) mutable { slot->emplace(work(cancel)); },
              [slot, done = std::move(done)]() mutable { done(std::move(**slot)); }, stillCurrent);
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
    // Errors go to `shown` rather than to a message box: a result kept up to date shows its error in its place.
    void SetErrorShown(TErrorShown shown) { FErrorShown = std::move(shown); }

    bool IsBusy() const { return FRunning != nullptr; }
    // Worker threads not yet ended, a cancelled one included (never more than one).
    int LiveWorkers() const { return FThread ? 1 : 0; }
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
    // What the worker thread shares with the window's: nothing of the window.
    struct TWorker {
        TCancelFlag cancel{false};
        std::function<void(const TCancelFlag&)> work;
        std::exception_ptr error;
    };
    struct TJob {
        std::shared_ptr<TWorker> worker;
        std::function<void()> deliver;
        TStillCurrent stillCurrent;
        bool windowShown = false;
        bool started = false;
    };

    void Start(std::function<void(const TCancelFlag&)> work, std::function<void()> deliver, TStillCurrent stillCurrent);
    void Launch(const std::shared_ptr<TJob>& job);
    void ShowBusyCursor();
    void ShowProgress();
    void WorkEnded(QThread* thread, const std::shared_ptr<TJob>& job);
    void Report(const std::exception_ptr& error);
    void Idle();
    void EnableTriggers(bool enabled);

    QWidget* FWindow;
    TDialogs& FDialogs;
    QPointer<QAbstractButton> FTrigger;
    std::vector<QPointer<QAction>> FActions;
    QTimer* FCursorTimer;
    QTimer* FProgressTimer;
    QPointer<QProgressDialog> FProgress;
    bool FProgressShown = false;
    bool FCursorShown = false;
    bool FQuiet = false;
    TErrorShown FErrorShown;
    // The job whose result the window waits for: running, or waiting for a cancelled worker to end.
    std::shared_ptr<TJob> FRunning;
    // The one worker thread alive, the running job's or a cancelled one's.
    QThread* FThread = nullptr;
};
