// TLiveResult: the scope's lines through CalculateLines; the window shows what comes out of Ready or Failed.
#include "full/LiveResult.h"

#include "common/gui/BackgroundResult.h"
#include "engine/KelParser10.h"

#include <QWidget>

namespace {

struct TLiveAnswer {
    std::vector<std::string> lines;
    TLinesOutcome outcome;
};

}  // namespace

TLiveResult::TLiveResult(QWidget& window, TDialogs& dialogs, TScope scope)
    : QObject(&window), FScope(std::move(scope)), FParser(std::make_unique<TKelParser>()) {
    FResult = new TBackgroundResult(
        this, window, dialogs, kDelayMs, [this] { Round(); }, [this](const QString& text) { emit Failed(text); });
}

TLiveResult::~TLiveResult() = default;

void TLiveResult::Schedule() { FResult->Schedule(); }

bool TLiveResult::Pending() const { return FResult->Running(); }

void TLiveResult::Update() { FResult->Update(); }

void TLiveResult::Round() {
    TScopeSnapshot scope = FScope();
    const auto deliver = [this](const TLiveAnswer& answer) { emit Ready(answer.lines, answer.outcome); };
    // A long document would hold up typing: it is read into lines and worked out on a worker thread.
    if (ScopeLength(scope) < static_cast<qsizetype>(kLongCalculationText)) {
        std::vector<std::string> lines = ScopeLinesOf(scope);
        if (!IsLongCalculation(lines)) {
            FResult->RunHere<TLiveAnswer>(
                [this, &lines](const TCancelFlag&) {
                    TLiveAnswer answer{std::move(lines), {}};
                    answer.outcome = CalculateLines(answer.lines, *FParser);
                    return answer;
                },
                deliver);
            return;
        }
    }
    FResult->Run<TLiveAnswer>(
        [scope = std::move(scope)](const TCancelFlag& cancel) {
            TKelParser parser;
            TLiveAnswer answer{ScopeLinesOf(scope), {}};
            answer.outcome = CalculateLines(answer.lines, parser, &cancel);
            return answer;
        },
        deliver);
}
