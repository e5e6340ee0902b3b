// The window thread's time for the find dialog's highlighting in a 100,000-line Numlet document with 100,000
// occurrences: working out every occurrence after a keystroke in the find field (done on the next idle
// moment, so typing itself never waits for it), and painting the visible ones. Runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include "bench/OffscreenBenchmarks.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>

#include "full/DocumentEdit.h"
#include "full/FindReplaceDialog.h"
#include "full/FindReplaceHighlight.h"
#include "full/U_Main.h"
#include "tests/support/FinishBackgroundResult.h"
#include "tests/support/MainWindowParts.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/StandaloneMainWindow.h"

namespace {

// One occurrence of "件" per line, in a comment, as an inventory is written.
QString HundredThousandLines() {
    QStringList lines;
    lines.reserve(100000);
    for (int k = 0; k < 100000; ++k)
        lines << (k ? QStringLiteral("+") : QString()) + QString::number(k % 997 + 1) + QStringLiteral(".25  '配件");
    return lines.join(QLatin1Char('\n'));
}

struct TWindow : TStandaloneMainWindow {
    TFindReplaceDialog* dialog = nullptr;
    TFindReplaceHighlight* highlight = nullptr;

    TWindow() {
        window.resize(900, 700);
        window.show();
        retText(window)->setPlainText(HundredThousandLines());
        window.Command("mmiFind")->trigger();
        dialog = window.findChild<TFindReplaceDialog*>(QStringLiteral("FindDialog"));
        highlight = window.findChild<TFindReplaceHighlight*>();
        QCoreApplication::processEvents();
    }
};

// A keystroke in the find field: the field's own handling (the highlighting is only scheduled).
void BM_FindFieldKeystroke100k(benchmark::State& state) {
    TWindow w;
    bool flip = false;
    for (auto _ : state) {
        edtFindText(*w.dialog)->setText(flip ? QStringLiteral("件") : QStringLiteral("配件"));
        flip = !flip;
        state.PauseTiming();
        FinishBackgroundResult(w.highlight->Result());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FindFieldKeystroke100k)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The idle moment after it, on the window's thread: the document's text handed to the worker.
void BM_FindHighlightWindowThread100k(benchmark::State& state) {
    TWindow w;
    edtFindText(*w.dialog)->setText(QStringLiteral("件"));
    for (auto _ : state) {
        w.highlight->Schedule();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();  // the idle timer fires and starts the worker
        state.PauseTiming();
        FinishBackgroundResult(w.highlight->Result());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FindHighlightWindowThread100k)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the idle moment to the count, worker included: every occurrence worked out and counted.
void BM_FindHighlightCount100k(benchmark::State& state) {
    TWindow w;
    edtFindText(*w.dialog)->setText(QStringLiteral("件"));
    for (auto _ : state) {
        w.highlight->Schedule();
        FinishBackgroundResult(w.highlight->Result());
    }
    state.SetLabel(PartOf<QLabel>(w.window, "stbMatchCount")->text().toStdString());
}
BENCHMARK(BM_FindHighlightCount100k)->Unit(benchmark::kMillisecond)->UseRealTime();

// Painting the editor in the middle of the document with its occurrences highlighted.
void BM_FindHighlightPaint100k(benchmark::State& state) {
    TWindow w;
    edtFindText(*w.dialog)->setText(QStringLiteral("件"));
    FinishBackgroundResult(w.highlight->Result());
    QScrollBar* bar = retText(w.window)->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    for (auto _ : state) benchmark::DoNotOptimize(retText(w.window)->viewport()->grab());
    state.SetLabel(std::to_string(w.highlight->Matches().size()) + " occurrences");
}
BENCHMARK(BM_FindHighlightPaint100k)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same painting without highlighting, for comparison.
void BM_EditorPaintWithoutHighlight100k(benchmark::State& state) {
    TWindow w;
    w.dialog->hide();
    QScrollBar* bar = retText(w.window)->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    for (auto _ : state) benchmark::DoNotOptimize(retText(w.window)->viewport()->grab());
}
BENCHMARK(BM_EditorPaintWithoutHighlight100k)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
