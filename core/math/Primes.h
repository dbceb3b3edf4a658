#pragma once
// Primality by trial division, a segmented sieve for ranges, and the storage of
// the primes table.

#include <cstdint>
#include <string>
#include <vector>

#include "base/GridSource.h"

namespace qv {

// Trial division by every integer up to the square root; 1 and below are not prime.
bool IsPrimeNumber(std::int32_t x);

// The primes of [from, to] in ascending order, one segment of numbers at a time.
class PrimeSieve {
public:
    PrimeSieve(std::uint32_t from, std::uint32_t to);
    // Sieves the next segment; false when the range is done. The segment covers
    // the numbers [low(), high()].
    bool nextSegment();
    std::uint64_t low() const { return low_; }
    std::uint64_t high() const { return high_; }
    // Whether q (inside the current segment) is prime.
    bool isPrime(std::uint64_t q) const;

private:
    static constexpr std::uint64_t SegmentNumbers = 1u << 19;  // even count, so segments start on the same parity
    std::uint64_t from_, to_, low_ = 0, high_ = 0;
    bool started_ = false;
    std::vector<std::uint32_t> basePrimes_;  // odd primes up to the square root of to
    std::vector<std::uint8_t> composite_;    // odd numbers of the segment
};

// The table of the primes page: primes row by row, as many to a row as the grid
// had columns when they were found.
class PrimeTable : public GridSource {
public:
    std::vector<std::uint32_t> primes;
    int columns = 7;
    int rows = 5;  // rows shown, including the row being filled

    int rowCount() const override { return rows; }
    std::string cell(int col, int row) const override;
};

}  // namespace qv
