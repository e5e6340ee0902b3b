// Long-integer operations on 10^4 to 10^6-digit operands, text conversions included, beside GMP's own
// conversions plus the same operation, the digit-by-digit reference and, for sums and differences, one plain
// pass over the digits; prints the CPU-time ratios at the end.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/RandomDigits.h"
#include "tests/tools/LongIntReference.h"
#include "tools/core/qlLongIntCalc.h"

namespace {

const std::string& Operand(size_t n, int which) {
    static std::map<std::pair<size_t, int>, std::string> cache;
    auto& s = cache[{n, which}];
    if (s.empty()) s = Digits(n, static_cast<unsigned>(n * 2 + which));
    return s;
}

enum class Op { Add, Subtract, Multiply, Divide };

void Ours(benchmark::State& state, Op op) {
    const auto n = static_cast<size_t>(state.range(0));
    const std::string& a = Operand(n, 0);
    const std::string& b = Operand(n, 1);
    for (auto _ : state) {
        std::string r = op == Op::Add        ? tools::LongIntAdd(a, b)
                        : op == Op::Subtract ? tools::LongIntSubtract(a, b)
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
        } else if (op == Op::Subtract) {
            mpz_sub(x, x, y);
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
                        : op == Op::Subtract ? reference::Subtract(a, b)
                        : op == Op::Multiply ? reference::Multiply(a, b)
                                             : reference::Divide(a, b, static_cast<long>(n));
        benchmark::DoNotOptimize(r);
    }
}

// The least any sum or difference of digit texts must do: one walk over two equal-length digit strings with a
// carry or borrow, into a new string. No reading of junk characters, no point, no sign, no canonical form.
void PlainPass(benchmark::State& state, Op op) {
    const auto n = static_cast<size_t>(state.range(0));
    const std::string& a = Operand(n, 0);
    const std::string& b = Operand(n, 1);
    for (auto _ : state) {
        std::string r(n + 1, '0');
        int carry = 0;
        for (size_t i = n; i-- > 0;) {
            int d = op == Op::Add ? (a[i] - '0') + (b[i] - '0') + carry : (a[i] - '0') - (b[i] - '0') - carry;
            carry = op == Op::Add ? d >= 10 : d < 0;
            d += op == Op::Add ? -10 * carry : 10 * carry;
            r[i + 1] = static_cast<char>('0' + d);
        }
        r[0] = static_cast<char>('0' + carry);
        benchmark::DoNotOptimize(r);
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Ours, Add, Op::Add)->Apply(Sizes);
BENCHMARK_CAPTURE(Gmp, Add, Op::Add)->Apply(Sizes);
BENCHMARK_CAPTURE(PlainPass, Add, Op::Add)->Apply(Sizes);
BENCHMARK_CAPTURE(Ours, Subtract, Op::Subtract)->Apply(Sizes);
BENCHMARK_CAPTURE(Gmp, Subtract, Op::Subtract)->Apply(Sizes);
BENCHMARK_CAPTURE(PlainPass, Subtract, Op::Subtract)->Apply(Sizes);
BENCHMARK_CAPTURE(Ours, Multiply, Op::Multiply)->Apply(Sizes);
BENCHMARK_CAPTURE(Gmp, Multiply, Op::Multiply)->Apply(Sizes);
BENCHMARK_CAPTURE(Ours, Divide, Op::Divide)->Apply(Sizes);
BENCHMARK_CAPTURE(Gmp, Divide, Op::Divide)->Apply(Sizes);
// The reference is quadratic in multiplication and slower still in division: only the sizes it finishes.
BENCHMARK_CAPTURE(Reference, Add, Op::Add)->Apply(Sizes);
BENCHMARK_CAPTURE(Reference, Subtract, Op::Subtract)->Apply(Sizes);
BENCHMARK_CAPTURE(Reference, Multiply, Op::Multiply)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Reference, Divide, Op::Divide)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Remembers each benchmark's CPU time so the ratios can be printed once everything has run: the median of its
// repetitions when aggregates are reported (also with --benchmark_report_aggregates_only), else the median of the
// single runs it saw.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Iteration) singles[name].push_back(run.GetAdjustedCPUTime());
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double Time(const std::string& name) const {
        if (const auto it = medians.find(name); it != medians.end()) return it->second;
        const auto it = singles.find(name);
        if (it == singles.end()) return 0;
        std::vector<double> times = it->second;
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

    // All names, each once.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : singles) names.push_back(entry.first);
        for (const auto& entry : medians)
            if (!singles.count(entry.first)) names.push_back(entry.first);
        return names;
    }

private:
    std::map<std::string, std::vector<double>> singles;
    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nCPU time of ours divided by GMP alone, by the plain pass and by the digit-by-digit reference:\n");
    const auto names = reporter.Names();
    for (const char* op : {"Add", "Subtract", "Multiply", "Divide"}) {
        for (const char* n : {"1000", "10000", "100000", "1000000"}) {
            const std::string suffix = std::string(op).append("/").append(n);
            // Names may carry more after the size ("/iterations:1"), never other digits.
            auto find = [&](const std::string& kind) {
                const std::string key = kind + "/" + suffix;
                for (const auto& name : names)
                    if (name == key || name.rfind(key + "/", 0) == 0) return reporter.Time(name);
                return 0.0;
            };
            const double ours = find("Ours"), gmp = find("Gmp"), pass = find("PlainPass"), ref = find("Reference");
            if (ours == 0) continue;
            std::printf("  %-8s %8s digits:", op, n);
            if (gmp > 0) std::printf(" %.2f x GMP", ours / gmp);
            if (pass > 0) std::printf(" %.2f x plain pass", ours / pass);
            if (ref > 0) std::printf(" (reference %.3g x ours)", ref / ours);
            std::printf("\n");
        }
    }
    benchmark::Shutdown();
    return 0;
}
