// The window thread's time per keystroke in a 10,000-line Numlet document: the change itself and the live
// result that follows it (for a document this long its evaluation runs on a worker thread, not counted
// here; the worker's own time is LiveResultTotal). Runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include "bench/OffscreenBenchmarks.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QThread>

#include "full/DocumentEdit.h"
#include "full/U_Main.h"
#include "tests/support/MainWindowParts.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedDialogs.h"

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

struct TWindow {
    QTemporaryDir folder;
    TScriptedDialogs dialogs;
    TRecordingShell shell;
    TfrmMain window{TMainEnvironment{dialogs, shell, folder.filePath(QStringLiteral("Numlet.ini")), folder.path(), {}}};

    TWindow() { retText(window)->setPlainText(TenThousandLines()); }

    void Type() {
        QTextCursor cursor = retText(window)->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral(" "));
    }

    void WaitForWorker() {
        while (LiveResult(window)->Pending()) {
            QCoreApplication::processEvents();
            QThread::msleep(1);
        }
    }
};

void BM_LiveResultWindowThread10k(benchmark::State& state) {
    TWindow w;
    for (auto _ : state) {
        w.Type();
        LiveResult(w.window)->Update();
        state.PauseTiming();
        w.WaitForWorker();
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
        w.WaitForWorker();
    }
}
BENCHMARK(BM_LiveResultTotal10k)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
