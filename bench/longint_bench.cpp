// Long-integer operations on 10^4 to 10^6-digit operands, text conversions included, beside GMP's own
// conversions plus the same operation and the digit-by-digit reference; prints the CPU-time ratios at the end.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "../tests/tools/LongIntReference.h"
#include "qlLongIntCalc.h"

namespace {

std::string Digits(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '0');
    for (auto& c : s) c = static_cast<char>('0' + rng() % 10);
    s[0] = static_cast<char>('1' + rng() % 9);
    return s;
}

const std::string& Operand(size_t n, int which) {
    static std::map<std::pair<size_t, int>, std::string> cache;
    auto& s = cache[{n, which}];
    if (s.empty()) s = Digits(n, static_cast<unsigned>(n * 2 + which));
    return s;
}

enum class Op { Add, Multiply, Divide };

void Ours(benchmark::State& state, Op op) {
    const auto n = static_cast<size_t>(state.range(0));
    const std::string& a = Operand(n, 0);
    const std::string& b = Operand(n, 1);
    for (auto _ : state) {
        std::string r = op == Op::Add        ? tools::LongIntAdd(a, b)
                        : op == Op::Multiply ? tools::LongIntMultiply(a, b)
                                             : tools::LongIntDivide(a, b, static_cast<long>(n));
        benchmark::DoNotOptimize(r);
    }
}

// GMP on its own: read both texts, operate, write the result (the quotient to n digits).
void Gmp(benchmark::State& state, Op op) {
    const auto n = static_cast<size_t>(state.range(0));
    const std::string& a = Operand(n, 0);
    const std::string& b = Operand(n, 1);
    mpz_t x, y, power;
    mpz_inits(x, y, power, nullptr);
    std::string out(2 * n + 8, '\0');
    for (auto _ : state) {
        mpz_set_str(x, a.c_str(), 10);
        mpz_set_str(y, b.c_str(), 10);
        if (op == Op::Add) {
            mpz_add(x, x, y);
        } else if (op == Op::Multiply) {
            mpz_mul(x, x, y);
        } else {
            mpz_ui_pow_ui(power, 10, n);
            mpz_mul(x, x, power);
            mpz_tdiv_q(x, x, y);
        }
        mpz_get_str(out.data(), 10, x);
        benchmark::DoNotOptimize(out.data());
    }
    mpz_clears(x, y, power, nullptr);
}

void Reference(benchmark::State& state, Op op) {
    const auto n = static_cast<size_t>(state.range(0));
    const std::string& a = Operand(n, 0);
    const std::string& b = Operand(n, 1);
    for (auto _ : state) {
        std::string r = op == Op::Add        ? reference::Add(a, b)
                        : op == Op::Multiply ? reference::Multiply(a, b)
                                             : reference::Divide(a, b, static_cast<long>(n));
        benchmark::DoNotOptimize(r);
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Ours, Add, Op::Add)->Apply(Sizes);
BENCHMARK_CAPTURE(Gmp, Add, Op::Add)->Apply(Sizes);
BENCHMARK_CAPTURE(Ours, Multiply, Op::Multiply)->Apply(Sizes);
BENCHMARK_CAPTURE(Gmp, Multiply, Op::Multiply)->Apply(Sizes);
BENCHMARK_CAPTURE(Ours, Divide, Op::Divide)->Apply(Sizes);
BENCHMARK_CAPTURE(Gmp, Divide, Op::Divide)->Apply(Sizes);
// The reference is quadratic in multiplication and slower still in division: only the sizes it finishes.
BENCHMARK_CAPTURE(Reference, Add, Op::Add)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Reference, Multiply, Op::Multiply)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Reference, Divide, Op::Divide)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Remembers each run's time so the ratios can be printed once everything has run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nTime of ours divided by GMP alone and by the digit-by-digit reference:\n");
    for (const char* op : {"Add", "Multiply", "Divide"}) {
        for (const char* n : {"1000", "10000", "100000", "1000000"}) {
            const std::string suffix = std::string(op) + "/" + n;
            // Names may carry more after the size ("/iterations:1"), never other digits.
            auto find = [&](const std::string& kind) {
                const std::string key = kind + "/" + suffix;
                for (const auto& [name, t] : reporter.times)
                    if (name == key || name.rfind(key + "/", 0) == 0) return t;
                return 0.0;
            };
            const double ours = find("Ours"), gmp = find("Gmp"), ref = find("Reference");
            if (ours == 0) continue;
            std::printf("  %-8s %8s digits: %.2f x GMP", op, n, gmp > 0 ? ours / gmp : 0.0);
            if (ref > 0) std::printf(", reference %.3g x ours", ref / ours);
            std::printf("\n");
        }
    }
    benchmark::Shutdown();
    return 0;
}
