// Speed of the document core: opening and saving a 100,000-line document, and calculating a 10,000-line one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DocumentFile.h"
#include "KelParser10.h"
#include "U_CommonFunction.h"

namespace {

// Lines as users write them: a term, blanks, and a Chinese comment; every tenth line empty.
std::vector<std::string> TypicalLines(int count) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        lines.push_back(i % 10 == 9 ? std::string()
                                    : "+" + std::to_string(i % 997) + ".25     '第" + std::to_string(i) + "项 主板");
    return lines;
}

// 10,000 terms in 100 bracketed groups of 100 lines: a chain of 10,000 terms would exceed the engine's
// nesting limit of 2048, groups keep the depth near 200.
std::vector<std::string> CalculationLines() {
    std::vector<std::string> lines;
    for (int group = 0; group < 100; ++group)
        for (int k = 0; k < 100; ++k) {
            std::string line = (group || k) ? "+" : "";
            if (k == 0) line += "(";
            line += std::to_string((group * 100 + k) % 997 + 1) + "." + std::to_string(10 + k % 90);
            if (k == 99) line += ")";
            lines.push_back(line + "      '项目");
        }
    return lines;
}

std::string TemporaryPath() { return "/tmp/numlet-document-bench-" + std::to_string(::getpid()) + ".qlc"; }

void BM_SaveDocument100k(benchmark::State& state) {
    const auto lines = TypicalLines(100000);
    const std::string path = TemporaryPath();
    for (auto _ : state) WriteDocumentFile(path, lines);
    std::remove(path.c_str());
}
BENCHMARK(BM_SaveDocument100k)->Unit(benchmark::kMillisecond);

void BM_OpenDocument100k(benchmark::State& state) {
    const std::string path = TemporaryPath();
    WriteDocumentFile(path, TypicalLines(100000));
    for (auto _ : state) benchmark::DoNotOptimize(ReadDocumentFile(path));
    std::remove(path.c_str());
}
BENCHMARK(BM_OpenDocument100k)->Unit(benchmark::kMillisecond);

void BM_CalculateDocument10k(benchmark::State& state) {
    const auto lines = CalculationLines();
    TKelParser parser;
    for (auto _ : state) {
        std::string text = BuildCalculationText(lines);
        if (!ExpressionIsValid(parser, text)) state.SkipWithError("the document is invalid");
        benchmark::DoNotOptimize(FormatResult(EvaluateExpression(parser, text), "2"));
    }
}
BENCHMARK(BM_CalculateDocument10k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
