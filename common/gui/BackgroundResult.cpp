// TBackgroundResult: the short wait, the input's revision and the rerun around one quiet runner.
#include "common/gui/BackgroundResult.h"

#include "common/gui/InputRevision.h"

#include <QTimer>
#include <QWidget>

TBackgroundResult::TBackgroundResult(QObject* owner, QWidget& window, TDialogs& dialogs, int delayMs,
                                     std::function<void()> round, TBackgroundWork::TErrorShown showError)
    : QObject(owner),
      FTimer(new QTimer(this)),
      FWork(new TBackgroundWork(&window, dialogs)),
      FRevision(new TInputRevision(this)),
      FRound(std::move(round)) {
    // Reparented to this object, so Qt deletes the runner along with it.
    FWork->setParent(this);
    FWork->SetQuiet(true);
    FWork->SetErrorShown(std::move(showError));
    // Single-shot and restarted by every Schedule, so a burst of changes yields one round, delayMs
    // after the last one.
    FTimer->setSingleShot(true);
    FTimer->setInterval(delayMs);
    connect(FTimer, &QTimer::timeout, this, &TBackgroundResult::Update);
    connect(FWork, &TBackgroundWork::Finished, this, [this] {
        // A round asked for while the last one ran starts as soon as that one finishes.
        if (!FRerun) return;
        FRerun = false;
        Update();
    });
}

void TBackgroundResult::Schedule() {
    // Marking the change first makes the running round's answer stale before the wait restarts.
    FRevision->Changed();
    FTimer->start();
}

void TBackgroundResult::Update() {
    // Stopping the timer keeps a direct call from being followed by a second round when the wait
    // ends.
    FTimer->stop();
    if (FWork->IsBusy()) {
        FRerun = true;
        return;
    }
    FRound();
}

void TBackgroundResult::Stop() {
    FRevision->Changed();
    FTimer->stop();
    FRerun = false;
    FWork->Cancel();
}

bool TBackgroundResult::Pending() const { return FTimer->isActive() || FWork->IsBusy(); }

TBackgroundWork::TStillCurrent TBackgroundResult::Current() const {
    // The revision is taken when the round starts; its answer counts only if no change came since
    // and no rerun is waiting.
    return [this, current = FRevision->Current()] { return current() && !FRerun; };
}
