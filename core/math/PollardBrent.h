#pragma once
// The machinery both factorisers share, for one unsigned word type W (32 or
// 64 bits): divisibility by small primes through a multiplication, arithmetic
// in Montgomery form, a strong probable-prime test, and Pollard's rho with
// Brent's cycle search. Each factoriser picks its own bounds and bases.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace qv::pollard {

template <typename W>
using Wide = std::conditional_t<sizeof(W) == 4, std::uint64_t, unsigned __int128>;

template <typename W>
constexpr int WordBits = std::numeric_limits<W>::digits;

// The inverse of an odd p modulo 2^bits by Newton's iteration: p is its own
// inverse to three bits, and each step doubles the correct low bits.
template <typename W>
constexpr W inverseModWord(W p) {
    W x = p;
    for (int bits = 3; bits < WordBits<W>; bits *= 2) x *= 2 - p * x;
    return x;
}

// n is divisible by the odd prime p exactly when n * inverse (mod 2^bits) <=
// limit, and the product is then n / p: a multiplication in place of a division.
template <typename W>
struct SmallPrime {
    W p, inverse, limit;
};

// The odd primes below bound; Count must be their number.
template <typename W, W Bound, std::size_t Count>
constexpr std::array<SmallPrime<W>, Count> makeSmallPrimes() {
    std::array<SmallPrime<W>, Count> out{};
    std::size_t count = 0;
    for (W p = 3; p < Bound; p += 2) {
        bool prime = true;
        for (W d = 3; d * d <= p; d += 2)
            if (p % d == 0) prime = false;
        if (!prime) continue;
        out[count++] = {p, inverseModWord(p), std::numeric_limits<W>::max() / p};
    }
    return out;
}

// Arithmetic modulo an odd n in Montgomery form (R = 2^bits); values stay in [0, n).
template <typename W>
struct Montgomery {
    using WideW = Wide<W>;
    W n, inverse, one, r2;

    explicit Montgomery(W modulus) : n(modulus), inverse(inverseModWord(modulus)) {
        one = static_cast<W>((WideW{1} << WordBits<W>) % modulus);
        r2 = static_cast<W>(static_cast<WideW>(one) * one % modulus);
    }
    // t * R^-1 mod n for t < n * R: the low halves of t and q * n agree, so the
    // difference of the high halves is the result up to one n; nothing overflows.
    W reduce(WideW t) const {
        const W q = static_cast<W>(t) * inverse;
        const auto high = static_cast<W>(t >> WordBits<W>);
        const auto sub = static_cast<W>((static_cast<WideW>(q) * n) >> WordBits<W>);
        return high >= sub ? high - sub : high - sub + n;
    }
    W mul(W a, W b) const { return reduce(static_cast<WideW>(a) * b); }
    W to(W a) const { return mul(a % n, r2); }
    W add(W a, W b) const {
        if constexpr (sizeof(W) < sizeof(std::uint64_t)) {
            const std::uint64_t s = std::uint64_t{a} + b;  // a 64-bit sum cannot wrap
            return static_cast<W>(s >= n ? s - n : s);
        } else {
            W s = a + b;
            if (s < a || s >= n) s -= n;
            return s;
        }
    }
    W pow(W a, W e) const {
        W r = one;
        for (; e; e >>= 1) {
            if (e & 1) r = mul(r, a);
            a = mul(a, a);
        }
        return r;
    }
};

template <typename W>
W gcd(W a, W b) {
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

// Strong probable-prime test of an odd n > 2 to base a; a multiple of n passes.
template <typename W>
bool strongProbablePrime(const Montgomery<W>& m, W a) {
    a %= m.n;
    if (a == 0) return true;
    W d = m.n - 1;
    const int s = std::countr_zero(d);
    d >>= s;
    W x = m.pow(m.mul(a, m.r2), d);  // a already reduced: one division per test, not two
    const W minusOne = m.n - m.one;
    if (x == m.one || x == minusOne) return true;
    for (int i = 1; i < s; ++i) {
        x = m.mul(x, x);
        if (x == minusOne) return true;
        if (x == m.one) return false;
    }
    return false;
}

// The smallest odd factor from `first` up by plain trial division, n when there
// is none: only for the case that rho never split n, which must not hang.
template <typename W>
W trialFactor(W n, W first) {
    for (W d = first; static_cast<Wide<W>>(d) * d <= n; d += 2)
        if (n % d == 0) return d;
    return n;
}

// How long rho looks: the differences multiplied per gcd, the constants c
// tried, and the longest stretch of Brent's search.
template <typename W>
struct RhoLimits {
    W batch;
    W tries;
    W longestRound;
};

// A proper factor of an odd composite n without small factors (Brent's
// variant of Pollard's rho, the differences multiplied in batches); trial
// division from `trialFrom` when no constant splits it.
template <typename W>
W rhoFactor(W n, const RhoLimits<W>& limits, W trialFrom) {
    const Montgomery<W> m(n);
    auto distance = [](W a, W b) { return a > b ? a - b : b - a; };
    for (W c = 1; c < limits.tries; ++c) {
        const W cm = m.to(c);
        auto f = [&](W v) { return m.add(m.mul(v, v), cm); };
        W y = m.to(2), x = y, ys = y, q = m.one, g = 1;
        for (W r = 1; g == 1 && r <= limits.longestRound; r <<= 1) {
            x = y;
            for (W i = 0; i < r; ++i) y = f(y);
            for (W k = 0; k < r && g == 1; k += limits.batch) {
                ys = y;
                const W steps = std::min(limits.batch, r - k);
                for (W i = 0; i < steps; ++i) {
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
    return trialFactor(n, trialFrom);
}

// Appends the prime factors of n (no small factors left) to out, unsorted:
// IsPrime tells a prime, ProperFactor gives a proper factor of a composite.
template <auto IsPrime, auto ProperFactor, typename W, std::size_t N>
void splitLarge(W n, W (&out)[N], int& count) {
    if (IsPrime(n)) {
        out[count++] = n;
        return;
    }
    const W d = ProperFactor(n);
    splitLarge<IsPrime, ProperFactor>(d, out, count);
    splitLarge<IsPrime, ProperFactor>(static_cast<W>(n / d), out, count);
}

// Every prime factor of n >= 2 in non-decreasing order; returns their count.
// Twos and the small primes are divided out first, the rest is split.
template <auto IsPrime, auto ProperFactor, typename W, std::size_t N, std::size_t Count>
int factorWith(W n, W (&out)[N], const std::array<SmallPrime<W>, Count>& smallPrimes) {
    int count = std::countr_zero(n);
    std::fill(out, out + count, W{2});
    n >>= count;
    for (const SmallPrime<W>& sp : smallPrimes) {
        if (sp.p * sp.p > n) break;
        while (static_cast<W>(n * sp.inverse) <= sp.limit) {
            out[count++] = sp.p;
            n *= sp.inverse;
        }
    }
    if (n == 1) return count;
    const int first = count;
    splitLarge<IsPrime, ProperFactor>(n, out, count);
    std::sort(out + first, out + count);
    return count;
}

}  // namespace qv::pollard
