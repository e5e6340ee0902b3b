// Running totals of a document, as the editor's margin shows them: a plain sum of 2,000 terms (every line
// shows a total), a 10,000-line sum (beyond the engine's nesting limit from line 2,049 on, so most lines show
// none) and, as the peer, the literal reading that calculates every beginning anew.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/DocumentCalculation.h"
#include "common/RunningTotals.h"
#include "engine/KelParser10.h"

namespace {

// Lines as users write them: a term, blanks and a comment.
std::vector<std::string> SumLines(int count) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        lines.push_back((i ? "+" : "") + std::to_string(i % 997) + ".25     '第" + std::to_string(i) + "项");
    return lines;
}

void BM_RunningTotals(benchmark::State& state) {
    const auto lines = SumLines(static_cast<int>(state.range(0)));
    TKelParser parser;
    for (auto _ : state) benchmark::DoNotOptimize(RunningTotals(lines, parser));
}
BENCHMARK(BM_RunningTotals)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The peer: Calculate on every beginning.
void BM_EveryBeginningCalculated(benchmark::State& state) {
    const auto lines = SumLines(static_cast<int>(state.range(0)));
    TKelParser parser;
    for (auto _ : state) {
        std::vector<std::string> beginning;
        for (const std::string& line : lines) {
            beginning.push_back(line);
            benchmark::DoNotOptimize(CalculateLines(beginning, parser));
        }
    }
}
BENCHMARK(BM_EveryBeginningCalculated)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
