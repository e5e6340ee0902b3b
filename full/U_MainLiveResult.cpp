// TfrmMain: the live result in the status bar, what Calculate would show for the current scope, worked
// out a moment after the last change. It never touches the result box, the clipboard or the document.
#include "U_Main.h"

#include "DocumentEdit.h"
#include "ErrorLocation.h"
#include "KelParser10.h"
#include "U_CommonFunction.h"
#include "WithoutFreezing.h"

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

// The value of the lines, or where they fail. Whatever stops it (memory, say) is Calculate's to report: the
// live field then only says it has no value.
void Evaluate(const std::vector<std::string>& lines, TKelParser& parser, std::optional<double>& value,
              std::optional<TErrorLocation>& error) {
    try {
        const std::string text = BuildCalculationText(lines);
        if (ExpressionIsValid(parser, text))
            value = EvaluateExpression(parser, text);
        else
            error = LocateError(lines, parser);
    } catch (const std::exception&) {
    }
}

}  // namespace

void TfrmMain::UpdateLiveResult() {
    ++FLiveGeneration;
    std::vector<std::string> lines = ScopeLines();
    std::size_t length = 0;
    for (const std::string& line : lines) length += line.size();
    // A long document would hold up typing: it is worked out on a worker thread.
    if (length >= static_cast<std::size_t>(kLongCalculationText)) {
        StartLiveWorker(std::move(lines));
        return;
    }
    if (!FLiveParser) FLiveParser = std::make_unique<TKelParser>();
    std::optional<double> value;
    std::optional<TErrorLocation> error;
    Evaluate(lines, *FLiveParser, value, error);
    ShowLiveOutcome(lines, value, error);
}

void TfrmMain::StartLiveWorker(std::vector<std::string> lines) {
    if (FLiveWorker) {
        FLiveRerun = true;
        return;
    }
    struct TOutcome {
        std::vector<std::string> lines;
        std::optional<double> value;
        std::optional<TErrorLocation> error;
    };
    auto outcome = std::make_shared<TOutcome>();
    outcome->lines = std::move(lines);
    const int generation = FLiveGeneration;
    FLiveWorker = QThread::create([outcome] {
        TKelParser parser;
        Evaluate(outcome->lines, parser, outcome->value, outcome->error);
    });
    connect(FLiveWorker, &QThread::finished, this, [this, outcome, generation] {
        FLiveWorker->deleteLater();
        FLiveWorker = nullptr;
        if (FLiveRerun) {
            FLiveRerun = false;
            UpdateLiveResult();
        } else if (generation == FLiveGeneration) {
            ShowLiveOutcome(outcome->lines, outcome->value, outcome->error);
        }
    });
    FLiveWorker->start();
}

void TfrmMain::ShowLiveOutcome(const std::vector<std::string>& lines, const std::optional<double>& value,
                               const std::optional<TErrorLocation>& error) {
    QString shown;
    if (value) {
        shown = QString::fromStdString(FormatResult(*value, setXsws->text().toStdString()));
        MarkError(lines, std::nullopt);
    } else {
        shown = QStringLiteral("表达式无效");
        if (error) shown += QStringLiteral(" — ") + MarkError(lines, error);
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
    int column = 0;
    if (where->column >= 0 && where->line < static_cast<int>(lines.size()))
        column = static_cast<int>(QString::fromStdString(lines[where->line].substr(0, where->column)).size());
    if (where->line == 0) column += firstColumn;
    const int length =
        where->column >= 0 && where->line < static_cast<int>(lines.size())
            ? static_cast<int>(QString::fromStdString(lines[where->line].substr(where->column, where->length)).size())
            : 0;
    const QString reason = QStringLiteral("第%1行: %2").arg(block + 1).arg(QString::fromStdString(where->reason));
    retText->ShowError(block, column, length, reason);
    return reason;
}
