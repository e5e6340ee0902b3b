// TfrmMain: the live result in the status bar, what Calculate would show for the current scope, worked
// out a moment after the last change. It never touches the result box, the clipboard or the document.
#include "full/U_Main.h"

#include "common/DocumentCalculation.h"
#include "common/U_CommonFunction.h"
#include "common/gui/WithoutFreezing.h"
#include "engine/KelParser10.h"
#include "full/DocumentEdit.h"

#include <memory>

#include <QLabel>
#include <QSpinBox>
#include <QTextBlock>
#include <QThread>
#include <QTimer>

namespace {

// After the last key: long enough to let a word be typed, short enough to feel immediate.
constexpr int kLiveResultDelayMs = 150;

}  // namespace

void TfrmMain::ScheduleLiveResult() {
    if (!FLiveTimer) {
        FLiveTimer = new QTimer(this);
        FLiveTimer->setSingleShot(true);
        FLiveTimer->setInterval(kLiveResultDelayMs);
        connect(FLiveTimer, &QTimer::timeout, this, &TfrmMain::UpdateLiveResult);
    }
    FLiveTimer->start();
}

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

}  // namespace

void TfrmMain::UpdateLiveResult() {
    ++FLiveGeneration;
    std::vector<std::string> lines = ScopeLines();
    // A long document would hold up typing: it is worked out on a worker thread.
    if (IsLongCalculation(lines)) {
        StartLiveWorker(std::move(lines));
        return;
    }
    if (!FLiveParser) FLiveParser = std::make_unique<TKelParser>();
    ShowLiveOutcome(lines, LiveOutcome(lines, *FLiveParser));
}

void TfrmMain::StartLiveWorker(std::vector<std::string> lines) {
    if (FLiveWorker) {
        FLiveRerun = true;
        return;
    }
    struct TWork {
        std::vector<std::string> lines;
        TLinesOutcome outcome;
    };
    auto work = std::make_shared<TWork>();
    work->lines = std::move(lines);
    const int generation = FLiveGeneration;
    FLiveWorker = QThread::create([work] {
        TKelParser parser;
        work->outcome = LiveOutcome(work->lines, parser);
    });
    connect(FLiveWorker, &QThread::finished, this, [this, work, generation] {
        FLiveWorker->deleteLater();
        FLiveWorker = nullptr;
        if (FLiveRerun) {
            FLiveRerun = false;
            UpdateLiveResult();
        } else if (generation == FLiveGeneration) {
            ShowLiveOutcome(work->lines, work->outcome);
        }
    });
    FLiveWorker->start();
}

void TfrmMain::ShowLiveOutcome(const std::vector<std::string>& lines, const TLinesOutcome& outcome) {
    QString shown;
    if (outcome.value) {
        shown = QString::fromStdString(FormatResult(*outcome.value, setXsws->text().toStdString()));
        MarkError(lines, std::nullopt);
    } else {
        shown = QStringLiteral("表达式无效");
        if (outcome.error) shown += QStringLiteral(" — ") + MarkError(lines, outcome.error);
    }
    stbLiveResult->setText(QStringLiteral("实时结果: ") + shown);
}

QString TfrmMain::MarkError(const std::vector<std::string>& lines, const std::optional<TErrorLocation>& where) {
    if (!where) {
        retText->ClearError();
        return {};
    }
    // The scope's first line is the selection's first line, which may begin inside its block.
    int firstBlock = 0, firstColumn = 0;
    if (CalcScope == 1) {
        const int start = retText->textCursor().selectionStart();
        const QTextBlock block = retText->document()->findBlock(start);
        firstBlock = block.blockNumber();
        firstColumn = start - block.position();
    }
    const int block = firstBlock + where->line;
    // The location counts UTF-8 bytes of the line; the editor counts UTF-16 units.
    int column = where->line == 0 ? firstColumn : 0, length = 0;
    if (where->column >= 0 && where->line < static_cast<int>(lines.size())) {
        const std::string& line = lines[where->line];
        column += static_cast<int>(QString::fromStdString(line.substr(0, where->column)).size());
        length = static_cast<int>(QString::fromStdString(line.substr(where->column, where->length)).size());
    }
    const QString reason = QStringLiteral("第%1行: %2").arg(block + 1).arg(QString::fromStdString(where->reason));
    retText->ShowError(block, column, length, reason);
    return reason;
}
