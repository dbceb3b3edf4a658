// The formula engine: one evaluation as the plotter makes it, through the text
// (PutX and CalcFormula) and through the compiled form; and a formula of a
// megabyte, whose time must grow only linearly with its length.
#include <benchmark/benchmark.h>

#include <string>

#include "expr/CompiledFormula.h"
#include "expr/Recognition.h"

namespace {

// PrepareFormula rewrites its argument in place, hence the copy. The ',' must match the separator
// given later to PutX, CalcFormula and compileFormula.
std::string prepared(const char* formula) {
    std::string p = formula;
    qv::Recognition::PrepareFormula(p, "x", ',');
    return p;
}

// Preparation stays outside the loop; each pass writes x into the text and evaluates that text
// from scratch. x walks from -5 to 5 by 0.05, about 200 points, then starts over. A point that
// raises ArithmeticError still counts as a pass, with the cost of the throw.
void textRoute(benchmark::State& state, const char* formula) {
    const std::string p = prepared(formula);
    long double x = -5;
    for (auto _ : state) {
        try {
            auto r = qv::Recognition::CalcFormula(qv::Recognition::PutX(p, x, ','), ',');
            benchmark::DoNotOptimize(r);
        } catch (const qv::ArithmeticError&) {
        }
        x += 0.05L;
        if (x > 5) x = -5;
    }
    state.SetLabel(formula);
}

// Walks the same x values as textRoute, so the two times compare directly. No try is needed for
// arithmetic errors: evaluate reports them in the result's status.
void compiled(benchmark::State& state, const char* formula) {
    const auto f = qv::Recognition::compileFormula(prepared(formula), ',');
    long double x = -5;
    for (auto _ : state) {
        auto r = f.evaluate(x);
        benchmark::DoNotOptimize(r);
        x += 0.05L;
        if (x > 5) x = -5;
    }
    state.SetLabel(formula);
}

void compile(benchmark::State& state, const char* formula) {
    const std::string p = prepared(formula);
    for (auto _ : state) benchmark::DoNotOptimize(qv::Recognition::compileFormula(p, ','));
    state.SetLabel(formula);
}

// About a megabyte: (x+1)^2/2 - 1 in each of its 35 715 copies.
std::string megabyte() {
    // A piece has 28 characters, so the loop ends at 35 715 * 28 = 1 000 020.
    std::string f;
    while (f.size() < 1000000) f += "+abs(-2)*(x+1)^2/4-lg(100)+1";
    return f;
}

void megabyteText(benchmark::State& state) {
    const std::string f = megabyte();
    for (auto _ : state) {
        // A fresh copy for each pass, since preparing changes the text; copy, preparation, PutX
        // and CalcFormula are all timed. At x = 1 each piece gives 2^2/2 - 1 = 1.
        std::string p = f;
        qv::Recognition::PrepareFormula(p, "x", ',');
        auto r = qv::Recognition::CalcFormula(qv::Recognition::PutX(p, 1, ','), ',');
        if (!r.ok) state.SkipWithError("no value");
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.size()));
}

// Preparing and compiling happen before the loop, so only evaluation is timed, unlike
// megabyteText.
void megabyteCompiled(benchmark::State& state) {
    std::string p = megabyte();
    qv::Recognition::PrepareFormula(p, "x", ',');
    const auto f = qv::Recognition::compileFormula(p, ',');
    long double x = 0;
    for (auto _ : state) {
        auto r = f.evaluate(x);
        benchmark::DoNotOptimize(r);
        x += 0.25L;
    }
}

}  // namespace

BENCHMARK_CAPTURE(textRoute, square, "x^2");
BENCHMARK_CAPTURE(textRoute, sine_abs, "2*sin(x)+|x-1|");
BENCHMARK_CAPTURE(textRoute, plotted, "2*sin(x)+abs(x-1)*x^2/3");
BENCHMARK_CAPTURE(textRoute, damped, "exp(-x)*cos(3*x)");
BENCHMARK_CAPTURE(textRoute, tangent, "tg(x)");
BENCHMARK_CAPTURE(compiled, square, "x^2");
BENCHMARK_CAPTURE(compiled, sine_abs, "2*sin(x)+|x-1|");
BENCHMARK_CAPTURE(compiled, plotted, "2*sin(x)+abs(x-1)*x^2/3");
BENCHMARK_CAPTURE(compiled, damped, "exp(-x)*cos(3*x)");
BENCHMARK_CAPTURE(compiled, tangent, "tg(x)");
BENCHMARK_CAPTURE(compile, plotted, "2*sin(x)+abs(x-1)*x^2/3");
BENCHMARK(megabyteText)->Unit(benchmark::kMillisecond);
BENCHMARK(megabyteCompiled)->Unit(benchmark::kMillisecond);
