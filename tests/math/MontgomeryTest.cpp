// The Montgomery steps both factorisers run on, each against plain 128-bit
// arithmetic: a fault here makes primes look composite and rho search for a
// factor that is not there, so the factorising tests would only time out.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "math/PollardBrent.h"

using namespace qv;
using pollard::Montgomery;

namespace {
using u32 = std::uint32_t;
using u64 = std::uint64_t;
using u128 = unsigned __int128;

std::string text(u128 v) {
    if (v == 0) return "0";
    std::string s;
    for (; v; v /= 10) s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    return s;
}

template <typename W>
constexpr int Bits = std::numeric_limits<W>::digits;

// a * R mod n, R = 2^bits, with nothing but wide remainders.
template <typename W>
W toForm(u128 a, W n) {
    return static_cast<W>(((a % n) << Bits<W>) % n);
}

template <typename W>
W powMod(W a, W e, W n) {
    u128 r = 1 % n, x = a % n;
    for (; e; e >>= 1) {
        if (e & 1) r = r * x % n;
        x = x * x % n;
    }
    return static_cast<W>(r);
}

// The first step of the form modulo n that disagrees with the wide arithmetic
// on the values a and b and the power e, or "" when all agree.
template <typename W>
std::string mismatch(W n, W a, W b, W e) {
    const Montgomery<W> m(n);
    std::ostringstream why;
    why << Bits<W> << "-bit n=" << text(n) << " a=" << text(a) << " b=" << text(b) << ": ";
    if (static_cast<W>(n * m.inverse) != 1) return why.str() + "inverse";
    if (m.one != toForm<W>(1, n)) return why.str() + "one";
    if (m.r2 != toForm<W>(toForm<W>(1, n), n)) return why.str() + "r2";
    const W am = m.to(a), bm = m.to(b);
    if (am != toForm<W>(a, n) || bm != toForm<W>(b, n)) return why.str() + "to";
    // reduce(t) * R = t (mod n) for every t < n * R, the result below n.
    for (const u128 t : {u128{am} * bm, u128{a % n} * (b % n), (u128{n} << Bits<W>) - 1 - a, u128{a}, u128{0}}) {
        const W r = m.reduce(static_cast<typename Montgomery<W>::WideW>(t));
        if (r >= n || (u128{r} << Bits<W>) % n != t % n) return why.str() + "reduce of " + text(t) + " gave " + text(r);
    }
    const W ab = static_cast<W>(u128{a % n} * (b % n) % n);
    if (m.mul(am, bm) != toForm<W>(ab, n)) return why.str() + "mul";
    if (m.reduce(m.mul(am, bm)) != ab) return why.str() + "mul back";
    // The sum of two values below n > 2^(bits-1) can pass 2^bits.
    if (m.add(am, bm) != static_cast<W>((u128{am} + bm) % n)) return why.str() + "add";
    if (m.add(am, m.n - 1) != static_cast<W>((u128{am} + n - 1) % n)) return why.str() + "add n-1";
    if (m.reduce(m.pow(am, e)) != powMod<W>(a, e, n)) return why.str() + "pow to " + text(e);
    return "";
}

// Values of every kind below n and above it: the ends, the middle, and
// neighbours of 2^bits that a wrap would land on.
template <typename W>
std::vector<W> valuesFor(W n) {
    const W max = std::numeric_limits<W>::max();
    return {0, 1, 2, static_cast<W>(n / 2), static_cast<W>(n / 2 + 1), static_cast<W>(n - 2), static_cast<W>(n - 1),
            n, static_cast<W>(max - 1), max};
}

template <typename W>
void checkTable(std::initializer_list<W> moduli) {
    const W max = std::numeric_limits<W>::max();
    for (const W n : moduli) {
        for (const W a : valuesFor(n))
            for (const W b : valuesFor(n))
                for (const W e : {W{0}, W{1}, W{2}, W{3}, static_cast<W>(n - 1), static_cast<W>(n - 2), max})
                    ASSERT_EQ(mismatch<W>(n, a, b, e), "");
    }
}

template <typename W>
void checkRandom(std::mt19937_64& random, int perSize) {
    for (int bits = 2; bits <= Bits<W>; ++bits) {
        // Odd moduli of exactly this many bits.
        const W top = static_cast<W>(W{1} << (bits - 1));
        for (int i = 0; i < perSize; ++i) {
            const W n = static_cast<W>((static_cast<W>(random()) & static_cast<W>(top - 1)) | top | 1);
            const auto value = [&] { return static_cast<W>(random() % n); };
            const W e = static_cast<W>(random());
            ASSERT_EQ(mismatch<W>(n, value(), value(), e), "");
            // Both values near n, so that their sum passes n and, for the largest moduli, 2^bits.
            ASSERT_EQ(mismatch<W>(n, static_cast<W>(n - 1 - value() % 8), static_cast<W>(n - 1 - value() % 8), e), "");
        }
    }
}
}  // namespace

// The smallest moduli, the ends of the word, the primes next to 2^31, 2^32,
// 2^63 and 2^64, and moduli above 2^63 whose sums pass the word.
TEST(Montgomery, StepsAgreeWithWideArithmeticOnTheTable) {
    checkTable<u32>({3, 5, 7, 9, 255, 65535, 65537, 2147483647u, 2147483649u, 3221225473u, 4294967291u, 4294967295u});
    checkTable<u64>({3, 5, 7, 4294967291ull, 4294967295ull, 4294967297ull, 4294967311ull, 2305843009213693951ull,
                     9223372036854775783ull, 9223372036854775807ull, 9223372036854775809ull, 9223372036854775837ull,
                     13835058055282163729ull, 18446744073709551557ull, 18446744073709551613ull,
                     18446744073709551615ull});
}

// Random odd moduli of every size from 2 bits to the word, random values and powers.
TEST(Montgomery, StepsAgreeWithWideArithmeticForRandomModuliOfEverySize) {
    std::mt19937_64 random(20260103);
    checkRandom<u32>(random, 400);
    checkRandom<u64>(random, 400);
}
