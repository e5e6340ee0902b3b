// Compile and evaluation speed of the engine, side by side with muparser (its optimizer off, so that it
// too recomputes every operation on every evaluation), and the compile time of pathological inputs.
// Run: build/bench/engine_bench [--benchmark_filter=...]. muparser parses on its first Eval, so its
// "compile" is SetExpr plus one Eval; ours is writing Expression plus one read of Value.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/KelParser10.h"

#ifdef NUMLET_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

std::string Chain(int terms, const std::string& op) {
    std::string text = "1";
    for (int k = 1; k < terms; ++k) text += op + "1";
    return text;
}

std::string BalancedSum(int ones) {
    return ones == 1 ? "1" : "(" + BalancedSum(ones / 2) + ")+(" + BalancedSum(ones / 2) + ")";
}

std::string Mixed(int operators) {
    std::string text = "1";
    for (int k = 0; k < operators; ++k) text += std::string(1, "+*-/"[k % 4]) + std::to_string(k % 9 + 1);
    return text;
}

// A chain with a number that raises when read in its middle: only the spans reaching it are read the long way.
std::string ChainAround(int terms, const std::string& op, const std::string& middle) {
    return Chain(terms / 2, op) + op + middle + op + Chain(terms / 2, op);
}

const std::string kShort = "1+2*3-6+2^3+9/3";
const std::string kPolynomial = "X*X+2*X+1";

void OursCompile(benchmark::State& state, const std::string& text) {
    TKelParser parser;
    for (auto _ : state) {
        parser.SetExpression(text);
        benchmark::DoNotOptimize(parser.Value());
    }
}

void OursEvaluate(benchmark::State& state, const std::string& text, bool changeX) {
    TKelParser parser;
    parser.SetExpression(text);
    Extended x = 0;
    for (auto _ : state) {
        if (changeX) parser.SetX(x += 0.25L);
        benchmark::DoNotOptimize(parser.Value());
    }
    state.counters["ops"] = static_cast<double>(parser.OperationList()->OperationCount());
}

// Inputs that end in one of the engine's exceptions count as compiled.
void OursCompileOrRaise(benchmark::State& state, const std::string& text) {
    TKelParser parser;
    for (auto _ : state) {
        try {
            parser.SetExpression(text);
        } catch (const Exception&) {
        }
    }
}

BENCHMARK_CAPTURE(OursCompile, short, kShort);
BENCHMARK_CAPTURE(OursCompile, polynomial, kPolynomial);
BENCHMARK_CAPTURE(OursCompile, sum2049, Chain(2049, "+"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OursCompile, balanced8192, BalancedSum(8192))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OursEvaluate, short, kShort, false);
BENCHMARK_CAPTURE(OursEvaluate, polynomial, kPolynomial, true);
// With X fixed: the difference to the row above is the caller's 80-bit store of X, read back at once.
BENCHMARK_CAPTURE(OursEvaluate, polynomialFixed, kPolynomial, false);
BENCHMARK_CAPTURE(OursEvaluate, sum2049, Chain(2049, "+"), false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OursEvaluate, balanced8192, BalancedSum(8192), false)->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(OursCompileOrRaise, plus2049, Chain(2050, "+"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OursCompileOrRaise, balanced16384, BalancedSum(16384))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OursCompileOrRaise, minus2000, Chain(2000, "-"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OursCompileOrRaise, slash2000, Chain(2000, "/"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OursCompileOrRaise, mixed2000, Mixed(2000))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OursCompileOrRaise, productDifference2000, Chain(1001, "*1-"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OursCompileOrRaise, brackets100000, std::string(100000, '(') + "1" + std::string(100000, ')'))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OursCompileOrRaise, plus100000, Chain(100000, "+"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OursCompileOrRaise, minus40000, Chain(40000, "-"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OursCompileOrRaise, slash40000, Chain(40000, "/"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OursCompileOrRaise, leadingMinus40000, std::string(40000, '-') + "1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OursCompileOrRaise, plus40000Glued, Chain(40000, "+") + "(1)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OursCompileOrRaise, minus40000Overflow, ChainAround(40000, "-", "1E5000"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OursCompileOrRaise, slash40000HugeExponent, ChainAround(40000, "/", "2^(1E19)"))
    ->Unit(benchmark::kMillisecond);
// About 1 MB whose overflowing middle would take cubic work to reach: refused as too complex.
BENCHMARK_CAPTURE(OursCompileOrRaise, costlyOverflow1MB, ChainAround(150000, "-1MOD-", "1E5000"))
    ->Unit(benchmark::kMillisecond);

#ifdef NUMLET_HAVE_MUPARSER
void MuCompile(benchmark::State& state, const std::string& text) {
    mu::Parser parser;
    double x = 0;
    parser.DefineVar("X", &x);
    parser.EnableOptimizer(false);
    try {
        for (auto _ : state) {
            parser.SetExpr(text);
            benchmark::DoNotOptimize(parser.Eval());
        }
    } catch (const mu::Parser::exception_type& e) {
        state.SkipWithError(e.GetMsg().c_str());
    }
}

void MuEvaluate(benchmark::State& state, const std::string& text, bool changeX) {
    mu::Parser parser;
    double x = 0;
    parser.DefineVar("X", &x);
    parser.EnableOptimizer(false);
    try {  // muparser refuses some long texts already in SetExpr
        parser.SetExpr(text);
        parser.Eval();
    } catch (const mu::Parser::exception_type& e) {
        state.SkipWithError(e.GetMsg().c_str());
        return;
    }
    for (auto _ : state) {
        if (changeX) x += 0.25;
        benchmark::DoNotOptimize(parser.Eval());
    }
}

BENCHMARK_CAPTURE(MuCompile, short, kShort);
BENCHMARK_CAPTURE(MuCompile, polynomial, kPolynomial);
BENCHMARK_CAPTURE(MuCompile, sum2049, Chain(2049, "+"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MuCompile, balanced8192, BalancedSum(8192))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MuEvaluate, short, kShort, false);
BENCHMARK_CAPTURE(MuEvaluate, polynomial, kPolynomial, true);
BENCHMARK_CAPTURE(MuEvaluate, polynomialFixed, kPolynomial, false);
BENCHMARK_CAPTURE(MuEvaluate, sum2049, Chain(2049, "+"), false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MuEvaluate, balanced8192, BalancedSum(8192), false)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
