// Exact drawing beside the plain drawing: BuildGraph of one formula over the
// same 1000 x 600 QImage canvas, the plain one through the compiled form. The
// hard cases (a narrow spike, sin(1/x)) are bounded by the refinement limit.
#include <benchmark/benchmark.h>

#include "GraphBench.h"
#include "GuiSession.h"
#include "ImageCanvas.h"
#include "graph/BuildGraph.h"
#include "graph/ExactEngine.h"

namespace {

using qv::bench::SilentHost;

// At step 0,02 and centre 0 unless a step and a centre are given.
void draw(benchmark::State& state, const char* formula, bool exact, const char* step = nullptr,
          const char* cx = nullptr, const char* cy = nullptr) {
    qv::ImageCanvas canvas;
    SilentHost host;
    qv::TMainGraph graph;
    qv::GraphEnvironment env;
    for (auto _ : state) {
        qv::GraphInputs in = qv::bench::graphInputs1000x600(formula, nullptr);
        in.Exact = exact;
        if (step) {
            in.StepText = step;
            in.CenterXText = cx;
            in.CenterYText = cy;
        }
        auto result = qv::BuildGraph(graph, in, canvas, host, env);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.SetLabel(std::string(formula) + (exact ? ", exact" : ", plain"));
}

constexpr const char* Smooth = "2*sin(x)+x^2/10";
constexpr const char* Poles = "tg(x)";
constexpr const char* Spike = "3*exp(-(1000*(x-0,513))^2)";
constexpr const char* Oscillating = "sin(1/x)";
constexpr const char* Line = "x";
constexpr const char* Hole = "(x^2-1)/(x-1)";
constexpr const char* Sine = "sin(x)";  // far from 0, at a step finer than a double's spacing there

}  // namespace

BENCHMARK_CAPTURE(draw, smooth_plain, Smooth, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, smooth_exact, Smooth, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, poles_plain, Poles, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, poles_exact, Poles, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, spike_plain, Spike, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, spike_exact, Spike, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, sin_1_over_x_plain, Oscillating, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, sin_1_over_x_exact, Oscillating, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, line_plain, Line, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, line_exact, Line, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, hole_plain, Hole, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, hole_exact, Hole, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, far_sin_plain, Sine, false, "0,000000001", "1000000", "-0,3499935")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, far_sin_exact, Sine, true, "0,000000001", "1000000", "-0,3499935")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qv::GuiSession gui;  // the scale numbers need fonts
    qv::installExactEngine(&qv::arbExactEngine());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
