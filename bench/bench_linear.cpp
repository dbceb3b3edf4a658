// The linear solver of the equation page on long texts: the time per character
// stays flat as the text grows, so a sum of a million X solves at once.
#include <benchmark/benchmark.h>

#include <string>

#include "math/LinearEquation.h"

namespace {
// "X+X+…+X=n" with n terms.
void longSum(benchmark::State& state) {
    const auto terms = state.range(0);
    std::string text = "X";
    for (long i = 1; i < terms; ++i) text += "+X";
    text += "=" + std::to_string(terms);
    for (auto _ : state) benchmark::DoNotOptimize(qv::SolveLinear(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.counters["chars"] = static_cast<double>(text.size());
}

// Brackets nested n deep: "(X-(X-…(X-1)…))=3".
void nested(benchmark::State& state) {
    const auto depth = state.range(0);
    std::string text;
    for (long i = 0; i < depth; ++i) text += "(X-";
    text += "1";
    text.append(static_cast<std::size_t>(depth), ')');
    text += "=3";
    for (auto _ : state) benchmark::DoNotOptimize(qv::SolveLinear(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.counters["chars"] = static_cast<double>(text.size());
}
}  // namespace

BENCHMARK(longSum)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(nested)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
