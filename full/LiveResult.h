// TLiveResult: what Calculate would give for the current scope, worked out a moment after the last change.
// A short document is worked out on the window's thread; a long one on a worker (TBackgroundResult).
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/DocumentCalculation.h"
#include "full/DocumentScope.h"

class QWidget;
class TBackgroundResult;
class TDialogs;
class TKelParser;

class TLiveResult : public QObject {
    Q_OBJECT
public:
    using TScope = std::function<TScopeSnapshot()>;

    // scope: the current scope, taken when the round starts. Its lines are read from it on the window's
    // thread only when it is short; a long one is split into lines on the worker, with its calculation.
    TLiveResult(QWidget& window, TDialogs& dialogs, TScope scope);
    ~TLiveResult() override;

    // After the last key: long enough to let a word be typed, short enough to feel immediate.
    static constexpr int kDelayMs = 150;

    // Restarts the short wait after which the result follows the latest change.
    void Schedule();
    // Works the result out now (or, while a long one runs, as soon as it ends).
    void Update();
    // A long document's result is still being worked out.
    bool Pending() const;

signals:
    // The outcome for these lines, which are still the scope's lines.
    void Ready(const std::vector<std::string>& lines, const TLinesOutcome& outcome);
    // What stopped the calculation (running out of memory, say), in words.
    void Failed(const QString& text);

private:
    void Round();

    TScope FScope;
    TBackgroundResult* FResult;
    // The worker has a parser of its own; this one serves short documents on the window's thread.
    std::unique_ptr<TKelParser> FParser;
};
