// Speed of the document core: opening and saving a 100,000-line document, calculating a 10,000-line one,
// and numlet-cli calculating a 100,000-line one as its own process (time and peak memory).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/ParserAccess.h"
#include "common/ResultFormat.h"
#include "common/TextRules.h"
#include "engine/KelParser10.h"
#include "full/core/DocumentFile.h"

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

// groups × 100 terms in bracketed groups of 100 lines: a chain of 10,000 terms would exceed the engine's
// nesting limit of 2048, groups keep the depth near 100 + groups.
std::vector<std::string> CalculationLines(int groups) {
    std::vector<std::string> lines;
    for (int group = 0; group < groups; ++group)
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
    const auto lines = CalculationLines(100);
    TKelParser parser;
    for (auto _ : state) {
        std::string text = BuildCalculationText(lines);
        if (!ExpressionIsValid(parser, text)) state.SkipWithError("the document is invalid");
        benchmark::DoNotOptimize(FormatResult(EvaluateExpression(parser, text), "2"));
    }
}
BENCHMARK(BM_CalculateDocument10k)->Unit(benchmark::kMillisecond);

// numlet-cli calc of a 100,000-line document, one process per iteration; peak_MiB is the largest
// resident size a run reached.
void BM_CliCalculate100k(benchmark::State& state) {
    const std::filesystem::path cli =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../bin/numlet-cli";
    if (!std::filesystem::exists(cli)) {
        state.SkipWithError("numlet-cli is not built beside the benchmarks");
        return;
    }
    const std::string path = TemporaryPath() + ".txt";
    {
        std::ofstream file(path, std::ios::binary);
        for (const std::string& line : CalculationLines(1000)) file << line << "\r\n";
    }
    long peakKiB = 0;
    for (auto _ : state) {
        std::string program = cli.string();
        char* argv[] = {program.data(), const_cast<char*>("calc"), const_cast<char*>(path.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("numlet-cli could not be started");
            break;
        }
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("numlet-cli calc failed");
        peakKiB = std::max(peakKiB, usage.ru_maxrss);
    }
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024;
    std::remove(path.c_str());
}
BENCHMARK(BM_CliCalculate100k)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
