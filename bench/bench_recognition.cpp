// One PutX and CalcFormula, as the plotter does for every picture column.
#include <benchmark/benchmark.h>

#include <string>

#include "expr/Recognition.h"

namespace {
void evaluate(benchmark::State& state, const char* formula) {
    std::string prepared = formula;
    qv::Recognition::PrepareFormula(prepared, "x", ',');
    long double x = -5;
    for (auto _ : state) {
        auto r = qv::Recognition::CalcFormula(qv::Recognition::PutX(prepared, x, ','), ',');
        benchmark::DoNotOptimize(r);
        x += 0.05L;
        if (x > 5) x = -5;
    }
    state.SetLabel(formula);
}
}  // namespace

BENCHMARK_CAPTURE(evaluate, square, "x^2");
BENCHMARK_CAPTURE(evaluate, sine_abs, "2*sin(x)+|x-1|");
BENCHMARK_CAPTURE(evaluate, damped, "exp(-x)*cos(3*x)");
BENCHMARK_CAPTURE(evaluate, tangent, "tg(x)");
