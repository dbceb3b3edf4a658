// The quadratic sieve and its matrix step: dependencies of small known
// matrices, proper factors of semiprimes of many sizes, and the whole
// factorisation of numbers with several factors.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "math/BigInteger.h"
#include "math/FactorizeWhole.h"
#include "math/Gf2Dependencies.h"
#include "math/QuadraticSieve.h"

using namespace qv;

namespace {

using Rows = std::vector<std::vector<std::uint32_t>>;

// The columns of the sum over GF(2) of the chosen rows: empty for a dependency.
std::vector<std::uint32_t> sumOf(const Rows& rows, const std::vector<std::uint32_t>& chosen) {
    std::vector<int> odd;
    for (std::uint32_t r : chosen)
        for (std::uint32_t c : rows[r]) {
            if (odd.size() <= c) odd.resize(c + 1);
            odd[c] ^= 1;
        }
    std::vector<std::uint32_t> out;
    for (std::size_t c = 0; c < odd.size(); ++c)
        if (odd[c]) out.push_back(static_cast<std::uint32_t>(c));
    return out;
}

// A prime of about `digits` decimal digits, drawn from rng.
BigInteger randomPrime(int digits, std::mt19937_64& rng) {
    for (;;) {
        std::string text(1, static_cast<char>('1' + rng() % 9));
        while (static_cast<int>(text.size()) < digits) text += static_cast<char>('0' + rng() % 10);
        text.back() = "1379"[rng() % 4];
        BigInteger p = *BigInteger::parse(text);
        if (p.probablePrime()) return p;
    }
}

BigInteger product(const std::vector<BigInteger>& v) {
    BigInteger p(1);
    for (const BigInteger& x : v) p = p * x;
    return p;
}

}  // namespace

TEST(Gf2Dependencies, SmallKnownMatrices) {
    struct Case {
        const char* what;
        Rows rows;
        std::uint32_t columns;
        std::vector<std::vector<std::uint32_t>> want;  // every dependency, in the order found
    } cases[] = {
        {"two equal rows", {{0, 2}, {0, 2}}, 3, {{0, 1}}},
        {"independent rows", {{0}, {1}, {0, 1, 2}}, 3, {}},
        {"a cycle of three", {{0, 1}, {1, 2}, {0, 2}}, 3, {{0, 1, 2}}},
        {"a column twice cancels", {{4, 4}, {1}}, 5, {{0}}},
        {"a row with a column of its own is in none", {{0, 3}, {0}, {0}}, 4, {{1, 2}}},
        {"a chain left by that rule is removed in turn", {{0, 1}, {1, 2}, {2, 3}, {5}, {5}}, 6, {{3, 4}}},
        {"columns beyond the count are ignored", {{0, 9}, {0}}, 2, {{0, 1}}},
    };
    for (const Case& c : cases) {
        const auto deps = gf2Dependencies(c.rows, c.columns, 64);
        EXPECT_EQ(deps, c.want) << c.what;
    }
}

// More rows than columns: at least rows - columns dependencies, each a true
// one, none repeated.
TEST(Gf2Dependencies, RandomSparseMatricesGiveTrueDependencies) {
    std::mt19937_64 rng(7);
    for (int round = 0; round < 20; ++round) {
        const std::uint32_t columns = 20 + static_cast<std::uint32_t>(rng() % 300);
        const std::size_t rows = columns + 1 + rng() % 40;
        Rows m(rows);
        for (auto& r : m)
            for (int k = 0; k < 3 + static_cast<int>(rng() % 12); ++k)
                r.push_back(static_cast<std::uint32_t>(rng() % columns));
        const auto deps = gf2Dependencies(m, columns, 1000);
        EXPECT_GE(deps.size(), rows - columns) << round;
        for (const auto& d : deps) {
            ASSERT_FALSE(d.empty());
            EXPECT_TRUE(std::is_sorted(d.begin(), d.end()));
            EXPECT_TRUE(sumOf(m, d).empty()) << round;
        }
        auto sorted = deps;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << round;
        EXPECT_LE(gf2Dependencies(m, columns, 2).size(), 2u);
    }
}

// Matrices shaped like the sieve's: a few columns (the smallest primes) in
// most rows and a long tail of columns in few, some in one or two only. The
// light columns are eliminated before the dense step, the dense step takes its
// pivots eight at a time; every dependency must still be a true one.
TEST(Gf2Dependencies, SieveShapedMatricesGiveTrueDependencies) {
    std::mt19937_64 rng(38);
    for (const std::uint32_t columns : {70u, 700u, 3000u}) {
        const std::size_t rows = columns + 40;
        Rows m(rows);
        for (auto& r : m) {
            for (std::uint32_t c = 0; c < 12 && c < columns; ++c)
                if (rng() % 3 == 0) r.push_back(c);
            // Columns drawn about as often as 1/c.
            for (int k = 0; k < 14; ++k)
                r.push_back(static_cast<std::uint32_t>(std::exp(std::log(12.0) + (std::log(double(columns)) - std::log(12.0)) *
                                                                               static_cast<double>(rng() % 1000000) / 1e6)) %
                            columns);
        }
        const auto deps = gf2Dependencies(m, columns, 64);
        EXPECT_GE(deps.size(), 32u) << columns;
        for (const auto& d : deps) {
            ASSERT_FALSE(d.empty());
            EXPECT_TRUE(std::is_sorted(d.begin(), d.end()));
            EXPECT_TRUE(sumOf(m, d).empty()) << columns;
        }
        auto sorted = deps;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << columns;
    }
}

// Balanced semiprimes from 64 to 176 bits: the sieve's answer is one of the two primes.
TEST(QuadraticSieve, SplitsBalancedSemiprimesOfEverySize) {
    std::mt19937_64 rng(38);
    for (int digits = 10; digits <= 27; ++digits) {
        for (int k = 0; k < 3; ++k) {
            const BigInteger p = randomPrime(digits, rng), q = randomPrime(digits + k % 2, rng);
            const BigInteger n = p * q;
            const BigInteger d = sieveFactor(n, {});
            EXPECT_TRUE(d == p || d == q) << n.toString() << " (" << n.bits() << " bits) gave " << d.toString();
        }
    }
}

// Unbalanced and several factors: any proper factor is fine, and it divides.
TEST(QuadraticSieve, FindsAProperFactorOfAnyComposite) {
    std::mt19937_64 rng(3);
    // A negative digit count repeats the prime before it: a square inside n.
    const std::vector<std::vector<int>> shapes = {{6, 19},          {12, 14, 10}, {8, 8, 8, 8}, {20, 20, 5},
                                                  {7, 7, 7, 7, 7, 7}, {15, -1, 9},  {1, 17, -1}, {3, 18, -1}};
    for (const auto& shape : shapes) {
        std::vector<BigInteger> primes;
        for (int digits : shape) primes.push_back(digits < 0 ? primes.back() : randomPrime(digits, rng));
        const BigInteger n = product(primes);
        const BigInteger d = sieveFactor(n, {});
        ASSERT_GT(d.sign(), 0) << n.toString();
        EXPECT_TRUE(compare(d, BigInteger(1)) > 0 && d < n) << n.toString();
        EXPECT_EQ(divideExactly(n, d) * d, n) << n.toString();
    }
}

TEST(QuadraticSieve, RefusesWhatItDoesNotTake) {
    std::mt19937_64 rng(5);
    const BigInteger p = randomPrime(20, rng);
    EXPECT_EQ(sieveFactor(p * p, {}).sign(), 0);                    // a square
    EXPECT_EQ(sieveFactor(p * p * p, {}).sign(), 0);                // a cube
    EXPECT_EQ(sieveFactor(BigInteger(10007) * 10009, {}).sign(), 0);     // below the smallest size
    EXPECT_EQ(sieveFactor(p * BigInteger(2), {}).sign(), 0);         // even
}

// A prime of the factor base that divides n is the answer at once.
TEST(QuadraticSieve, ASmallFactorIsFoundInTheFactorBase) {
    std::mt19937_64 rng(9);
    const BigInteger n = randomPrime(25, rng) * randomPrime(25, rng) * BigInteger(1009);
    const BigInteger d = sieveFactor(n, {});
    ASSERT_GT(d.sign(), 0);
    EXPECT_EQ(divideExactly(n, d) * d, n);
}

// Whole relations made of cycles of partial ones, with two large primes
// allowed: each y^2 is its value modulo n, the value holds the square of each
// of its large primes, and some cycles join more than two partials (which only
// two large primes a relation make).
TEST(QuadraticSieve, RelationsFromCyclesOfPartialsAreSquaresModN) {
    std::mt19937_64 rng(21);
    for (int digits : {14, 19, 24}) {
        const BigInteger n = randomPrime(digits, rng) * randomPrime(digits, rng);
        const auto relations = sieveCycleRelations(n, 100000);
        ASSERT_GT(relations.size(), 10u) << n.toString();
        std::size_t longer = 0;
        for (const CycleRelation& r : relations) {
            EXPECT_EQ(modulo(r.y * r.y - r.value, n).sign(), 0) << n.toString() << ": " << r.y.toString() << "^2 against " << r.value.toString();
            EXPECT_FALSE(r.largePrimes.empty());
            for (std::uint64_t p : r.largePrimes) {
                const BigInteger square = BigInteger::fromUnsigned(p) * BigInteger::fromUnsigned(p);
                EXPECT_EQ(modulo(r.value, square).sign(), 0) << p;
            }
            EXPECT_EQ(r.largePrimes.size() + 1 >= r.partials, true);  // a cycle through 1 has one prime fewer than edges
            if (r.partials > 2) ++longer;
        }
        EXPECT_GT(longer, 0u) << n.toString();
    }
    EXPECT_TRUE(sieveCycleRelations(BigInteger(10007) * 10009, 10).empty());  // below the smallest size
}

TEST(QuadraticSieve, SeveralThreadsAndStop) {
    std::mt19937_64 rng(11);
    const BigInteger p = randomPrime(24, rng), q = randomPrime(24, rng);
    SieveControl many;
    many.threads = 3;
    const BigInteger d = sieveFactor(p * q, many);
    EXPECT_TRUE(d == p || d == q);

    int asked = 0;
    SieveControl stop;
    stop.keepGoing = [&] { return ++asked < 2; };
    EXPECT_EQ(sieveFactor(p * q, stop).sign(), 0);
    EXPECT_EQ(asked, 2);
    stop.threads = 2;
    asked = 0;
    EXPECT_EQ(sieveFactor(p * q, stop).sign(), 0);
}

// The program's own stages with the sieve among them: every factor prime, the
// product the number, nothing left over, for numbers of 65 to 170 bits.
TEST(QuadraticSieve, OwnStagesFactorNumbersWithSeveralFactorsCompletely) {
    std::mt19937_64 rng(12);
    for (int round = 0; round < 60; ++round) {
        std::vector<BigInteger> primes;
        const int count = 2 + round % 4;
        for (int k = 0; k < count; ++k) primes.push_back(randomPrime(4 + static_cast<int>(rng() % (40 / count)), rng));
        const BigInteger n = product(primes);
        if (n.bits() <= 64 || n.bits() > 170) continue;
        const FactorOutcome f = factorOwnStages(n);
        EXPECT_TRUE(f.unfactored.empty()) << n.toString();
        for (const BigInteger& p : f.primes) EXPECT_TRUE(p.probablePrime()) << n.toString() << ": " << p.toString();
        EXPECT_EQ(product(f.primes), n);
        std::sort(primes.begin(), primes.end());
        EXPECT_EQ(f.primes, primes);
    }
}
