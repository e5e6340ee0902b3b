// The window thread's time per keystroke in a 10,000-line Numlet document: the change itself and the live
// result that follows it (for a document this long its evaluation runs on a worker thread, not counted
// here; the worker's own time is LiveResultTotal). Then hostile documents in a shown window: opening a
// 1 MB document of one line, typing in it and moving the caret along it, and Ctrl+A and Shift+Up in a 7 MB document,
// each with the events it causes (layout, painting) and the live result's preparation on the window's thread. Runs on
// the offscreen platform.
#include <benchmark/benchmark.h>

#include "bench/OffscreenBenchmarks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QThread>

#include <string>
#include <vector>

#include "full/core/DocumentFile.h"

#include "full/DocumentEdit.h"
#include "full/U_Main.h"
#include "tests/support/MainWindowParts.h"
#include "tests/support/StandaloneMainWindow.h"

namespace {

// 100 bracketed groups of 100 lines with comments, as a long bill is written.
QString TenThousandLines() {
    QStringList lines;
    for (int group = 0; group < 100; ++group)
        for (int k = 0; k < 100; ++k) {
            QString line = (group || k) ? QStringLiteral("+") : QString();
            if (k == 0) line += QLatin1Char('(');
            line += QString::number((group * 100 + k) % 997 + 1) + QStringLiteral(".25");
            if (k == 99) line += QLatin1Char(')');
            lines << line + QStringLiteral("      '项目");
        }
    return lines.join(QLatin1Char('\n'));
}

struct TWindow : TStandaloneMainWindow {
    TWindow() { retText(window)->setPlainText(TenThousandLines()); }

    void Type() {
        QTextCursor cursor = retText(window)->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral(" "));
    }
};

void BM_LiveResultWindowThread10k(benchmark::State& state) {
    TWindow w;
    for (auto _ : state) {
        w.Type();
        LiveResult(w.window)->Update();
        state.PauseTiming();
        w.WaitForLiveResult();
        state.ResumeTiming();
    }
    state.SetLabel(stbLiveResult(w.window)->text().toStdString());
}
BENCHMARK(BM_LiveResultWindowThread10k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LiveResultTotal10k(benchmark::State& state) {
    TWindow w;
    for (auto _ : state) {
        w.Type();
        LiveResult(w.window)->Update();
        w.WaitForLiveResult();
    }
}
BENCHMARK(BM_LiveResultTotal10k)->Unit(benchmark::kMillisecond)->UseRealTime();

// One line of about 1 MB (or the characters asked for): a sum of 150,000 terms.
std::string OneMegabyteLine(size_t characters = 1'000'000) {
    std::string line = "0";
    while (line.size() < characters) line += "+123.45";
    return line;
}

// About 7 MB (or the characters asked for) of lines as a long bill is written: a term, blanks and a Chinese
// comment.
QString SevenMegabytes(qsizetype characters = 7'000'000) {
    QString text;
    text.reserve(characters + 100);
    for (int i = 0; text.size() < characters; ++i)
        text += QStringLiteral("+%1.25        '第%2项 主板和显卡\n").arg(i % 997).arg(i);
    return text;
}

// A shown window whose live result is kept from the worker thread's time: each step is followed by the
// events it causes and by the live result's preparation, as the timer would start it.
struct TShownWindow : TShownMainWindow {
    // The step's events and the live result's round, without waiting for the worker it may start.
    void AfterStep() {
        Settle();
        LiveResult(window)->Update();
        Settle();
    }

    // One timed key: the key and its step; the worker it starts is waited for outside the timing.
    void TimedKey(benchmark::State& state, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  const QString& text = {}) {
        Key(key, modifiers, text);
        AfterStep();
        state.PauseTiming();
        WaitForLiveResult();
        state.ResumeTiming();
    }
};

void BM_Open1MBSingleLine(benchmark::State& state) {
    TShownWindow w;
    const std::string path = w.folder.filePath(QStringLiteral("one-line.qlc")).toStdString();
    WriteDocumentFile(path, {OneMegabyteLine()});
    for (auto _ : state) {
        w.window.OpenDocument(QString::fromStdString(path));
        w.AfterStep();
        state.PauseTiming();
        w.WaitForLiveResult();
        state.ResumeTiming();
    }
}

// The 1 MB line (or one of `characters`) opened in a shown window, the caret at `caret` (-1: the end) and its
// live result in.
struct TOneLineWindow : TShownWindow {
    explicit TOneLineWindow(int caret = -1, size_t characters = 1'000'000) {
        const std::string path = folder.filePath(QStringLiteral("one-line.qlc")).toStdString();
        WriteDocumentFile(path, {OneMegabyteLine(characters)});
        window.OpenDocument(QString::fromStdString(path));
        QTextCursor cursor = retText(window)->textCursor();
        if (caret < 0)
            cursor.movePosition(QTextCursor::End);
        else
            cursor.setPosition(caret);
        retText(window)->setTextCursor(cursor);
        AfterStep();
        WaitForLiveResult();
    }
};

// Typing at the end of the 1 MB line and in its middle; and at the end of longer lines, where the cost grows
// as Qt lays a line out whole at every change of it. Arguments: the caret (-1: the end), the line's length.
void BM_KeystrokeSingleLine(benchmark::State& state) {
    TOneLineWindow w(static_cast<int>(state.range(0)), static_cast<size_t>(state.range(1)));
    for (auto _ : state) w.TimedKey(state, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
}

// Moving the caret along the line changes no text: no layout, only the caret's place and a paint.
void BM_CaretRight1MBSingleLine(benchmark::State& state) {
    TOneLineWindow w(500'000);
    for (auto _ : state) w.TimedKey(state, Qt::Key_Right);
}

// Ctrl+A on a fresh caret, then Shift+Up repeatedly: each one shortens the selection by a line.
void BM_SelectAll7MB(benchmark::State& state) {
    TShownWindow w;
    retText(w.window)->setPlainText(SevenMegabytes());
    w.AfterStep();
    w.WaitForLiveResult();
    for (auto _ : state) {
        w.Key(Qt::Key_A, Qt::ControlModifier);
        w.AfterStep();
        state.PauseTiming();
        w.WaitForLiveResult();
        retText(w.window)->moveCursor(QTextCursor::Start);
        w.AfterStep();
        w.WaitForLiveResult();
        state.ResumeTiming();
    }
}

void BM_ShiftUp7MB(benchmark::State& state) {
    TShownWindow w;
    retText(w.window)->setPlainText(SevenMegabytes());
    w.Key(Qt::Key_A, Qt::ControlModifier);
    w.AfterStep();
    w.WaitForLiveResult();
    for (auto _ : state) w.TimedKey(state, Qt::Key_Up, Qt::ShiftModifier);
}

// Typing at the end of a 10 MB document of lines.
void BM_Keystroke10MB(benchmark::State& state) {
    TShownWindow w;
    retText(w.window)->setPlainText(SevenMegabytes(10'000'000));
    retText(w.window)->moveCursor(QTextCursor::End);
    w.AfterStep();
    w.WaitForLiveResult();
    for (auto _ : state) w.TimedKey(state, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
}

BENCHMARK(BM_Open1MBSingleLine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_KeystrokeSingleLine)
    ->Args({-1, 1'000'000})
    ->Args({500'000, 1'000'000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(BM_KeystrokeSingleLine)
    ->Args({-1, 2'000'000})
    ->Args({-1, 4'000'000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_CaretRight1MBSingleLine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_SelectAll7MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ShiftUp7MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_Keystroke10MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
