#pragma once
// Primality, a wheel sieve for ranges, and the storage of the primes table.

#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/GridSource.h"

namespace qv {

// Whether x is prime; 1 and below are not.
bool IsPrimeNumber(std::int32_t x);

// The numbers a wheel byte stands for: bit k of byte i is 30 i + WheelResidues[k],
// the numbers of that block of thirty that share no factor with 2, 3 and 5.
inline constexpr std::uint8_t WheelResidues[8] = {1, 7, 11, 13, 17, 19, 23, 29};

// Calls f(p) for the number of every set bit of count wheel bytes that begin
// with byte first, ascending.
template <class F> void forEachWheelPrime(const std::uint8_t* b, std::uint32_t count, std::uint64_t first, F&& f) {
    std::uint32_t j = 0;
    for (; j + 8 <= count; j += 8) {
        std::uint64_t w;
        std::memcpy(&w, b + j, 8);
        const std::uint64_t base = 30 * (first + j);
        while (w) {
            const int t = std::countr_zero(w);
            f(base + 30 * static_cast<std::uint64_t>(t >> 3) + WheelResidues[t & 7]);
            w &= w - 1;
        }
    }
    for (; j < count; ++j)
        for (std::uint32_t bits = b[j]; bits; bits &= bits - 1) f(30 * (first + j) + WheelResidues[std::countr_zero(bits)]);
}

// The primes of [from, to] (any bounds below 2^64), one segment at a time: a
// segment is a run of wheel bytes whose set bits are the primes in it, so the
// multiples of 2, 3 and 5 take no room and no work. Multiples of 7 to 167 come
// from ANDed repeating patterns; the primes up to MediumLimit (and the square
// root of to) strike their multiples eight at a time, one per residue, keeping
// their place from segment to segment. The larger sieving primes, up to 2^32,
// are made afresh for each window of segments, a piece of the sieving range at
// a time (a window of 10^9 numbers holds them all once), and their multiples
// are sorted into one bucket per run of the window before they are struck, so
// that every strike lands in a run in cache. Memory stays bounded for any
// range: the window, the buckets and the kept primes.
class PrimeSieve {
public:
    // 31,457,280 numbers: a second-level cache of 1 MB; the sieve works on it
    // in blocks of a first-level cache.
    static constexpr std::uint32_t SegmentBytes = 1u << 20;
    // The blocks a segment is sieved in: the small primes and the pre-sieve
    // work on one block at a time.
    static constexpr std::uint32_t BlockBytes = 1u << 15;
    // Sieving primes up to this are kept with their place; above it, with
    // less than one multiple a segment, they are made for each window.
    static constexpr std::uint32_t MediumLimit = 1u << 21;
    // The window of segments the large sieving primes strike at once: its
    // bytes for one sieve when no smaller one is asked for.
    static constexpr std::uint32_t WindowBytes = 1u << 25;

    // windowBytes: the most bytes a window may take (rounded to whole
    // segments, at least one); several sieves at work share WindowBytes.
    // A range much shorter than its large sieving primes are many (fewer
    // numbers than the square root of to over 1024) has each number that the
    // pre-sieve leaves tested on its own instead, unless sieveAlways.
    PrimeSieve(std::uint64_t from, std::uint64_t to, std::uint32_t windowBytes = WindowBytes, bool sieveAlways = false);
    // Sieves the next segment; false when the range is done.
    bool nextSegment();
    // The numbers of the range that the segment covers.
    std::uint64_t low() const { return low_; }
    std::uint64_t high() const { return high_; }
    // Whether q (inside the current segment) is prime.
    bool isPrime(std::uint64_t q) const;

    // The segment's wheel bytes: byte j covers 30 (firstByte() + j) to 30 (firstByte() + j) + 29;
    // numbers outside the range have clear bits.
    const std::uint8_t* bytes() const { return window_.data() + (segByte_ - windowByte_); }
    std::uint32_t byteCount() const { return byteCount_; }
    std::uint64_t firstByte() const { return segByte_; }
    // 2, 3 and 5 have no bit: those of them in the range, only in the first segment.
    const std::vector<std::uint32_t>& wheelPrimes() const { return wheelPrimes_; }

    // How many primes the segment holds.
    std::uint64_t primeCount() const;

    // Calls f(p) for every prime of the segment, ascending.
    template <class F> void forEachPrime(F&& f) const {
        for (std::uint32_t p : wheelPrimes_) f(std::uint64_t{p});
        forEachWheelPrime(bytes(), byteCount_, segByte_, f);
    }

    // Stops the sieving of a window part-way once *cancel is set (the
    // segments are then no result); null: never.
    void setCancel(const std::atomic<bool>* cancel) { cancel_ = cancel; }

private:
    // A sieving prime 30 a + WheelResidues[b] (b is the group it is kept in)
    // and where its multiples stand: the turn of eight multiples beginning at
    // byte turn, of which step is the next.
    struct Striker {
        std::uint64_t turn;
        std::uint32_t a;
        std::uint8_t step;
    };
    void sieveBlock(std::uint8_t* block, std::uint64_t first, std::uint32_t count, int fromGroup, int toGroup);
    void fillWindow();
    void strikeLarge();
    void testEach();

    std::uint64_t from_, to_, low_ = 0, high_ = 0;
    std::uint64_t segByte_ = 0, lastByte_ = 0;
    std::uint32_t byteCount_ = 0;
    bool started_ = false;
    // The primes from the pre-sieve's last up to MediumLimit and the square root
    // of to, by size (small ones strike a block at a time, the others the whole
    // segment) and then by residue; group g is [groupStart_[g], groupStart_[g + 1]).
    std::vector<Striker> strikers_;
    std::uint32_t groupStart_[17] = {};
    // The large sieving primes: those of [MediumLimit + 1, root_], none when empty.
    std::uint32_t root_ = 0;
    bool large_ = false;
    bool tested_ = false;  // each number tested, not sieved
    // The window: the bytes of windowByte_ on, of which the current segment is a part.
    std::uint32_t windowCap_ = SegmentBytes;
    std::uint64_t windowByte_ = 0;
    std::uint32_t windowCount_ = 0;
    std::vector<std::uint8_t> window_;
    std::vector<std::uint32_t> wheelPrimes_;
    const std::atomic<bool>* cancel_ = nullptr;
};

// The primes of a piece of a range, as one of several threads sieved it.
struct PrimePiece {
    std::uint64_t low = 0, high = 0;  // the numbers it covers
    std::uint64_t count = 0;          // its primes
    // Kept when asked for: its wheel bytes from firstByte on, and 2, 3 and 5 when in it.
    std::uint64_t firstByte = 0;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint32_t> wheelPrimes;

    std::uint32_t byteCount() const { return static_cast<std::uint32_t>(bytes.size()); }
    template <class F> void forEachPrime(F&& f) const {
        for (std::uint32_t p : wheelPrimes) f(std::uint64_t{p});
        forEachWheelPrime(bytes.data(), byteCount(), firstByte, f);
    }
};

// The pieces of [from, to] for threads threads: pieces of whole segments, as
// many as keep every thread busy, each with a window of its own within the
// one sieve's bounds (with large sieving primes the first piece is short, so
// that it is ready at once). Piece i is [pieceLow(i), pieceHigh(i)].
class PrimePieces {
public:
    PrimePieces(std::uint64_t from, std::uint64_t to, unsigned threads);
    std::uint64_t count() const { return count_; }
    // The threads to work with: with large sieving primes at most
    // LargeThreads, whose windows, buckets and kept primes share the room of
    // about one sieve; otherwise all that were asked for.
    static constexpr unsigned LargeThreads = 3;
    unsigned threads() const { return threads_; }
    std::uint64_t pieceLow(std::uint64_t i) const;
    std::uint64_t pieceHigh(std::uint64_t i) const;
    // Sieves piece i: its count, and its bytes when keep is set.
    PrimePiece make(std::uint64_t i, bool keep, const std::atomic<bool>& cancel) const;

private:
    // The first piece's bytes with large sieving primes: 30,720 numbers.
    static constexpr std::uint64_t FirstLargeBytes = 1024;
    std::uint64_t from_, to_, firstByte_ = 0, pieceBytes_ = 1, firstBytes_ = 1, count_ = 0;
    std::uint32_t windowBytes_ = PrimeSieve::WindowBytes;
    unsigned threads_ = 1;
};

// The table of the primes page: primes row by row, as many to a row as the grid
// had columns when they were found. The primes are kept as the sieve's wheel
// bytes (a bit for each number prime to 30) with a count at every 64 bytes,
// about 0.27 bits a number, and the i-th prime is found when a cell is shown.
class PrimeTable : public GridSource {
public:
    int columns = 7;
    int rows = 5;  // rows shown, including the row being filled

    int rowCount() const override { return rows; }
    std::string cell(int col, int row) const override;

    // Forgets every prime.
    void clear();
    // A run over [from, to] begins: no primes yet, room for the range's bytes.
    void start(std::uint64_t from, std::uint64_t to);
    // Adds the primes of the sieve's current segment (segments in order), or of a piece.
    void append(const PrimeSieve& sieve);
    void append(const PrimePiece& piece);
    // Whether bytes more wheel bytes would pass the most the table holds
    // (MaxBytes: 3.2e10 numbers); a run ends there.
    static constexpr std::uint64_t MaxBytes = std::uint64_t{1} << 30;
    bool full(std::uint64_t bytes) const { return bytes_.size() + bytes > MaxBytes; }
    // Drops the primes above q.
    void truncateAfter(std::uint64_t q);
    // How many primes are stored, and how many of them are at most q.
    std::uint64_t size() const { return wheelPrimes_.size() + bitCount_; }
    std::uint64_t countThrough(std::uint64_t q) const;
    // The i-th stored prime (i < size()), ascending from 0.
    std::uint64_t at(std::uint64_t i) const;

private:
    static constexpr std::uint32_t BlockBytes = 64;
    void addBlockCounts();

    std::vector<std::uint32_t> wheelPrimes_;  // 2, 3 and 5 of the range
    std::uint64_t firstByte_ = 0;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::uint32_t> blockCount_;   // primes in the bytes before each block
    std::uint64_t bitCount_ = 0;
};

}  // namespace qv
