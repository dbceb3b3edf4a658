#include "math/Factorize64.h"

#include <algorithm>
#include <array>
#include <bit>

#include "math/Factorize.h"

namespace qv {

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

// n is divisible by the odd prime p exactly when n * inverse (mod 2^64) <= limit,
// and the product is then n / p: a multiplication in place of a division.
struct SmallPrime {
    u64 p, inverse, limit;
};
constexpr int TrialBound = 1024;
constexpr int SmallCount = 171;  // odd primes below 1024

constexpr std::array<SmallPrime, SmallCount> makeSmallPrimes() {
    std::array<SmallPrime, SmallCount> out{};
    int count = 0;
    for (u64 p = 3; p < TrialBound; p += 2) {
        bool prime = true;
        for (u64 d = 3; d * d <= p; d += 2)
            if (p % d == 0) prime = false;
        if (!prime) continue;
        u64 x = p;  // Newton's iteration doubles the correct low bits each step
        for (int i = 0; i < 6; ++i) x *= 2 - p * x;
        out[static_cast<std::size_t>(count++)] = {p, x, ~u64{0} / p};
    }
    return out;
}
constexpr std::array<SmallPrime, SmallCount> SmallPrimes = makeSmallPrimes();
static_assert(SmallPrimes[SmallCount - 1].p == 1021);
constexpr u64 FirstLarge = 1031;  // the least prime above the trial bound

// Arithmetic modulo an odd n in Montgomery form (R = 2^64); values stay in [0, n).
struct Montgomery64 {
    u64 n, inverse, one, r2;

    explicit Montgomery64(u64 modulus) : n(modulus) {
        u64 x = modulus;
        for (int i = 0; i < 6; ++i) x *= 2 - modulus * x;
        inverse = x;
        one = static_cast<u64>((u128{1} << 64) % modulus);
        r2 = static_cast<u64>(static_cast<u128>(one) * one % modulus);
    }
    // t * R^-1 mod n for t < n * R: the low halves of t and q * n agree, so the
    // difference of the high halves is the result up to one n.
    u64 reduce(u128 t) const {
        const u64 q = static_cast<u64>(t) * inverse;
        const u64 high = static_cast<u64>(t >> 64);
        const u64 sub = static_cast<u64>((static_cast<u128>(q) * n) >> 64);
        return high >= sub ? high - sub : high - sub + n;
    }
    u64 mul(u64 a, u64 b) const { return reduce(static_cast<u128>(a) * b); }
    u64 to(u64 a) const { return mul(a % n, r2); }
    u64 add(u64 a, u64 b) const {
        u64 s = a + b;
        if (s < a || s >= n) s -= n;
        return s;
    }
    u64 pow(u64 a, u64 e) const {
        u64 r = one;
        for (; e; e >>= 1) {
            if (e & 1) r = mul(r, a);
            a = mul(a, a);
        }
        return r;
    }
};

u64 gcd64(u64 a, u64 b) {
    if (a == 0) return b;
    if (b == 0) return a;
    const int shift = std::countr_zero(a | b);
    a >>= std::countr_zero(a);
    while (b) {
        b >>= std::countr_zero(b);
        if (a > b) std::swap(a, b);
        b -= a;
    }
    return a << shift;
}

bool strongProbablePrime(const Montgomery64& m, u64 a) {
    a %= m.n;
    if (a == 0) return true;
    u64 d = m.n - 1;
    const int s = std::countr_zero(d);
    d >>= s;
    u64 x = m.pow(m.to(a), d);
    const u64 minusOne = m.n - m.one;
    if (x == m.one || x == minusOne) return true;
    for (int i = 1; i < s; ++i) {
        x = m.mul(x, x);
        if (x == minusOne) return true;
        if (x == m.one) return false;
    }
    return false;
}

// An odd n without factors below the trial bound. The seven bases decide every
// n below 2^64 (Jim Sinclair's set); 32-bit numbers take the shorter test.
bool isPrimeWithoutSmallFactors(u64 n) {
    if (n < FirstLarge * FirstLarge) return true;
    if (n <= 0xFFFFFFFFu) return isPrime32(static_cast<std::uint32_t>(n));
    const Montgomery64 m(n);
    for (u64 a : {2ull, 325ull, 9375ull, 28178ull, 450775ull, 9780504ull, 1795265022ull})
        if (!strongProbablePrime(m, a)) return false;
    return true;
}

// Plain trial division, for the case that rho never split n: it does not
// happen, but must not hang or loop.
u64 trialFactor(u64 n) {
    for (u64 d = FirstLarge; static_cast<u128>(d) * d <= n; d += 2)
        if (n % d == 0) return d;
    return n;
}

// A proper factor of an odd composite n without small factors (Brent's
// variant of Pollard's rho, the differences multiplied in batches).
u64 rhoFactor(u64 n) {
    constexpr u64 Batch = 128;
    const Montgomery64 m(n);
    auto distance = [](u64 a, u64 b) { return a > b ? a - b : b - a; };
    for (u64 c = 1; c < 64; ++c) {
        const u64 cm = m.to(c);
        auto f = [&](u64 v) { return m.add(m.mul(v, v), cm); };
        u64 y = m.to(2), x = y, ys = y, q = m.one, g = 1;
        for (u64 r = 1; g == 1 && r <= (u64{1} << 34); r <<= 1) {
            x = y;
            for (u64 i = 0; i < r; ++i) y = f(y);
            for (u64 k = 0; k < r && g == 1; k += Batch) {
                ys = y;
                const u64 steps = std::min(Batch, r - k);
                for (u64 i = 0; i < steps; ++i) {
                    y = f(y);
                    q = m.mul(q, distance(x, y));
                }
                g = gcd64(q, n);
            }
        }
        if (g == n) {
            // The batch that met the cycle: walk it again one step at a time.
            do {
                ys = f(ys);
                g = gcd64(distance(x, ys), n);
            } while (g == 1);
        }
        if (g != 1 && g != n) return g;
    }
    return trialFactor(n);
}

// The square root when n is a perfect square, else 0: rho is slow on p^2.
u64 exactSquareRoot(u64 n) {
    u64 r = static_cast<u64>(__builtin_sqrtl(static_cast<long double>(n)));
    while (static_cast<u128>(r) * r > n) --r;
    while (static_cast<u128>(r + 1) * (r + 1) <= n) ++r;
    return r * r == n ? r : 0;
}

void splitLarge(u64 n, u64 (&out)[64], int& count) {
    if (isPrimeWithoutSmallFactors(n)) {
        out[count++] = n;
        return;
    }
    const u64 root = exactSquareRoot(n);
    const u64 d = root ? root : rhoFactor(n);
    splitLarge(d, out, count);
    splitLarge(n / d, out, count);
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
    int count = std::countr_zero(n);
    std::fill(out, out + count, u64{2});
    n >>= count;
    for (const SmallPrime& sp : SmallPrimes) {
        if (sp.p * sp.p > n) break;
        while (n * sp.inverse <= sp.limit) {
            out[count++] = sp.p;
            n *= sp.inverse;
        }
    }
    if (n == 1) return count;
    const int first = count;
    splitLarge(n, out, count);
    std::sort(out + first, out + count);
    return count;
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
    for (const SmallPrime& sp : SmallPrimes)
        if (n * sp.inverse <= sp.limit) return false;
    return isPrimeWithoutSmallFactors(n);
}

}  // namespace qv
