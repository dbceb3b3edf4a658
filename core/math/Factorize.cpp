#include "math/Factorize.h"

#include <cstdlib>

#include "math/PollardBrent.h"

namespace qv {

namespace {

using pollard::Montgomery;

// The odd primes below 256, tried by multiplication before rho.
constexpr std::size_t SmallCount = 53;
constexpr std::uint32_t FirstLargePrime = 257;  // every factor left after the small ones is at least this
constexpr auto SmallPrimes = pollard::makeSmallPrimes<std::uint32_t, 256, SmallCount>();
static_assert(SmallPrimes[SmallCount - 1].p == 251);

// An odd n without factors below 257: bases 2, 7 and 61 decide every n below
// 4759123141, so this is exact for 32 bits.
bool isPrimeWithoutSmallFactors(std::uint32_t n) {
    if (n < FirstLargePrime * FirstLargePrime) return true;
    const Montgomery<std::uint32_t> m(n);
    return pollard::strongProbablePrime(m, 2u) && pollard::strongProbablePrime(m, 7u) &&
           pollard::strongProbablePrime(m, 61u);
}

// Rho always splits a 32-bit composite well within these limits.
constexpr pollard::RhoLimits<std::uint32_t> Rho{.batch = 32, .tries = 40, .longestRound = 1u << 22};

std::uint32_t properFactor(std::uint32_t n) { return pollard::rhoFactor(n, Rho, 3u); }

}  // namespace

int primeFactors(std::uint32_t n, std::uint32_t (&out)[32]) {
    if (n < 2) return 0;
    return pollard::factorWith<isPrimeWithoutSmallFactors, properFactor>(n, out, SmallPrimes);
}

bool isPrime32(std::uint32_t n) {
    if (n < 2) return false;
    if (n % 2 == 0) return n == 2;
    for (const auto& sp : SmallPrimes) {
        if (n == sp.p) return true;
        if (n * sp.inverse <= sp.limit) return false;
    }
    return isPrimeWithoutSmallFactors(n);
}

TFactorList Factorize(std::int32_t n) {
    TFactorList list;
    if (n < 2) {
        // One step of the loop, then the quotient is below the divisor.
        if (n % 2 == 0) list.items[list.count++] = 2;
        return list;
    }
    std::uint32_t f[32];
    const int c = primeFactors(static_cast<std::uint32_t>(n), f);
    for (int i = 0; i < c; ++i) list.items[static_cast<size_t>(i)] = static_cast<std::int32_t>(f[i]);
    list.count = c;
    return list;
}

std::int64_t FactorGcd(std::int32_t a32, std::int32_t b32) {
    const std::int64_t a = std::llabs(a32), b = std::llabs(b32);
    if (a == 0) return b;
    if (b == 0) return a;
    if (a == 1 || b == 1) return 1;
    std::uint32_t A[32], B[32];
    const int na = primeFactors(static_cast<std::uint32_t>(a), A), nb = primeFactors(static_cast<std::uint32_t>(b), B);
    std::int64_t result = 1;
    for (int i = 0, j = 0; i < na && j < nb;) {
        if (A[i] == B[j]) {
            result *= A[i];
            ++i;
            ++j;
        } else if (B[j] > A[i]) {
            ++i;
        } else {
            ++j;
        }
    }
    return result;
}

std::int64_t LeastCommonMultiple(std::int32_t a, std::int32_t b) {
    if (a == 0 || b == 0) return 0;
    const std::int64_t g = FactorGcd(a, b);
    return std::llabs(a) / g * std::llabs(b);
}

}  // namespace qv
