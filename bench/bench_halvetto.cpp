// Divisors and prime factors of the largest 32-bit prime, the worst input of the general page.
#include <benchmark/benchmark.h>

#include "math/HalvettoMath.h"

static void BM_PrimeFactorsOf_2147483647(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(qv::HalvettoMath::PrimeFactorsOf(2147483647));
}
BENCHMARK(BM_PrimeFactorsOf_2147483647)->Unit(benchmark::kMicrosecond);

static void BM_DivisorsOf_2147483647(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(qv::HalvettoMath::DivisorsOf(2147483647));
}
BENCHMARK(BM_DivisorsOf_2147483647)->Unit(benchmark::kMicrosecond);

static void BM_PrimeFactorsOf_2147483646(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(qv::HalvettoMath::PrimeFactorsOf(2147483646));
}
BENCHMARK(BM_PrimeFactorsOf_2147483646)->Unit(benchmark::kMicrosecond);
