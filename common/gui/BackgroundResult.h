// TBackgroundResult: a result a window keeps up to date as its input changes (the live result, the running
// totals, the find count): worked out a short wait after the last change on a quiet runner, one round at a time;
// a change during a round asks for another, and the older round's answer is dropped. Its error is shown where
// the result is shown, never in a message box while the user types.
#pragma once

#include <QObject>

#include <functional>

#include "common/gui/BackgroundWork.h"

class QTimer;
class QWidget;
class TDialogs;
class TInputRevision;

class TBackgroundResult : public QObject {
    Q_OBJECT
public:
    // round starts a round through Run or RunHere, on the window's thread; showError puts an error's words in
    // the result's place.
    TBackgroundResult(QObject* owner, QWidget& window, TDialogs& dialogs, int delayMs, std::function<void()> round,
                      TBackgroundWork::TErrorShown showError);

    // The input changed: a round follows the short wait, and what the running one works out is dropped.
    void Schedule();
    // A round now, or as soon as the running one ends.
    void Update();
    // No round waits or runs, and nothing of the running one will be shown.
    void Stop();
    // A round runs on the worker.
    bool Running() const { return FWork->IsBusy(); }
    // A round waits for the short wait's end or runs.
    bool Pending() const;

    // The round's work on a worker; its answer is delivered while no change came after it.
    template <class Result, class Work, class Done>
    void Run(Work work, Done done) {
        FWork->Run<Result>(std::move(work), std::move(done), Current());
    }
    // The round's work, known to be short, at once on the window's thread.
    template <class Result, class Work, class Done>
    void RunHere(Work work, Done done) {
        FWork->RunHere<Result>(std::move(work), std::move(done));
    }

    TBackgroundWork& Work() const { return *FWork; }

private:
    TBackgroundWork::TStillCurrent Current() const;

    QTimer* FTimer;
    TBackgroundWork* FWork;
    TInputRevision* FRevision;
    std::function<void()> FRound;
    bool FRerun = false;
};
