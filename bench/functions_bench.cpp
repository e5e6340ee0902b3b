// Function-heavy expressions read through TKelParser::Value, beside the bare 80-bit C-library calls each
// one needs (the floor) and muparser's double-precision evaluation of the same text (for context).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/KelParser10.h"

#ifdef NUMLET_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

// Sixteen arguments in turn, so that no call sees a constant input.
inline Extended ArgumentX(unsigned i) { return 0.5L + (i & 15) * 0.1L; }
inline Extended ArgumentY(unsigned i) { return 2.25L - (i & 15) * 0.15L; }

void EngineRead(benchmark::State& state, const char* expression) {
    TKelParser parser;
    parser.SetExpression(expression);
    unsigned i = 0;
    for (auto _ : state) {
        parser.SetX(ArgumentX(i));
        parser.SetY(ArgumentY(i));
        ++i;
        benchmark::DoNotOptimize(parser.Value());
    }
}

void BM_Engine_SinPlusCos(benchmark::State& state) { EngineRead(state, "SIN(X)+COS(X)"); }
void BM_Engine_SqrtOfSquares(benchmark::State& state) { EngineRead(state, "SQRT(X*X+Y*Y)"); }
void BM_Engine_MaxMinLn(benchmark::State& state) { EngineRead(state, "MAX(X,MIN(Y,3))+LN(X+1)"); }

// The same arithmetic written directly, with the arguments varied in the same way.
void BM_LibC_SinPlusCos(benchmark::State& state) {
    unsigned i = 0;
    for (auto _ : state) {
        volatile Extended x = ArgumentX(i++);
        benchmark::DoNotOptimize(sinl(x) + cosl(x));
    }
}

void BM_LibC_SqrtOfSquares(benchmark::State& state) {
    unsigned i = 0;
    for (auto _ : state) {
        volatile Extended x = ArgumentX(i), y = ArgumentY(i);
        ++i;
        benchmark::DoNotOptimize(sqrtl(x * x + y * y));
    }
}

void BM_LibC_MaxMinLn(benchmark::State& state) {
    unsigned i = 0;
    for (auto _ : state) {
        volatile Extended x = ArgumentX(i), y = ArgumentY(i);
        ++i;
        const Extended low = 3 > y ? y : 3;
        benchmark::DoNotOptimize((low > x ? low : x) + logl(x + 1));
    }
}

BENCHMARK(BM_Engine_SinPlusCos);
BENCHMARK(BM_LibC_SinPlusCos);
BENCHMARK(BM_Engine_SqrtOfSquares);
BENCHMARK(BM_LibC_SqrtOfSquares);
BENCHMARK(BM_Engine_MaxMinLn);
BENCHMARK(BM_LibC_MaxMinLn);

#ifdef NUMLET_HAVE_MUPARSER
void MuparserRead(benchmark::State& state, const char* expression) {
    double x = 0, y = 0;
    mu::Parser parser;
    parser.DefineVar("x", &x);
    parser.DefineVar("y", &y);
    parser.SetExpr(expression);
    parser.Eval();  // the first evaluation compiles the byte code
    unsigned i = 0;
    for (auto _ : state) {
        x = static_cast<double>(ArgumentX(i));
        y = static_cast<double>(ArgumentY(i));
        ++i;
        benchmark::DoNotOptimize(parser.Eval());
    }
}

void BM_Muparser_SinPlusCos(benchmark::State& state) { MuparserRead(state, "sin(x)+cos(x)"); }
void BM_Muparser_SqrtOfSquares(benchmark::State& state) { MuparserRead(state, "sqrt(x*x+y*y)"); }
void BM_Muparser_MaxMinLn(benchmark::State& state) { MuparserRead(state, "max(x,min(y,3))+ln(x+1)"); }

BENCHMARK(BM_Muparser_SinPlusCos);
BENCHMARK(BM_Muparser_SqrtOfSquares);
BENCHMARK(BM_Muparser_MaxMinLn);
#endif

}  // namespace

BENCHMARK_MAIN();
