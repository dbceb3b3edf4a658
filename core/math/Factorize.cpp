#include "math/Factorize.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace qv {

namespace {

// The odd primes below 256 with what a divisibility test by multiplication
// needs: n is divisible by p exactly when n * inverse (mod 2^32) <= limit, and
// that product is then n / p.
struct SmallPrime {
    std::uint32_t p, inverse, limit;
};
constexpr int SmallCount = 53;
constexpr std::uint32_t FirstLargePrime = 257;  // every factor left after the small ones is at least this

constexpr std::array<SmallPrime, SmallCount> makeSmallPrimes() {
    std::array<SmallPrime, SmallCount> out{};
    int count = 0;
    for (std::uint32_t p = 3; p < 256; p += 2) {
        bool prime = true;
        for (std::uint32_t d = 3; d * d <= p; d += 2)
            if (p % d == 0) prime = false;
        if (!prime) continue;
        std::uint32_t x = p;  // Newton's iteration: each step doubles the correct low bits
        for (int i = 0; i < 5; ++i) x *= 2 - p * x;
        out[static_cast<size_t>(count++)] = {p, x, 0xFFFFFFFFu / p};
    }
    return out;
}
constexpr std::array<SmallPrime, SmallCount> SmallPrimes = makeSmallPrimes();
static_assert(SmallPrimes[SmallCount - 1].p == 251);

// Arithmetic modulo an odd n in Montgomery form (R = 2^32); values stay in [0, n).
struct Montgomery {
    std::uint32_t n, inverse, one, r2;

    explicit Montgomery(std::uint32_t modulus) : n(modulus) {
        std::uint32_t x = modulus;
        for (int i = 0; i < 5; ++i) x *= 2 - modulus * x;
        inverse = x;
        one = static_cast<std::uint32_t>((std::uint64_t{1} << 32) % modulus);
        r2 = static_cast<std::uint32_t>(static_cast<std::uint64_t>(one) * one % modulus);
    }
    // t * R^-1 mod n for t < n * R. The low halves of t and q * n agree, so
    // the difference of the high halves is the result up to one n; nothing overflows.
    std::uint32_t reduce(std::uint64_t t) const {
        const std::uint32_t q = static_cast<std::uint32_t>(t) * inverse;
        const auto high = static_cast<std::uint32_t>(t >> 32);
        const auto sub = static_cast<std::uint32_t>((static_cast<std::uint64_t>(q) * n) >> 32);
        return high >= sub ? high - sub : high - sub + n;
    }
    std::uint32_t mul(std::uint32_t a, std::uint32_t b) const { return reduce(static_cast<std::uint64_t>(a) * b); }
    std::uint32_t to(std::uint32_t a) const { return mul(a % n, r2); }
    std::uint32_t add(std::uint32_t a, std::uint32_t b) const {
        const std::uint64_t s = static_cast<std::uint64_t>(a) + b;
        return static_cast<std::uint32_t>(s >= n ? s - n : s);
    }
    std::uint32_t pow(std::uint32_t a, std::uint32_t e) const {
        std::uint32_t r = one;
        for (; e; e >>= 1) {
            if (e & 1) r = mul(r, a);
            a = mul(a, a);
        }
        return r;
    }
};

std::uint32_t gcd(std::uint32_t a, std::uint32_t b) {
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

// Strong probable-prime test of an odd n to base a (a not a multiple of n).
bool strongProbablePrime(const Montgomery& m, std::uint32_t a) {
    std::uint32_t d = m.n - 1;
    const int s = std::countr_zero(d);
    d >>= s;
    std::uint32_t x = m.pow(m.to(a), d);
    const std::uint32_t minusOne = m.n - m.one;
    if (x == m.one || x == minusOne) return true;
    for (int i = 1; i < s; ++i) {
        x = m.mul(x, x);
        if (x == minusOne) return true;
        if (x == m.one) return false;
    }
    return false;
}

// An odd n without factors below 257: bases 2, 7 and 61 decide every n below
// 4759123141, so this is exact for 32 bits.
bool isPrimeWithoutSmallFactors(std::uint32_t n) {
    if (n < FirstLargePrime * FirstLargePrime) return true;
    const Montgomery m(n);
    return strongProbablePrime(m, 2) && strongProbablePrime(m, 7) && strongProbablePrime(m, 61);
}

// The smallest factor by plain trial division: only for the case that rho
// never split n, which does not happen for 32-bit numbers but must not hang.
std::uint32_t trialFactor(std::uint32_t n) {
    for (std::uint32_t d = 3; static_cast<std::uint64_t>(d) * d <= n; d += 2)
        if (n % d == 0) return d;
    return n;
}

// A proper factor of an odd composite n without factors below 257 (Pollard's
// rho with Brent's cycle search and the differences multiplied in batches).
std::uint32_t rhoFactor(std::uint32_t n) {
    constexpr std::uint32_t Batch = 32;
    const Montgomery m(n);
    auto distance = [](std::uint32_t a, std::uint32_t b) { return a > b ? a - b : b - a; };
    for (std::uint32_t c = 1; c < 40; ++c) {
        const std::uint32_t cm = m.to(c);
        auto f = [&](std::uint32_t v) { return m.add(m.mul(v, v), cm); };
        std::uint32_t y = m.to(2), x = y, ys = y, q = m.one, g = 1;
        for (std::uint32_t r = 1; g == 1 && r <= (1u << 22); r <<= 1) {
            x = y;
            for (std::uint32_t i = 0; i < r; ++i) y = f(y);
            for (std::uint32_t k = 0; k < r && g == 1; k += Batch) {
                ys = y;
                const std::uint32_t steps = std::min(Batch, r - k);
                for (std::uint32_t i = 0; i < steps; ++i) {
                    y = f(y);
                    q = m.mul(q, distance(x, y));
                }
                g = gcd(q, n);
            }
        }
        if (g == n) {
            // The batch that met the cycle: walk it again one step at a time.
            do {
                ys = f(ys);
                g = gcd(distance(x, ys), n);
            } while (g == 1);
        }
        if (g != 1 && g != n) return g;
    }
    return trialFactor(n);
}

void splitLarge(std::uint32_t n, std::uint32_t (&out)[32], int& count) {
    if (isPrimeWithoutSmallFactors(n)) {
        out[count++] = n;
        return;
    }
    const std::uint32_t d = rhoFactor(n);
    splitLarge(d, out, count);
    splitLarge(n / d, out, count);
}

}  // namespace

int primeFactors(std::uint32_t n, std::uint32_t (&out)[32]) {
    if (n < 2) return 0;
    int count = std::countr_zero(n);
    std::fill(out, out + count, 2u);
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

bool isPrime32(std::uint32_t n) {
    if (n < 2) return false;
    if (n % 2 == 0) return n == 2;
    for (const SmallPrime& sp : SmallPrimes) {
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
