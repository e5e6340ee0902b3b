// main() of the benchmarks that need windows: they run on the offscreen platform.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include "common/FreedMemory.h"

inline int RunOffscreenBenchmarks(int argc, char** argv) {
    KeepFreedMemoryForReuse();  // as the programs do
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
