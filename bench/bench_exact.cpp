// Exact drawing beside the plain drawing: BuildGraph of one formula over the
// same 1000 x 600 QImage canvas, the plain one through the compiled form. The
// hard cases (a narrow spike, sin(1/x)) are bounded by the refinement limit.
#include <benchmark/benchmark.h>

#include "GuiSession.h"
#include "ImageCanvas.h"
#include "graph/BuildGraph.h"
#include "graph/ExactEngine.h"
#include "graph/GraphPalette.h"

namespace {

class SilentHost : public qv::GraphHost {
public:
    void showBox(const qv::GraphMessage&) override {}
};

void draw(benchmark::State& state, const char* formula, bool exact) {
    qv::ImageCanvas canvas;
    SilentHost host;
    qv::TMainGraph graph;
    qv::GraphEnvironment env;
    for (auto _ : state) {
        qv::GraphInputs in;
        in.Width = 1000;
        in.Height = 600;
        in.StepText = "0,02";
        in.StepLineText = "1";
        in.CenterXText = in.CenterYText = "0";
        in.Slots[0] = {true, formula, 0x0000FF, 0xFFFFFF, true};
        in.Slots[1] = {false, "-x", 0x008000, 0xFFFFFF, true};
        in.Foreground = qv::GraphPalette[0];
        in.Background = qv::GraphPalette[7];
        in.Exact = exact;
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

}  // namespace

BENCHMARK_CAPTURE(draw, smooth_plain, Smooth, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, smooth_exact, Smooth, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, poles_plain, Poles, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, poles_exact, Poles, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, spike_plain, Spike, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, spike_exact, Spike, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, sin_1_over_x_plain, Oscillating, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, sin_1_over_x_exact, Oscillating, true)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qv::GuiSession gui;  // the scale numbers need fonts
    qv::installExactEngine(&qv::arbExactEngine());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
