#include "math/Factorize64.h"

#include <algorithm>

#include "math/Factorize.h"
#include "math/PollardBrent.h"

namespace qv {

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;
using pollard::Montgomery;

// The odd primes below the trial bound, tried by multiplication before rho.
constexpr u64 TrialBound = 1024;
constexpr std::size_t SmallCount = 171;
constexpr auto SmallPrimes = pollard::makeSmallPrimes<u64, TrialBound, SmallCount>();
static_assert(SmallPrimes[SmallCount - 1].p == 1021);
constexpr u64 FirstLarge = 1031;  // the least prime above the trial bound

// An odd n without factors below the trial bound. The seven bases decide every
// n below 2^64 (Jim Sinclair's set); 32-bit numbers take the shorter test.
bool isPrimeWithoutSmallFactors(u64 n) {
    if (n < FirstLarge * FirstLarge) return true;
    if (n <= 0xFFFFFFFFu) return isPrime32(static_cast<std::uint32_t>(n));
    const Montgomery<u64> m(n);
    for (u64 a : {2ull, 325ull, 9375ull, 28178ull, 450775ull, 9780504ull, 1795265022ull})
        if (!pollard::strongProbablePrime(m, a)) return false;
    return true;
}

constexpr pollard::RhoLimits<u64> Rho{.batch = 128, .tries = 64, .longestRound = u64{1} << 34};

// The square root when n is a perfect square, else 0.
u64 exactSquareRoot(u64 n) {
    u64 r = static_cast<u64>(__builtin_sqrtl(static_cast<long double>(n)));
    while (static_cast<u128>(r) * r > n) --r;
    while (static_cast<u128>(r + 1) * (r + 1) <= n) ++r;
    return r * r == n ? r : 0;
}

// Rho is slow on p^2, so a square is split by its root.
u64 properFactor(u64 n) {
    const u64 root = exactSquareRoot(n);
    return root ? root : pollard::rhoFactor(n, Rho, FirstLarge);
}

}  // namespace

int primeFactors64(u64 n, u64 (&out)[64]) {
    if (n < 2) return 0;
    if (n <= 0xFFFFFFFFu) {
        std::uint32_t f[32];
        const int c = primeFactors(static_cast<std::uint32_t>(n), f);
        std::copy(f, f + c, out);
        return c;
    }
    return pollard::factorWith<isPrimeWithoutSmallFactors, properFactor>(n, out, SmallPrimes);
}

std::vector<u64> divisorsOf64(u64 n) {
    std::vector<u64> out{1};
    if (n == 0) return {};
    u64 f[64];
    const int c = primeFactors64(n, f);
    for (int i = 0; i < c;) {
        int j = i;
        while (j < c && f[j] == f[i]) ++j;
        const std::size_t before = out.size();
        u64 power = 1;
        for (int e = i; e < j; ++e) {
            power *= f[i];
            for (std::size_t k = 0; k < before; ++k) out.push_back(out[k] * power);
        }
        i = j;
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool isPrime64(u64 n) {
    if (n <= 0xFFFFFFFFu) return isPrime32(static_cast<std::uint32_t>(n));
    if (n % 2 == 0) return false;
    for (const auto& sp : SmallPrimes)
        if (n * sp.inverse <= sp.limit) return false;
    return isPrimeWithoutSmallFactors(n);
}

}  // namespace qv
