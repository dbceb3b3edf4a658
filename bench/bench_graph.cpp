// BuildGraph of two formulas over a 1000 x 600 picture on the QImage canvas:
// the engine and the drawing, without any window or event pumping.
#include <benchmark/benchmark.h>

#include "GraphBench.h"
#include "GuiSession.h"
#include "ImageCanvas.h"
#include "graph/BuildGraph.h"

namespace {

using qv::bench::SilentHost;

// Canvas, host, graph and environment are made once and kept for the whole run, so every pass
// after the first draws over the objects the previous one left. formula2 must not be null here,
// although the shared inputs accept null, because the label joins it as text.
void buildGraph(benchmark::State& state, const char* formula1, const char* formula2, bool breakJumps) {
    qv::ImageCanvas canvas;
    SilentHost host;
    qv::TMainGraph graph;
    qv::GraphEnvironment env;
    for (auto _ : state) {
        // Built inside the loop, so filling the inputs counts in the measured time.
        qv::GraphInputs in = qv::bench::graphInputs1000x600(formula1, formula2);
        in.BreakJumps = breakJumps;
        auto result = qv::BuildGraph(graph, in, canvas, host, env);
        benchmark::DoNotOptimize(result);
        // constBits() hands out the pixels without detaching the image, so no deep copy is timed.
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.SetLabel(std::string(formula1) + " and " + formula2 + (breakJumps ? ", breaking jumps" : ""));
}

}  // namespace

BENCHMARK_CAPTURE(buildGraph, first_start, "x", "-x", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buildGraph, sine_and_square, "2*sin(x)+|x-1|", "x^2", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buildGraph, damped_and_tangent, "exp(-x)*cos(3*x)", "tg(x)", false)->Unit(benchmark::kMillisecond);
// Same pair as the case above with only BreakJumps changed, so the difference between the two
// times is the cost of breaking.
BENCHMARK_CAPTURE(buildGraph, damped_and_tangent_breaking, "exp(-x)*cos(3*x)", "tg(x)", true)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qv::GuiSession gui;  // the scale numbers need fonts
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
