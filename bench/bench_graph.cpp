// BuildGraph of two formulas over a 1000 x 600 picture on the QImage canvas:
// the engine and the drawing, without any window or event pumping.
#include <benchmark/benchmark.h>

#include "GuiSession.h"
#include "ImageCanvas.h"
#include "graph/BuildGraph.h"
#include "graph/GraphPalette.h"

namespace {

class SilentHost : public qv::GraphHost {
public:
    void showBox(const qv::GraphMessage&) override {}
};

void buildGraph(benchmark::State& state, const char* formula1, const char* formula2, bool breakJumps) {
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
        in.Slots[0] = {true, formula1, 0x0000FF, 0xFFFFFF, true};
        in.Slots[1] = {true, formula2, 0x008000, 0xFFFFFF, true};
        in.Foreground = qv::GraphPalette[0];
        in.Background = qv::GraphPalette[7];
        in.BreakJumps = breakJumps;
        auto result = qv::BuildGraph(graph, in, canvas, host, env);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.SetLabel(std::string(formula1) + " and " + formula2 + (breakJumps ? ", breaking jumps" : ""));
}

}  // namespace

BENCHMARK_CAPTURE(buildGraph, first_start, "x", "-x", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buildGraph, sine_and_square, "2*sin(x)+|x-1|", "x^2", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buildGraph, damped_and_tangent, "exp(-x)*cos(3*x)", "tg(x)", false)->Unit(benchmark::kMillisecond);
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
