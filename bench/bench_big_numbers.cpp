// The whole-number routines behind the LCM & GCD page and the general page:
// gcd of two 10,000-digit numbers through the page's handler, 64-bit
// factorisation of random numbers.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "math/BigInteger.h"
#include "math/Factorize64.h"

namespace {
std::string randomDigits(std::mt19937_64& rng, std::size_t n) {
    std::string s(n, '0');
    for (char& c : s) c = static_cast<char>('0' + rng() % 10);
    s[0] = static_cast<char>('1' + rng() % 9);
    return s;
}
}  // namespace

// Reading both texts, the gcd and writing the result: what the page does.
static void BM_gcd_10000_digits(benchmark::State& state) {
    std::mt19937_64 rng(26);
    const std::string a = randomDigits(rng, 10000), b = randomDigits(rng, 10000);
    for (auto _ : state) {
        const qv::BigInteger x = *qv::BigInteger::parse(a), y = *qv::BigInteger::parse(b);
        benchmark::DoNotOptimize(qv::gcd(x, y).toString());
    }
}
BENCHMARK(BM_gcd_10000_digits)->Unit(benchmark::kMillisecond);

static void BM_primeFactors64_random(benchmark::State& state) {
    std::mt19937_64 rng(64);
    std::vector<std::uint64_t> numbers(4096);
    for (auto& n : numbers) n = rng();
    std::size_t i = 0;
    std::uint64_t f[64];
    for (auto _ : state) benchmark::DoNotOptimize(qv::primeFactors64(numbers[i++ % numbers.size()], f));
}
BENCHMARK(BM_primeFactors64_random)->Unit(benchmark::kMicrosecond);

// Two primes near 2^32: no small factor, rho does all the work.
static void BM_primeFactors64_semiprime(benchmark::State& state) {
    std::uint64_t f[64];
    for (auto _ : state) benchmark::DoNotOptimize(qv::primeFactors64(4294967291ull * 4294967279ull, f));
}
BENCHMARK(BM_primeFactors64_semiprime)->Unit(benchmark::kMicrosecond);
