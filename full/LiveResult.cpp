// TLiveResult: a timer, the runner and a parser; the window shows what comes out of Ready.
#include "full/LiveResult.h"

#include "common/gui/BackgroundWork.h"
#include "engine/KelParser10.h"

#include <QTimer>
#include <QWidget>

namespace {

// CalculateLines, where whatever stops it (memory, say) is Calculate's to report: the live field then only
// says it has no value.
TLinesOutcome LiveOutcome(const std::vector<std::string>& lines, TKelParser& parser) {
    try {
        return CalculateLines(lines, parser);
    } catch (const std::exception&) {
        return {};
    }
}

struct TLiveAnswer {
    std::vector<std::string> lines;
    TLinesOutcome outcome;
};

}  // namespace

TLiveResult::TLiveResult(QWidget& window, TDialogs& dialogs, TScope scope)
    : QObject(&window),
      FScope(std::move(scope)),
      FTimer(new QTimer(this)),
      FWork(new TBackgroundWork(&window, dialogs)),
      FParser(std::make_unique<TKelParser>()) {
    FTimer->setSingleShot(true);
    FTimer->setInterval(kDelayMs);
    connect(FTimer, &QTimer::timeout, this, &TLiveResult::Update);
    FWork->SetQuiet(true);
    connect(FWork, &TBackgroundWork::Finished, this, [this] {
        if (!FRerun) return;
        FRerun = false;
        Update();
    });
}

TLiveResult::~TLiveResult() = default;

void TLiveResult::Schedule() {
    ++FGeneration;  // whatever is being worked out now is for an older text
    FTimer->start();
}

bool TLiveResult::Pending() const { return FWork->IsBusy(); }

void TLiveResult::Update() {
    FTimer->stop();
    if (FWork->IsBusy()) {
        FRerun = true;
        return;
    }
    TScopeSnapshot scope = FScope();
    const auto deliver = [this](TLiveAnswer answer) { Deliver(answer.lines, answer.outcome); };
    // A long document would hold up typing: it is read into lines and worked out on a worker thread.
    if (ScopeLength(scope) < static_cast<qsizetype>(kLongCalculationText)) {
        std::vector<std::string> lines = ScopeLinesOf(scope);
        if (!IsLongCalculation(lines)) {
            FWork->RunHere<TLiveAnswer>(
                [this, &lines](const TCancelFlag&) {
                    TLiveAnswer answer{std::move(lines), {}};
                    answer.outcome = LiveOutcome(answer.lines, *FParser);
                    return answer;
                },
                deliver);
            return;
        }
    }
    const quint64 generation = FGeneration;
    FWork->Run<TLiveAnswer>(
        [scope = std::move(scope)](const TCancelFlag&) {
            TKelParser parser;
            TLiveAnswer answer{ScopeLinesOf(scope), {}};
            answer.outcome = LiveOutcome(answer.lines, parser);
            return answer;
        },
        deliver, [this, generation] { return generation == FGeneration && !FRerun; });
}

void TLiveResult::Deliver(const std::vector<std::string>& lines, const TLinesOutcome& outcome) {
    emit Ready(lines, outcome);
}
