// The long-integer window's path for a 10^6-digit multiplication: the core operation alone, and the window
// from the click until its result field holds the text (reading the fields, the computing child process,
// delivery); and pasting an operand of 10^6 and 5*10^6 digits.
#include <benchmark/benchmark.h>

#include "bench/OffscreenBenchmarks.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>

#include <sys/resource.h>
#include <random>
#include <string>

#include "bench/RandomDigits.h"
#include "common/gui/BackgroundWork.h"
#include "common/gui/Dialogs.h"
#include "tests/tools_ui/ToolWindowParts.h"
#include "tools/core/qlLongIntCalc.h"
#include "tools/ui/LongTextView.h"
#include "tools/ui/OperandEdit.h"
#include "tools/ui/U_ToolLongIntCalc.h"

namespace {

constexpr size_t kDigits = 1000000;

void Core(benchmark::State& state) {
    const std::string a = Digits(kDigits, 1), b = Digits(kDigits, 2);
    for (auto _ : state) {
        std::string product = tools::LongIntMultiply(a, b);
        benchmark::DoNotOptimize(product.data());
    }
}

// With the window's peak memory (the product is computed in a child process, whose memory is not counted).
void Window(benchmark::State& state) {
    const auto digits = size_t(state.range(0));
    TQtDialogs dialogs;
    TfrmToolLongIntCalc window(dialogs);
    window.show();
    edtNum1(window)->setOperand(QString::fromStdString(Digits(digits, 1)));
    edtNum2(window)->setOperand(QString::fromStdString(Digits(digits, 2)));
    radMul(window)->setChecked(true);
    QPushButton* calculate = btnCalculate(window);
    const TLongTextView* result = edtResult(window);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        // A mouse click gives the button the focus; a focused operand field of a million digits would instead
        // spend the window's thread on redrawing its blinking cursor.
        calculate->setFocus();
        // The loop sleeps until the result has been delivered, as the program's own event loop would.
        QEventLoop loop;
        QObject::connect(window.Work(), &TBackgroundWork::Finished, &loop, &QEventLoop::quit);
        calculate->click();
        if (window.Work()->IsBusy()) loop.exec();
        benchmark::DoNotOptimize(result->toPlainText().size());
        if (result->toPlainText().size() != 2 * qsizetype(digits))
            state.SkipWithError("the result field does not hold the product");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024;
}

// Pasting an operand of state.range(0) digits with the paste shortcut, until the window has painted the field.
void Paste(benchmark::State& state) {
    TQtDialogs dialogs;
    TfrmToolLongIntCalc window(dialogs);
    window.show();
    QApplication::clipboard()->setText(QString::fromStdString(Digits(size_t(state.range(0)), 3)));
    QCoreApplication::processEvents();
    TOperandEdit* operand = edtNum1(window);
    for (auto _ : state) {
        operand->setFocus();
        operand->selectAll();
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::sendEvent(operand, &paste);
        operand->repaint();
        QCoreApplication::processEvents();
        if (operand->operand().size() != state.range(0)) state.SkipWithError("the operand was not pasted whole");
    }
}

}  // namespace

BENCHMARK(Core)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Window)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Paste)->Arg(1000000)->Arg(5000000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
