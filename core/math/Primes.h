#pragma once
// Primality, a wheel sieve for ranges, and the storage of the primes table.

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

// The primes of [from, to] (any 32-bit bounds), one segment at a time: a
// segment is a run of wheel bytes whose set bits are the primes in it, so the
// multiples of 2, 3 and 5 take no room and no work. Multiples of 7 to 167 come
// from ANDed repeating patterns; every other prime up to the square root of to
// strikes its multiples eight at a time, one per residue.
class PrimeSieve {
public:
    // 7,864,320 numbers: the second-level cache's size; the sieve works on it
    // in blocks of a first-level cache.
    static constexpr std::uint32_t SegmentBytes = 1u << 18;
    // The blocks a segment is sieved in: the small primes and the pre-sieve
    // work on one block at a time.
    static constexpr std::uint32_t BlockBytes = 1u << 15;

    PrimeSieve(std::uint32_t from, std::uint32_t to);
    // Sieves the next segment; false when the range is done.
    bool nextSegment();
    // The numbers of the range that the segment covers.
    std::uint64_t low() const { return low_; }
    std::uint64_t high() const { return high_; }
    // Whether q (inside the current segment) is prime.
    bool isPrime(std::uint64_t q) const;

    // The segment's wheel bytes: byte j covers 30 (firstByte() + j) to 30 (firstByte() + j) + 29;
    // numbers outside the range have clear bits.
    const std::uint8_t* bytes() const { return segment_.data(); }
    std::uint32_t byteCount() const { return byteCount_; }
    std::uint64_t firstByte() const { return segByte_; }
    // 2, 3 and 5 have no bit: those of them in the range, only in the first segment.
    const std::vector<std::uint32_t>& wheelPrimes() const { return wheelPrimes_; }

    // How many primes the segment holds.
    std::uint64_t primeCount() const;

    // Calls f(p) for every prime of the segment, ascending.
    template <class F> void forEachPrime(F&& f) const {
        for (std::uint32_t p : wheelPrimes_) f(std::uint64_t{p});
        const std::uint8_t* b = segment_.data();
        std::uint32_t j = 0;
        for (; j + 8 <= byteCount_; j += 8) {
            std::uint64_t w;
            std::memcpy(&w, b + j, 8);
            const std::uint64_t base = 30 * (segByte_ + j);
            while (w) {
                const int t = std::countr_zero(w);
                f(base + 30 * static_cast<std::uint64_t>(t >> 3) + WheelResidues[t & 7]);
                w &= w - 1;
            }
        }
        for (; j < byteCount_; ++j)
            for (std::uint32_t bits = b[j]; bits; bits &= bits - 1)
                f(30 * (segByte_ + j) + WheelResidues[std::countr_zero(bits)]);
    }

private:
    // A sieving prime 30 a + WheelResidues[b] (b is the group it is kept in)
    // and where its multiples stand: the turn of eight multiples beginning at
    // byte turn, of which step is the next.
    struct Striker {
        std::uint32_t turn;
        std::uint16_t a;
        std::uint8_t step;
    };
    void sieveBlock(std::uint8_t* block, std::uint64_t first, std::uint32_t count, int fromGroup, int toGroup);

    std::uint64_t from_, to_, low_ = 0, high_ = 0;
    std::uint64_t segByte_ = 0, lastByte_ = 0;
    std::uint32_t byteCount_ = 0;
    bool started_ = false;
    // The primes from the pre-sieve's last up to the square root of to, by size
    // (small ones strike a block at a time, the others the whole segment) and
    // then by residue; group g is [groupStart_[g], groupStart_[g + 1]).
    std::vector<Striker> strikers_;
    std::uint32_t groupStart_[17] = {};
    std::vector<std::uint8_t> segment_;
    std::vector<std::uint32_t> wheelPrimes_;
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
    void start(std::uint32_t from, std::uint32_t to);
    // Adds the primes of the sieve's current segment (segments in order).
    void append(const PrimeSieve& sieve);
    // Drops the primes above q.
    void truncateAfter(std::uint64_t q);
    // How many primes are stored, and how many of them are at most q.
    std::uint64_t size() const { return wheelPrimes_.size() + bitCount_; }
    std::uint64_t countThrough(std::uint64_t q) const;
    // The i-th stored prime (i < size()), ascending from 0.
    std::uint32_t at(std::uint64_t i) const;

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
