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

// The factorisation behind every page: random numbers below 2^31, and a
// product of two primes near 2^16 (no small factor: Pollard's rho does it all).
#include <random>
#include <vector>

#include "math/Factorize.h"

static void BM_primeFactors_random_31bit(benchmark::State& state) {
    std::mt19937 rng(11);
    std::vector<std::uint32_t> numbers(4096);
    for (auto& n : numbers) n = rng() >> 1;
    std::uint32_t out[32];
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(qv::primeFactors(numbers[i++ % numbers.size()], out));
}
BENCHMARK(BM_primeFactors_random_31bit)->Unit(benchmark::kMicrosecond);

static void BM_primeFactors_65521_times_65519(benchmark::State& state) {
    std::uint32_t out[32];
    for (auto _ : state) benchmark::DoNotOptimize(qv::primeFactors(65521u * 65519u, out));
}
BENCHMARK(BM_primeFactors_65521_times_65519)->Unit(benchmark::kMicrosecond);
