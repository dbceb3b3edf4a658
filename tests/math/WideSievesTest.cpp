// The sieve and the divisor lists past 32 bits, against numbers tested one at
// a time (an exact Miller-Rabin test, a Pollard-rho factorisation): short
// ranges around the squares of sieving primes near 2^32, ranges across the
// edges of windows and of the buckets' runs, at the top of the 64-bit range,
// and the pieces of several threads against one sieve.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <random>
#include <vector>

#include "math/DivisorTable.h"
#include "math/Factorize64.h"
#include "math/OrderedPieces.h"
#include "math/Primes.h"

using namespace qv;

namespace {

constexpr std::uint64_t Top64 = UINT64_MAX;

std::vector<std::uint64_t> tested(std::uint64_t lo, std::uint64_t hi) {
    std::vector<std::uint64_t> out;
    for (std::uint64_t n = lo;; ++n) {
        if (isPrime64(n)) out.push_back(n);
        if (n == hi) break;
    }
    return out;
}

std::vector<std::uint64_t> sieved(std::uint64_t lo, std::uint64_t hi, std::uint32_t window = PrimeSieve::WindowBytes,
                                  bool sieveAlways = true) {
    std::vector<std::uint64_t> out;
    PrimeSieve sieve(lo, hi, window, sieveAlways);
    std::uint64_t counted = 0;
    while (sieve.nextSegment()) {
        counted += sieve.primeCount();
        sieve.forEachPrime([&](std::uint64_t p) { out.push_back(p); });
    }
    EXPECT_EQ(counted, out.size()) << lo << ".." << hi;
    return out;
}

// The largest prime below 2^32 and some below it: their squares are the
// highest numbers whose smallest factor is a sieving prime near 2^32.
std::vector<std::uint64_t> primesBelowTop32(int count) {
    std::vector<std::uint64_t> out;
    for (std::uint64_t p = 4294967295u; static_cast<int>(out.size()) < count; --p)
        if (isPrime64(p)) out.push_back(p);
    return out;
}

}  // namespace

TEST(WideSieve, AroundTheSquaresOfSievingPrimesNearTwoToTheThirtyTwo) {
    // Also primes just above the kept primes' limit and at the limit itself.
    std::vector<std::uint64_t> primes = primesBelowTop32(2);
    for (std::uint64_t p = PrimeSieve::MediumLimit - 40; p < PrimeSieve::MediumLimit + 40; ++p)
        if (isPrime64(p)) primes.push_back(p);
    for (std::uint64_t p : primes) {
        const std::uint64_t square = p * p;
        const std::uint64_t lo = square - 600, hi = square + std::min<std::uint64_t>(600, Top64 - square);
        SCOPED_TRACE(p);
        const auto got = sieved(lo, hi);
        EXPECT_FALSE(std::binary_search(got.begin(), got.end(), square));
        ASSERT_EQ(got, tested(lo, hi));
    }
}

// Windows of one segment, so that many windows and their edges are crossed;
// a bucket's run is 8,192 bytes (245,760 numbers).
TEST(WideSieve, AcrossWindowAndBucketEdges) {
    constexpr std::uint64_t SegmentNumbers = 30ull * PrimeSieve::SegmentBytes;
    for (std::uint64_t lo : {std::uint64_t{1000000000000000000}, std::uint64_t{4398046511104} /* 2^42 */}) {
        const std::uint64_t hi = lo + SegmentNumbers + 12345;
        SCOPED_TRACE(lo);
        const auto one = sieved(lo, hi, PrimeSieve::SegmentBytes);
        const auto wide = sieved(lo, hi);
        ASSERT_EQ(one, wide);
        // Every 97th stretch of 3,000 numbers, tested one by one, and the
        // stretches around each run's edge.
        for (std::uint64_t at = lo; at + 3000 <= hi; at += 97 * 3000) {
            const auto want = tested(at, at + 2999);
            const auto begin = std::lower_bound(one.begin(), one.end(), at);
            const auto end = std::upper_bound(one.begin(), one.end(), at + 2999);
            ASSERT_EQ(std::vector<std::uint64_t>(begin, end), want) << at;
        }
        const std::uint64_t first = lo / 30 * 30;
        for (std::uint64_t run = 1; run <= 3; ++run) {
            const std::uint64_t edge = first + run * 30 * 8192;
            ASSERT_EQ(sieved(edge - 300, edge + 300), tested(edge - 300, edge + 300)) << edge;
        }
    }
}

// At 10^14 the large sieving primes reach 10^7. In windows of one segment
// each of them strikes a window a few times at most; in one window of five
// segments the smaller ones strike it many times: the two ways of striking
// give the same primes, and stretches of them are those tested one by one.
TEST(WideSieve, LargePrimesWithFewAndWithManyStrikesAWindow) {
    constexpr std::uint64_t SegmentNumbers = 30ull * PrimeSieve::SegmentBytes;
    const std::uint64_t lo = 100000000000000, hi = lo + 5 * SegmentNumbers - 7;
    const auto one = sieved(lo, hi, PrimeSieve::SegmentBytes);
    ASSERT_EQ(one, sieved(lo, hi));
    for (std::uint64_t at = lo; at + 2000 <= hi; at += 1009 * 2000) {
        const auto begin = std::lower_bound(one.begin(), one.end(), at);
        const auto end = std::upper_bound(one.begin(), one.end(), at + 1999);
        ASSERT_EQ(std::vector<std::uint64_t>(begin, end), tested(at, at + 1999)) << at;
    }
}

// Short ranges high up are tested number by number: the same primes.
TEST(WideSieve, TheTopOfTheRangeAndShortRangesTestedOneByOne) {
    EXPECT_EQ(sieved(Top64 - 1000, Top64, PrimeSieve::WindowBytes, false), tested(Top64 - 1000, Top64));
    EXPECT_EQ(sieved(Top64, Top64, PrimeSieve::WindowBytes, false), std::vector<std::uint64_t>{});
    EXPECT_EQ(sieved(18446744073709551557u, Top64, PrimeSieve::WindowBytes, false),
              std::vector<std::uint64_t>{18446744073709551557u});
    // Random short ranges of the whole 64-bit range, both ways where the sieve is quick.
    std::mt19937_64 rng(37);
    for (int i = 0; i < 12; ++i) {
        const std::uint64_t lo = rng() >> (8 + i % 4 * 6);
        const std::uint64_t hi = lo + 2000;
        const auto want = tested(lo, hi);
        ASSERT_EQ(sieved(lo, hi, PrimeSieve::WindowBytes, false), want) << lo;
        ASSERT_EQ(sieved(lo, hi), want) << lo;
    }
}

TEST(PrimePieces, ThePiecesOfSeveralThreadsAreTheRangeInOrder) {
    for (auto [lo, hi, threads] : {std::tuple<std::uint64_t, std::uint64_t, unsigned>{2, 300000000, 5},
                                   {1000000000000, 1000100000000, 3},
                                   {Top64 - 20000000, Top64, 4}}) {
        SCOPED_TRACE(lo);
        const PrimePieces pieces(lo, hi, threads);
        ASSERT_GE(pieces.count(), 1u);
        EXPECT_EQ(pieces.pieceLow(0), lo);
        EXPECT_EQ(pieces.pieceHigh(pieces.count() - 1), hi);
        // A Stop before the first piece waits for it: with large sieving
        // primes it is far shorter than a window, which takes them all.
        if (lo > Top64 / 2) EXPECT_LT(pieces.pieceHigh(0) - pieces.pieceLow(0), 100000u);
        OrderedPieces<PrimePiece> work(pieces.count(), pieces.threads(), [&](std::uint64_t i, const std::atomic<bool>& c) {
            return pieces.make(i, true, c);
        });
        PrimeSieve one(lo, hi);
        std::vector<std::uint64_t> want, got;
        while (one.nextSegment()) one.forEachPrime([&](std::uint64_t p) { want.push_back(p); });
        PrimePiece piece;
        std::uint64_t next = lo, counted = 0;
        while (work.next(piece) == OrderedPieces<PrimePiece>::Status::Ready) {
            ASSERT_EQ(piece.low, next);  // in order, one after another
            next = piece.high + 1;
            counted += piece.count;
            piece.forEachPrime([&](std::uint64_t p) { got.push_back(p); });
        }
        EXPECT_EQ(next - 1, hi);
        EXPECT_EQ(counted, want.size());
        EXPECT_EQ(got, want);
    }
}

TEST(OrderedPieces, CancelEndsEveryThreadAndTakesNoMore) {
    std::atomic<int> begun{0};
    OrderedPieces<std::uint64_t> work(1000000, 4, [&](std::uint64_t i, const std::atomic<bool>& cancel) {
        ++begun;
        while (!cancel.load()) std::this_thread::yield();  // a piece that never ends by itself
        return i;
    });
    std::uint64_t v = 0;
    EXPECT_EQ(work.next(v, 20), OrderedPieces<std::uint64_t>::Status::Waiting);
    work.cancel();
    EXPECT_LE(begun.load(), 5);  // the threads' pieces, and never more than room ahead
    EXPECT_EQ(work.next(v), OrderedPieces<std::uint64_t>::Status::Done);
}

// Divisor lists past 2^32, by the factor sieve and number by number, against
// the lists made from each number's own factorisation.
TEST(WideDivisorLists, FactorSieveAgreesWithFactorisation) {
    std::mt19937_64 rng(64);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges = {
        {4294967296u - 300, 4294967296u + 300},  // across 2^32
        {1000000000000, 1000000020000},          // sieved: two segments and more
        {Top64 - 40, Top64},                     // listed number by number
        {999999999999999000u, 1000000000000000000u},
    };
    for (int i = 0; i < 6; ++i) {
        const std::uint64_t lo = (rng() >> (i * 4)) | (std::uint64_t{1} << 33);
        ranges.push_back({lo, lo + 500});
    }
    std::vector<std::uint64_t> want;
    for (auto [lo, hi] : ranges) {
        SCOPED_TRACE(lo);
        DivisorLists lists(lo, hi);
        for (std::uint64_t n = lo;; ++n) {
            const auto got = lists.next();
            want = divisorsOf64(n);
            ASSERT_EQ(std::vector<std::uint64_t>(got.begin(), got.end()), want) << n;
            if (n == hi) break;
        }
        EXPECT_TRUE(lists.next().empty());
    }
    EXPECT_TRUE(DivisorLists(1000000000000, 1000000020000).sieved());
    // 2^64 - 1 = 3 5 17 257 641 65537 6700417: 128 divisors.
    std::vector<std::uint64_t> top;
    divisorsOf(Top64, top);
    EXPECT_EQ(top.size(), 128u);
    EXPECT_EQ(top.back(), Top64);
}
