// The fast factorisation, prime sieve and divisor sieve against plain
// reference implementations, over ranges that include the ends of the 31- and
// 32-bit ranges and the boundaries of the sieves' segments; and sweeps over
// every bound where an off-by-one would show: the sieve's range ends, the
// squares of the sieving primes, the column widths where a divisor list wraps.

#include <gtest/gtest.h>

#include <thread>

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "math/DivisorTable.h"
#include "math/Factorize.h"
#include "math/Primes.h"

using namespace qv;

namespace {

constexpr std::uint64_t Top32 = 4294967295u, Top31 = 2147483647u;

// d = 2, 3, 4, ... while d * d is at most what remains.
std::vector<std::uint32_t> trialFactors(std::uint64_t n) {
    std::vector<std::uint32_t> out;
    for (std::uint64_t d = 2; d * d <= n; ++d)
        while (n % d == 0) {
            out.push_back(static_cast<std::uint32_t>(d));
            n /= d;
        }
    if (n > 1) out.push_back(static_cast<std::uint32_t>(n));
    return out;
}

std::vector<std::uint64_t> trialDivisors(std::uint64_t n) {
    std::vector<std::uint64_t> out;
    for (std::uint64_t i = 1; i * i <= n; ++i)
        if (n % i == 0) {
            out.push_back(i);
            if (i * i != n) out.push_back(n / i);
        }
    std::sort(out.begin(), out.end());
    return out;
}

// The prime factors of every number of [lo, hi]: each prime up to the root is
// divided out of its multiples, what remains above 1 is prime.
std::vector<std::vector<std::uint32_t>> rangeFactors(std::uint64_t lo, std::uint64_t hi) {
    std::vector<std::vector<std::uint32_t>> out(hi - lo + 1);
    std::vector<std::uint64_t> rest(hi - lo + 1);
    for (std::uint64_t n = lo; n <= hi; ++n) rest[n - lo] = n;
    for (std::uint64_t p = 2; p * p <= hi; ++p) {
        if (trialFactors(p).size() != 1) continue;
        for (std::uint64_t m = (lo + p - 1) / p * p; m <= hi; m += p)
            while (rest[m - lo] != 0 && rest[m - lo] % p == 0) {
                out[m - lo].push_back(static_cast<std::uint32_t>(p));
                rest[m - lo] /= p;
            }
    }
    for (std::uint64_t n = lo; n <= hi; ++n)
        if (rest[n - lo] > 1) out[n - lo].push_back(static_cast<std::uint32_t>(rest[n - lo]));
    return out;
}

// The primes of [lo, hi] by striking the multiples of every number up to the root.
std::vector<std::uint32_t> plainPrimes(std::uint64_t lo, std::uint64_t hi) {
    std::vector<bool> composite(hi - lo + 1, false);
    for (std::uint64_t d = 2; d * d <= hi; ++d)
        for (std::uint64_t m = std::max(d * d, (lo + d - 1) / d * d); m <= hi; m += d) composite[m - lo] = true;
    std::vector<std::uint32_t> out;
    for (std::uint64_t n = std::max<std::uint64_t>(lo, 2); n <= hi; ++n)
        if (!composite[n - lo]) out.push_back(static_cast<std::uint32_t>(n));
    return out;
}

std::vector<std::uint32_t> fastFactors(std::uint32_t n) {
    std::uint32_t f[32];
    return {f, f + primeFactors(n, f)};
}

struct Range {
    std::uint64_t lo, hi;
};

}  // namespace

TEST(PrimeFactors, AgreeWithDividingOutOverRanges) {
    for (Range r : {Range{0, 300000}, Range{Top31 - 100000, Top31 + 100000}, Range{Top32 - 100000, Top32}}) {
        const auto want = rangeFactors(r.lo, r.hi);
        for (std::uint64_t n = r.lo; n <= r.hi; ++n) {
            ASSERT_EQ(fastFactors(static_cast<std::uint32_t>(n)), want[n - r.lo]) << n;
            ASSERT_EQ(isPrime32(static_cast<std::uint32_t>(n)), want[n - r.lo].size() == 1 && n > 1) << n;
        }
    }
}

TEST(PrimeFactors, HardCasesAndRandomNumbers) {
    // Squares and products of primes near the root of 2^31 and 2^32, prime
    // powers, Carmichael numbers and strong pseudoprimes to base 2 (1093^2,
    // 3511^2 and 3215031751, which passes bases 2, 3, 5 and 7).
    std::vector<std::uint64_t> cases = {46337ull * 46337, 46337ull * 46349, 65521ull * 65521, 65521ull * 65519,
                                        65537ull * 65519, 257ull * 257, 257ull * 16711681, 3ull * 1431655765,
                                        2147483648ull, 3486784401ull, 561, 41041, 825265, 321197185, 2047,
                                        1194649, 12327121, 3215031751ull, 4294967291ull, 4294967279ull,
                                        2147483629, 4294836225ull, 2147395600};
    std::mt19937_64 rng(11);
    for (int i = 0; i < 3000; ++i) cases.push_back(rng() & Top32);
    for (int i = 0; i < 3000; ++i) cases.push_back(rng() & Top31);
    for (std::uint64_t n : cases) {
        EXPECT_EQ(fastFactors(static_cast<std::uint32_t>(n)), trialFactors(n)) << n;
        EXPECT_EQ(isPrime32(static_cast<std::uint32_t>(n)), n > 1 && trialFactors(n).size() == 1) << n;
    }
}

TEST(PrimeSieve, AgreesWithPlainSieveAtRangeEndsAndSegmentBoundaries) {
    // 983,040 numbers a block: [10^9, 10^9 + 3 * 10^6] crosses three of their boundaries.
    for (Range r : {Range{0, 0}, Range{0, 1}, Range{2, 2}, Range{3, 3}, Range{4, 4}, Range{0, 30}, Range{7, 7},
                    Range{29, 31}, Range{0, 2000000}, Range{1000000000, 1003000000}, Range{Top31 - 1000000, Top31},
                    Range{Top32 - 1500000, Top32}, Range{Top32, Top32}, Range{Top32 - 4, Top32}}) {
        const auto want = plainPrimes(r.lo, r.hi);
        std::vector<std::uint32_t> got, bitwise;
        PrimeSieve sieve(static_cast<std::uint32_t>(r.lo), static_cast<std::uint32_t>(r.hi));
        std::uint64_t expectLow = r.lo;
        while (sieve.nextSegment()) {
            ASSERT_EQ(sieve.low(), expectLow);  // the segments tile the range
            expectLow = sieve.high() + 1;
            sieve.forEachPrime([&](std::uint64_t p) { got.push_back(static_cast<std::uint32_t>(p)); });
            for (std::uint64_t q = sieve.low(); q <= sieve.high(); ++q)
                if (sieve.isPrime(q)) bitwise.push_back(static_cast<std::uint32_t>(q));
        }
        EXPECT_EQ(expectLow, r.hi + 1) << r.lo;
        EXPECT_EQ(got, want) << r.lo << ".." << r.hi;
        EXPECT_EQ(bitwise, want) << r.lo << ".." << r.hi;
    }
}

TEST(PrimeTable, FindsEveryPrimeAndCountsAndCutsLikeAList) {
    for (Range r : {Range{2, 2100000}, Range{Top32 - 2000000, Top32}, Range{5, 5}}) {
        const auto want = plainPrimes(r.lo, r.hi);
        PrimeTable table;
        table.start(static_cast<std::uint32_t>(r.lo), static_cast<std::uint32_t>(r.hi));
        PrimeSieve sieve(static_cast<std::uint32_t>(r.lo), static_cast<std::uint32_t>(r.hi));
        while (sieve.nextSegment()) table.append(sieve);
        ASSERT_EQ(table.size(), want.size());
        for (size_t i = 0; i < want.size(); i += 7) ASSERT_EQ(table.at(i), want[i]) << i;
        EXPECT_EQ(table.at(want.size() - 1), want.back());
        std::mt19937_64 rng(5);
        for (int k = 0; k < 2000; ++k) {
            const std::uint64_t q = r.lo + rng() % (r.hi - r.lo + 1);
            const auto through = std::upper_bound(want.begin(), want.end(), q) - want.begin();
            ASSERT_EQ(table.countThrough(q), static_cast<std::uint64_t>(through)) << q;
        }
        // A stop keeps the primes up to the last number examined.
        const std::uint64_t cut = r.lo + (r.hi - r.lo) / 3 + 17;
        table.truncateAfter(cut);
        const auto kept = static_cast<std::uint64_t>(std::upper_bound(want.begin(), want.end(), cut) - want.begin());
        ASSERT_EQ(table.size(), kept);
        if (kept) {
            EXPECT_EQ(table.at(kept - 1), want[kept - 1]);
        }
        EXPECT_EQ(table.countThrough(r.hi), kept);
    }
}

TEST(PrimeTable, CellsRowByRow) {
    PrimeTable table;
    table.columns = 3;
    table.start(2, 20);
    PrimeSieve sieve(2, 20);
    while (sieve.nextSegment()) table.append(sieve);
    EXPECT_EQ(table.cell(0, 0), "2");
    EXPECT_EQ(table.cell(2, 1), "13");
    EXPECT_EQ(table.cell(1, 2), "19");
    EXPECT_EQ(table.cell(2, 2), "");
    EXPECT_EQ(table.cell(3, 0), "");
    table.clear();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.cell(0, 0), "");
}

TEST(DivisorLists, SievedAndFactorisedListsAgreeWithTrialDivision) {
    struct Case {
        Range r;
        bool sieved;
    };
    // 16,384 numbers a segment: [0, 40000] takes three.
    for (Case c : {Case{{0, 40000}, true}, Case{{Top31 - 5000, Top31}, true}, Case{{Top32 - 3000, Top32}, true},
                   Case{{Top32 - 100, Top32}, false}, Case{{Top31 - 30, Top31 + 30}, false}, Case{{1, 1}, true},
                   Case{{0, 0}, true}}) {
        DivisorLists lists(static_cast<std::uint32_t>(c.r.lo), static_cast<std::uint32_t>(c.r.hi));
        EXPECT_EQ(lists.sieved(), c.sieved) << c.r.lo;
        for (std::uint64_t n = c.r.lo; n <= c.r.hi; ++n) {
            const auto got = lists.next();
            ASSERT_EQ(std::vector<std::uint64_t>(got.begin(), got.end()), n ? trialDivisors(n) : std::vector<std::uint64_t>{})
                << n;
        }
        EXPECT_TRUE(lists.next().empty());  // past the end
    }
    std::vector<std::uint64_t> out;
    for (std::uint64_t n : std::vector<std::uint64_t>{0, 1, 720720, 36756720, 3491888400u, Top32, Top31}) {
        divisorsOf(n, out);
        EXPECT_EQ(out, n ? trialDivisors(n) : std::vector<std::uint64_t>{}) << n;
    }
    divisorsOf(3491888400u, out);
    EXPECT_EQ(out.size(), 1920u);  // 2^4 3^3 5^2 7 11 13 17 19
}

namespace {

// Widths in whole pixels of a fixed advance per character class, in 1/64 pixel.
struct FakeWidth : ListWidth {
    TextAdvances table;
    bool additive;
    FakeWidth(std::int32_t digit, std::int32_t comma, std::int32_t blank, bool additive_) : additive(additive_) {
        for (char c = '0'; c <= '9'; ++c) table.units[static_cast<unsigned char>(c)] = digit;
        table.units[','] = comma;
        table.units[' '] = blank;
    }
    int width(const std::string& text) const override { return table.width(text); }
    const TextAdvances* advances() const override { return additive ? &table : nullptr; }
};

// The table as the rule reads, written out as texts: the candidate is the
// cell so far, ", " and the divisor.
using Rows = std::vector<std::array<std::string, 3>>;

// The rows of n > 0 with these divisors.
void appendLiteralRows(Rows& rows, std::uint64_t n, const std::vector<std::uint64_t>& list, const ListWidth& w,
                       int limit) {
    rows.push_back({std::to_string(n), "", ""});
    for (size_t k = 0; k < list.size(); ++k) {
        const std::string d = std::to_string(list[k]);
        if (w.width(rows.back()[1] + ", " + d) >= limit) {
            // A row that ends in the middle of the list ends with ", "; one left
            // empty (the list broke before its first divisor) stays empty.
            rows.push_back({"", "", ""});
        }
        rows.back()[1] += d;
        if (k + 1 < list.size()) rows.back()[1] += ", ";
    }
    rows.back()[2] = std::to_string(list.size());
}

Rows literalRows(std::uint64_t lo, std::uint64_t hi, const ListWidth& w, auto limitOf, const std::string& zero) {
    Rows rows;
    for (std::uint64_t n = lo; n <= hi; ++n) {
        if (n == 0)
            rows.push_back({"0", zero, ""});
        else
            appendLiteralRows(rows, n, trialDivisors(n), w, limitOf(n));
    }
    return rows;
}

void expectTable(const DivisorTable& table, const Rows& want) {
    ASSERT_EQ(table.rowCount(), static_cast<int>(want.size()));
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < 3; ++c) ASSERT_EQ(table.cell(c, r), want[static_cast<size_t>(r)][static_cast<size_t>(c)]) << r << "," << c;
}

}  // namespace

TEST(DivisorTable, RowsRemadeOnDemandAreThoseOfTheLiteralRule) {
    // Fractional advances (7.625 and 3.8125 pixels) and a narrow column make
    // many breaks; the limit changes from one number to another, as when the
    // window is resized during a run.
    auto limitOf = [](std::uint64_t n) { return n < 1500 ? 60 : n < 2300 ? 23 : 97; };
    for (bool additive : {true, false}) {
        auto width = std::make_shared<FakeWidth>(488, 244, 244, additive);
        const auto want = literalRows(0, 3000, *width, limitOf, "not defined");
        DivisorTable table;
        table.start(0, "not defined", width, 3001);
        DivisorLists lists(0, 3000);
        for (std::uint64_t n = 0; n <= 3000; ++n) table.add(lists.next(), limitOf(n));
        expectTable(table, want);
        // Rows read backwards and at random come out the same.
        EXPECT_EQ(table.cell(1, 5), want[5][1]);
        EXPECT_EQ(table.cell(1, table.rowCount() - 1), want.back()[1]);
        EXPECT_EQ(table.cell(1, 5), want[5][1]);
    }
}

TEST(DivisorTable, NumbersOfHundredsOfRows) {
    // With no room at all every divisor takes a row of its own after an empty
    // first row: 36756720 has 640 divisors, more rows than a byte counts.
    auto width = std::make_shared<FakeWidth>(7 * 64, 7 * 64, 7 * 64, true);
    auto limitOf = [](std::uint64_t) { return 0; };
    const auto want = literalRows(36756719, 36756722, *width, limitOf, "");
    DivisorTable table;
    table.start(36756719, "", width);
    DivisorLists lists(36756719, 36756722);
    for (int i = 0; i < 4; ++i) table.add(lists.next(), 0);
    EXPECT_EQ(table.rows(), want.size());
    expectTable(table, want);
}

TEST(DivisorTable, ResetAndBlankFirstRow) {
    DivisorTable table;
    table.reset(4);
    EXPECT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.cell(1, 0), "");
    auto width = std::make_shared<FakeWidth>(0, 0, 0, true);
    table.start(1, "", width);
    DivisorLists lists(1, 3);
    for (int i = 0; i < 3; ++i) table.add(lists.next(), 100);
    EXPECT_EQ(table.cell(1, 2), "1, 3");
    table.blankFirstRow();
    EXPECT_EQ(table.cell(0, 0), "");
    EXPECT_EQ(table.cell(1, 1), "1, 2");
    EXPECT_EQ(table.cell(2, 3), "");
}

// ---- Sweeps over the boundaries where an off-by-one would show ----

namespace {

// The primes of [0, n] by a plain sieve of Eratosthenes.
std::vector<std::uint32_t> primesThrough(std::uint32_t n) {
    std::vector<bool> composite(static_cast<size_t>(n) + 1, false);
    std::vector<std::uint32_t> out;
    for (std::uint64_t i = 2; i <= n; ++i) {
        if (composite[i]) continue;
        out.push_back(static_cast<std::uint32_t>(i));
        for (std::uint64_t m = i * i; m <= n; m += i) composite[m] = true;
    }
    return out;
}

// The primes of [lo, hi] by striking the multiples of the given primes (all
// up to the root of hi) from a plain array.
std::vector<std::uint32_t> plainSegment(std::uint64_t lo, std::uint64_t hi, const std::vector<std::uint32_t>& small) {
    std::vector<bool> composite(hi - lo + 1, false);
    for (std::uint64_t q : small) {
        if (q * q > hi) break;
        for (std::uint64_t m = std::max(q * q, (lo + q - 1) / q * q); m <= hi; m += q) composite[m - lo] = true;
    }
    std::vector<std::uint32_t> out;
    for (std::uint64_t n = std::max<std::uint64_t>(lo, 2); n <= hi; ++n)
        if (!composite[n - lo]) out.push_back(static_cast<std::uint32_t>(n));
    return out;
}

// What the sieve lists for [lo, hi], through both of its ways of telling.
std::vector<std::uint32_t> sieved(std::uint32_t lo, std::uint32_t hi) {
    std::vector<std::uint32_t> got, bitwise;
    PrimeSieve sieve(lo, hi);
    while (sieve.nextSegment()) {
        sieve.forEachPrime([&](std::uint64_t p) { got.push_back(static_cast<std::uint32_t>(p)); });
        for (std::uint64_t q = sieve.low(); q <= sieve.high(); ++q)
            if (sieve.isPrime(q)) bitwise.push_back(static_cast<std::uint32_t>(q));
    }
    EXPECT_EQ(got, bitwise) << lo << ".." << hi;
    return got;
}

}  // namespace

TEST(PrimeSieveSweep, EveryUpperAndLowerBoundUpTo5000) {
    const auto all = primesThrough(5000);
    for (std::uint32_t to = 0; to <= 5000; ++to) {
        const std::vector<std::uint32_t> want(all.begin(), std::upper_bound(all.begin(), all.end(), to));
        ASSERT_EQ(sieved(0, to), want) << "[0, " << to << "]";
    }
    for (std::uint32_t from = 0; from <= 5000; ++from) {
        const std::vector<std::uint32_t> want(std::lower_bound(all.begin(), all.end(), from), all.end());
        ASSERT_EQ(sieved(from, 5000), want) << "[" << from << ", 5000]";
    }
}

// A range that ends just past p^2 needs p among the primes it strikes with:
// p^2 has no other factor. Every prime up to 46,337 (whose square is the
// largest below 2^31) is tried, with the reference striking multiples of
// the primes up to the range's root.
TEST(PrimeSieveSweep, ShortRangesAroundTheSquareOfEveryPrime) {
    const auto small = primesThrough(46349);
    for (std::uint32_t p : small) {
        if (p > 46337) break;
        const std::uint64_t square = std::uint64_t{p} * p;
        const std::uint64_t lo = square > 1000 ? square - 1000 : 0, hi = square + 1;
        const auto want = plainSegment(lo, hi, small);
        const auto got = sieved(static_cast<std::uint32_t>(lo), static_cast<std::uint32_t>(hi));
        ASSERT_FALSE(std::binary_search(got.begin(), got.end(), static_cast<std::uint32_t>(square))) << p << "^2 listed";
        ASSERT_EQ(got, want) << "[" << lo << ", " << hi << "] around " << p << "^2";
    }
}

// The sieve carries each prime's place from block to block and segment to
// segment; ranges more than two segments long, from starts of every kind (the
// first numbers, where the pre-sieve's own primes are, high in 31 and 32
// bits), against a plain sieve, and the counts of the ranges that end just
// around a block's or a segment's edge, where the last piece is a byte long or
// empty. Ranges of one number at both tops.
TEST(PrimeSieveSweep, RangesAcrossAndEndingAtBlockAndSegmentEdges) {
    constexpr std::uint64_t SegmentNumbers = 30ull * PrimeSieve::SegmentBytes;
    constexpr std::uint64_t BlockNumbers = 30ull * PrimeSieve::BlockBytes;
    const auto small = primesThrough(65535);
    auto count = [](std::uint32_t lo, std::uint32_t hi) {
        PrimeSieve sieve(lo, hi);
        std::uint64_t n = 0;
        while (sieve.nextSegment()) n += sieve.primeCount();
        return n;
    };
    for (std::uint64_t lo : {std::uint64_t{0}, std::uint64_t{7}, std::uint64_t{1000000007},
                             Top31 - 2 * SegmentNumbers - 3 * BlockNumbers - 11, Top32 - 2 * SegmentNumbers - 12345}) {
        const std::uint64_t hi = std::min(Top32, lo + 2 * SegmentNumbers + 3 * BlockNumbers);
        const auto want = plainSegment(lo, hi, small);
        const auto got = sieved(static_cast<std::uint32_t>(lo), static_cast<std::uint32_t>(hi));
        ASSERT_EQ(got.size(), want.size()) << "[" << lo << ", " << hi << "]";
        ASSERT_EQ(got, want) << "[" << lo << ", " << hi << "]";
        ASSERT_EQ(count(static_cast<std::uint32_t>(lo), static_cast<std::uint32_t>(hi)), want.size());

        // Segments and blocks begin at the wheel byte of the range's start.
        const std::uint64_t start = lo / 30 * 30;
        for (std::uint64_t edge : {start + BlockNumbers, start + 7 * BlockNumbers, start + SegmentNumbers,
                                   start + SegmentNumbers + BlockNumbers, start + 2 * SegmentNumbers})
            for (std::int64_t d : {-31, -1, 0, 1, 29, 30}) {
                const std::uint64_t to = edge + static_cast<std::uint64_t>(d);
                const auto through = static_cast<std::uint64_t>(
                    std::upper_bound(want.begin(), want.end(), static_cast<std::uint32_t>(to)) - want.begin());
                ASSERT_EQ(count(static_cast<std::uint32_t>(lo), static_cast<std::uint32_t>(to)), through)
                    << "[" << lo << ", " << to << "]";
            }
    }
    for (std::uint32_t n : {static_cast<std::uint32_t>(Top31), static_cast<std::uint32_t>(Top31 - 1), 4294967291u,
                            static_cast<std::uint32_t>(Top32), 167u, 169u, 173u, 179u, 211u, 1u})
        EXPECT_EQ(count(n, n), n > 1 && trialFactors(n).size() == 1 ? 1u : 0u) << n;
}

TEST(PrimeSieveSweep, PrimesUpToPowersOfTen) {
    // pi(10^k): the published counts, the smaller ones also by the plain sieve here.
    const std::uint64_t known[10] = {0, 4, 25, 168, 1229, 9592, 78498, 664579, 5761455, 50847534};
    std::uint64_t power = 1;
    for (int k = 1; k <= 9; ++k) {
        power *= 10;
        if (k <= 7) {
            ASSERT_EQ(primesThrough(static_cast<std::uint32_t>(power)).size(), known[k]) << "10^" << k;
        }
        std::uint64_t count = 0;
        PrimeSieve sieve(0, static_cast<std::uint32_t>(power));
        while (sieve.nextSegment()) {
            count += sieve.wheelPrimes().size();
            for (std::uint32_t j = 0; j < sieve.byteCount(); ++j) count += static_cast<unsigned>(std::popcount(sieve.bytes()[j]));
        }
        EXPECT_EQ(count, known[k]) << "pi(10^" << k << ")";
    }
}

// Where a divisor list wraps, for every column width from none at all to
// wider than the whole list: at each width some candidate text exactly fills
// the column, and the rule says such a text goes to a new row. Long lists
// with short and with ten-digit divisors; advances in whole pixels and in
// fractions of one; summed and measured whole.
TEST(DivisorTableSweep, TheWrapAtEveryColumnWidth) {
    struct Case {
        std::uint32_t n;
        int widest;  // the limits swept: 0 ... widest
        bool whole;  // the widest limit holds the whole list in one row
    };
    // 65,520 and 720,720 have 120 and 240 divisors: their narrow columns,
    // where they wrap most.
    const Case cases[] = {{5040, 1600, true}, {2147483648u, 1560, true}, {4294967295u, 1560, true},
                          {65520, 700, false}, {720720, 500, false}};
    struct Advances {
        std::int32_t digit, comma, blank;
    };
    for (Advances a : {Advances{7 * 64, 3 * 64, 2 * 64}, Advances{488, 244, 244}}) {
        auto summed = std::make_shared<FakeWidth>(a.digit, a.comma, a.blank, true);
        auto measured = std::make_shared<FakeWidth>(a.digit, a.comma, a.blank, false);
        const DivisorRowBreaker breakers[] = {DivisorRowBreaker(summed), DivisorRowBreaker(measured)};
        for (Case c : cases) {
            const auto list = trialDivisors(c.n);
            std::vector<std::uint32_t> breaks;
            for (int limit = 0; limit <= c.widest; ++limit) {
                SCOPED_TRACE(::testing::Message() << c.n << " at " << limit << " px, digit " << a.digit);
                Rows want;
                appendLiteralRows(want, c.n, list, *summed, limit);
                if (limit == c.widest) {
                    ASSERT_EQ(want.size() == 1, c.whole);
                }
                // Where the literal rows begin: after the divisors of the rows before.
                std::vector<std::uint32_t> wantBreaks;
                std::uint32_t before = 0;
                for (size_t r = 0; r + 1 < want.size(); ++r) {
                    const std::string& text = want[r][1];
                    if (text != ", ") before += static_cast<std::uint32_t>(std::count(text.begin(), text.end(), ','));
                    wantBreaks.push_back(before);
                }
                for (const DivisorRowBreaker& breaker : breakers) {
                    ASSERT_EQ(breaker.split(list, limit, breaks), want.size()) << (&breaker == breakers ? "summed" : "whole");
                    ASSERT_EQ(breaks, wantBreaks) << (&breaker == breakers ? "summed" : "whole");
                }
            }
        }
    }
}

// Counted by worker threads, a re-wrap gives the rows of one counted in order;
// the numbers in view take their rows at once and the rows after them move,
// the others keep theirs until the workers are done.
TEST(DivisorTable, ABackgroundRewrapGivesTheRowsOfTheNewLimit) {
    auto width = std::make_shared<FakeWidth>(488, 244, 244, true);
    const std::uint64_t last = 200000;
    DivisorTable table;
    table.start(0, "none", width, last + 1);
    DivisorLists lists(0, static_cast<std::uint32_t>(last));
    for (std::uint64_t n = 0; n <= last; ++n) table.add(lists.next(), 97);
    const std::uint64_t rowsBefore = table.rows();
    const std::uint64_t row90000 = table.firstRowOf(90000);

    table.beginRewrap(23, 3);
    ASSERT_TRUE(table.rewrappingInBackground());
    // The view at 50000: those numbers and the rest of their blocks at once.
    ASSERT_TRUE(table.rewrapNow(50000, 50000 + 256));
    EXPECT_FALSE(table.rewrapNow(50010, 50100));  // they are at the new limit already
    const auto narrow = [](std::uint64_t) { return 23; };
    const auto wide = [](std::uint64_t) { return 97; };
    const auto atView = literalRows(50000, 50000 + 255, *width, narrow, "none");
    const std::uint64_t first = table.firstRowOf(50000);
    for (std::size_t r = 0; r < atView.size(); ++r)
        for (int c = 0; c < 3; ++c) ASSERT_EQ(table.longCell(c, static_cast<std::int64_t>(first + r)), atView[r][c]) << r;
    // Before the view the rows are the old ones; after it they moved, and hold the old wrap.
    EXPECT_EQ(table.firstRowOf(1000), literalRows(0, 999, *width, wide, "none").size());
    EXPECT_GT(table.rows(), rowsBefore);
    EXPECT_GT(table.firstRowOf(90000), row90000);
    const auto at90000 = literalRows(90000, 90000, *width, wide, "none");
    for (std::size_t r = 0; r < at90000.size(); ++r)
        EXPECT_EQ(table.longCell(1, static_cast<std::int64_t>(table.firstRowOf(90000) + r)), at90000[r][1]);
    for (std::uint64_t i : {0u, 49999u, 50000u, 50255u, 50256u, 90000u, 200000u})
        EXPECT_EQ(table.numberAt(table.firstRowOf(i)), i);

    while (!table.rewrapSome(DivisorTable::BlockNumbers)) std::this_thread::yield();
    EXPECT_FALSE(table.rewrapping());
    EXPECT_TRUE(table.wrappedAt(23));
    EXPECT_EQ(table.rewrapCounted(), last + 1);
    expectTable(table, literalRows(0, last, *width, narrow, "none"));

    // A new run stops workers that have not finished.
    table.beginRewrap(60, 4);
    table.start(5, "", width);
    EXPECT_FALSE(table.rewrapping());
    EXPECT_EQ(table.rows(), 0u);
}

// Widths measured whole may be taken on the owner's thread only: such a
// re-wrap counts in slices there, whatever threads are offered.
TEST(DivisorTable, WholeTextWidthsAreNeverMeasuredInTheBackground) {
    auto width = std::make_shared<FakeWidth>(488, 244, 244, false);
    DivisorTable table;
    table.start(1, "", width, 1000);
    DivisorLists lists(1, 1000);
    for (int n = 1; n <= 1000; ++n) table.add(lists.next(), 97);
    table.beginRewrap(40, 8);
    ASSERT_TRUE(table.rewrapping());
    EXPECT_FALSE(table.rewrappingInBackground());
    EXPECT_TRUE(table.rewrapSome(1000));
    expectTable(table, literalRows(1, 1000, *width, [](std::uint64_t) { return 40; }, ""));
}

TEST(DivisorTable, ARewrapGivesTheRowsOfTheNewLimit) {
    // A table broken at changing limits is broken again at one, in slices
    // that end inside blocks; the old rows stay until the last slice.
    auto runLimit = [](std::uint64_t n) { return n < 1500 ? 60 : 97; };
    auto width = std::make_shared<FakeWidth>(488, 244, 244, true);
    DivisorTable table;
    table.start(0, "none", width, 3001);
    DivisorLists lists(0, 3000);
    for (std::uint64_t n = 0; n <= 3000; ++n) table.add(lists.next(), runLimit(n));
    const auto before = literalRows(0, 3000, *width, runLimit, "none");
    EXPECT_FALSE(table.wrappedAt(23));
    table.beginRewrap(23);
    ASSERT_TRUE(table.rewrapping());
    int slices = 1;
    for (; !table.rewrapSome(1000); ++slices) {
        EXPECT_EQ(table.rows(), before.size());
        EXPECT_EQ(table.cell(1, 7), before[7][1]);
    }
    EXPECT_EQ(slices, 4);
    EXPECT_TRUE(table.wrappedAt(23));
    expectTable(table, literalRows(0, 3000, *width, [](std::uint64_t) { return 23; }, "none"));
    // Rows and numbers map both ways in the new rows.
    for (std::uint64_t i : {0u, 1u, 127u, 128u, 2999u, 3000u}) EXPECT_EQ(table.numberAt(table.firstRowOf(i)), i);
    EXPECT_EQ(table.cell(0, static_cast<int>(table.firstRowOf(720))), "720");
    // A new run ends a re-wrap that has not finished.
    table.beginRewrap(60);
    table.rewrapSome(10);
    table.start(5, "", width);
    EXPECT_FALSE(table.rewrapping());
    EXPECT_EQ(table.rows(), 0u);
}
