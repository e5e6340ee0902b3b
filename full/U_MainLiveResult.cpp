// TfrmMain: the live result in the status bar, what Calculate would show for the current scope, worked
// out a moment after the last change. It never touches the result box, the clipboard or the document.
#include "U_Main.h"

#include "KelParser10.h"
#include "U_CommonFunction.h"
#include "WithoutFreezing.h"

#include <QLabel>
#include <QSpinBox>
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

void TfrmMain::UpdateLiveResult() {
    const std::vector<std::string> lines = ScopeLines();
    std::size_t length = 0;
    for (const std::string& line : lines) length += line.size();
    // A long document would hold up typing: it is left to Calculate, which does not freeze the window.
    if (length >= static_cast<std::size_t>(kLongCalculationText)) {
        stbLiveResult->setText(QStringLiteral("实时结果: 文档较长，请按F5计算"));
        return;
    }
    if (!FLiveParser) FLiveParser = std::make_unique<TKelParser>();
    const std::string text = BuildCalculationText(lines);
    QString shown = QStringLiteral("表达式无效");
    try {
        if (ExpressionIsValid(*FLiveParser, text))
            shown = QString::fromStdString(
                FormatResult(EvaluateExpression(*FLiveParser, text), setXsws->text().toStdString()));
    } catch (const std::exception&) {
        // Whatever stops it (memory, say) is Calculate's to report; the live field only says it has no value.
    }
    stbLiveResult->setText(QStringLiteral("实时结果: ") + shown);
}
