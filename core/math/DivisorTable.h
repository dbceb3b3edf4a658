#pragma once
// Storage of the divisors table: every divisor once, as a 32-bit number, and a
// small record per grid row. Cell texts are made when they are read.

#include <cstdint>
#include <string>
#include <vector>

#include "base/GridSource.h"

namespace qv {

class DivisorTable : public GridSource {
public:
    enum Flags : std::uint8_t { First = 1, Last = 2, Empty = 4, Zero = 8 };
    struct Row {
        std::uint64_t first;   // index of the row's first divisor
        std::uint32_t number;
        std::uint16_t count;   // divisors on this row
        std::uint16_t total;   // divisors of the number (shown on its last row)
        std::uint8_t flags;
    };

    std::vector<Row> rows;
    std::vector<std::uint32_t> divisors;
    std::string zeroText;  // what the number 0 shows in place of a divisor list

    int rowCount() const override { return static_cast<int>(rows.size()); }
    std::string cell(int col, int row) const override;

    // Removes everything and leaves n empty rows.
    void reset(int emptyRows);
    // The divisor text of a row as the grid shows it.
    std::string divisorText(const Row& r) const;
};

// Ascending divisors of consecutive numbers, found by factoring a block of
// numbers at a time with the primes up to the square root of the range's end.
class DivisorEnumerator {
public:
    DivisorEnumerator(std::uint32_t from, std::uint32_t to);
    // The divisors of n, ascending; n must be the next number of the range.
    // The number 0 gives an empty list.
    const std::vector<std::uint32_t>& divisorsOf(std::uint64_t n);

private:
    void factorBlock(std::uint64_t start);

    static constexpr std::uint32_t BlockSize = 4096;
    struct Factor {
        std::uint32_t prime;
        std::uint8_t exponent;
    };
    std::uint64_t to_;
    std::vector<std::uint32_t> primes_;
    std::uint64_t blockStart_ = 0, blockEnd_ = 0;  // [start, end)
    std::vector<std::uint32_t> rest_;
    std::vector<std::uint8_t> factorCount_;
    std::vector<Factor> factors_;  // up to 10 per number of the block
    std::vector<std::uint32_t> out_;
};

}  // namespace qv
