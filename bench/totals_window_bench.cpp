// The running totals and the syntax colours in a shown Numlet window (offscreen):
// - a keystroke at the end of a 10,000-line bill (a digit typed, or taken back): the window thread's share (the
//   key, its layout and painting, the live result's and the totals' preparation), the workers not counted;
// - from that keystroke until every total is in, the margin's wait included;
// - 100,000 lines scrolled to the middle: from the scroll until the visible lines' totals are in;
// - a coloured 100,000-line document opened and shown, and scrolled to its end.
// The documents are a plain bill (a term and a comment per line) and the same bill in bracketed groups of 100
// lines, which the totals calculate one beginning at a time.
#include <benchmark/benchmark.h>

#include "bench/OffscreenBenchmarks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QThread>

#include "full/DocumentEdit.h"
#include "full/TotalsMargin.h"
#include "full/U_Main.h"
#include "tests/support/MainWindowParts.h"
#include "tests/support/StandaloneMainWindow.h"

namespace {

enum TShape { kPlain, kBracketed };

QString Bill(int lineCount, TShape shape) {
    QStringList lines;
    lines.reserve(lineCount);
    for (int i = 0; i < lineCount; ++i) {
        QString line = i ? QStringLiteral("+") : QString();
        if (shape == kBracketed && i % 100 == 0) line += QLatin1Char('(');
        line += QString::number(i % 997 + 1) + QStringLiteral(".25");
        if (shape == kBracketed && (i % 100 == 99 || i == lineCount - 1)) line += QLatin1Char(')');
        lines << line + QStringLiteral("      '第%1项 主板").arg(i);
    }
    return lines.join(QLatin1Char('\n'));
}

struct TShownWindow : TShownMainWindow {
    TShownWindow(int lineCount, TShape shape) {
        window.resize(900, 700);
        retText(window)->setPlainText(Bill(lineCount, shape));
        Settle();
        WaitForAll();
    }

    TTotalsMargin* Totals() const { return TotalsMargin(window); }

    // A digit typed, or taken back at the next call: the document stays as long as it is.
    void TypeOrTakeBack() {
        FTyped = !FTyped;
        if (FTyped)
            Key(Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        else
            Key(Qt::Key_Backspace);
    }

    void WaitForTotals() {
        while (Totals()->Pending()) {
            QCoreApplication::processEvents();
            QThread::usleep(200);
        }
    }
    void WaitForAll() {
        Totals()->Update();
        WaitForTotals();
        WaitForLiveResult();
        Settle();
    }

private:
    bool FTyped = false;
};

void KeystrokeWindowThread(benchmark::State& state, TShape shape, bool totals) {
    TShownWindow w(10000, shape);
    if (!totals) w.window.Command("mmiShowTotals")->trigger();
    retText(w.window)->moveCursor(QTextCursor::End);
    for (auto _ : state) {
        w.TypeOrTakeBack();
        TShownWindow::Settle();
        // What the two timers would start, done at once: the workers' time is not the window's.
        LiveResult(w.window)->Update();
        if (totals) w.Totals()->Update();
        TShownWindow::Settle();
        state.PauseTiming();
        w.WaitForAll();
        state.ResumeTiming();
    }
    state.SetLabel(w.Totals()->TotalAt(9999).toStdString());
}
BENCHMARK_CAPTURE(KeystrokeWindowThread, plain10k, kPlain, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(KeystrokeWindowThread, bracketed10k, kBracketed, true)->Unit(benchmark::kMillisecond)->UseRealTime();
// The peer: the same keystroke with the totals hidden.
BENCHMARK_CAPTURE(KeystrokeWindowThread, plain10kWithoutTotals, kPlain, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From the keystroke until the margin holds the totals, its wait after the last change included.
void KeystrokeUntilTotals(benchmark::State& state, TShape shape) {
    TShownWindow w(10000, shape);
    retText(w.window)->moveCursor(QTextCursor::End);
    for (auto _ : state) {
        w.TypeOrTakeBack();
        w.WaitForTotals();
        state.PauseTiming();
        w.WaitForAll();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(KeystrokeUntilTotals, plain10k, kPlain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(KeystrokeUntilTotals, bracketed10k, kBracketed)->Unit(benchmark::kMillisecond)->UseRealTime();

// Scrolled from the top to the middle of 100,000 lines: until the lines in view have their totals.
void VisibleTotalsAfterScroll(benchmark::State& state, TShape shape) {
    TShownWindow w(100000, shape);
    QScrollBar* bar = retText(w.window)->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->maximum() / 2);
        w.Totals()->Update();
        w.WaitForTotals();
        state.PauseTiming();
        bar->setValue(0);
        w.WaitForAll();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(VisibleTotalsAfterScroll, plain100k, kPlain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(VisibleTotalsAfterScroll, bracketed100k, kBracketed)->Unit(benchmark::kMillisecond)->UseRealTime();

// A coloured document of 100,000 lines put into the shown editor and painted, then scrolled to its end and
// painted there: the colours are worked out for the blocks shown, not for the whole document.
void OpenDocument100k(benchmark::State& state, bool coloured) {
    TShownWindow w(10, kPlain);
    if (!coloured) w.window.Command("mmiSyntaxColours")->trigger();
    const QString text = Bill(100000, kPlain);
    for (auto _ : state) {
        retText(w.window)->setPlainText(text);
        retText(w.window)->viewport()->repaint();
        TShownWindow::Settle();
    }
}
// The peer: the same document without colours.
BENCHMARK_CAPTURE(OpenDocument100k, coloured, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(OpenDocument100k, uncoloured, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ScrollColouredToEnd100k(benchmark::State& state) {
    TShownWindow w(100000, kPlain);
    QScrollBar* bar = retText(w.window)->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->maximum());
        retText(w.window)->viewport()->repaint();
        TShownWindow::Settle();
        state.PauseTiming();
        bar->setValue(0);
        retText(w.window)->viewport()->repaint();
        TShownWindow::Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScrollColouredToEnd100k)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
