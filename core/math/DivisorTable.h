#pragma once
// Divisor lists of ranges, and the storage of the divisors table: a byte of
// row count for each number, with the lists made again when a row is shown.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/GridSource.h"
#include "base/TextAdvances.h"

namespace qv {

// The ascending divisors of n (none for 0), made from its prime factors.
void divisorsOf(std::uint32_t n, std::vector<std::uint32_t>& out);

// The ascending divisors of every number of [from, to] in turn. A dense range
// is sieved a segment at a time: every d up to the square root of the
// segment's end is written, with its cofactor, into the lists of its multiples.
// A range too short to pay for visiting every such d is factorised number by
// number.
class DivisorLists {
public:
    static constexpr std::uint32_t SegmentNumbers = 1u << 14;

    DivisorLists(std::uint32_t from, std::uint32_t to);
    // The divisors of the next number (from, from + 1, ... to); empty for 0.
    std::span<const std::uint32_t> next();
    bool sieved() const { return dense_; }

private:
    void sieveSegment();

    std::uint64_t n_, to_;
    bool dense_;
    std::uint64_t segLow_ = 0, segEnd_ = 0;  // [segLow_, segEnd_)
    std::vector<std::uint32_t> start_;       // first pair of each number of the segment, and the end
    std::vector<std::uint32_t> small_, large_;  // pairs d, n / d with d * d <= n
    std::vector<std::uint64_t> nextMultiple_;   // for each d, its next multiple to visit
    std::vector<std::uint32_t> out_;
};

// Widths in pixels of divisor-list texts in the grid's font.
class ListWidth {
public:
    virtual ~ListWidth() = default;
    virtual int width(const std::string& text) const = 0;
    // Advances whose sums are width() for every text of digits, ',' and ' ';
    // null when texts must be measured whole.
    virtual const TextAdvances* advances() const { return nullptr; }
};

// Where a divisor list goes on in a new row: before a divisor when the row's
// text so far, ", " and the divisor measure at least limit pixels. The text so
// far ends in ", " after each of its divisors, so the separator counts twice in
// that test; a first row holds no divisor when even ", 1" is too wide.
class DivisorRowBreaker {
public:
    explicit DivisorRowBreaker(std::shared_ptr<const ListWidth> width);
    // The index of the first divisor of every row after the first; returns the
    // row count (one more than the breaks).
    std::uint32_t split(std::span<const std::uint32_t> divisors, int limit, std::vector<std::uint32_t>& breaks) const;

private:
    std::int64_t digitUnits(std::uint32_t d) const;

    std::shared_ptr<const ListWidth> width_;
    const TextAdvances* advances_;
    std::int64_t separator_ = 0;               // ", " in advance units
    std::vector<std::int32_t> plain_, padded_;  // 0 to 9999 written plainly and with four digits
};

class DivisorTable : public GridSource {
public:
    int rowCount() const override;
    std::string cell(int col, int row) const override;

    // An empty table of n empty rows.
    void reset(int emptyRows);
    // Row 0 shows empty cells; the rows after it keep theirs.
    void blankFirstRow() { blankFirst_ = true; }
    // A run from the number from begins; the table has no rows until numbers are added.
    void start(std::uint32_t from, std::string zeroText, std::shared_ptr<const ListWidth> width,
               std::uint64_t expectedNumbers = 0);
    // Adds the next number of the run with its ascending divisors (none for 0);
    // its list goes on in new rows as DivisorRowBreaker says for limit.
    void add(std::span<const std::uint32_t> divisors, int limit);

    std::uint64_t numbers() const { return rowsOf_.size(); }
    std::uint64_t rows() const { return totalRows_; }

private:
    static constexpr std::uint32_t IndexStep = 1024;  // numbers between two entries of the row index
    static constexpr std::uint8_t Many = 255;         // the row count is in manyRows_

    std::uint32_t rowsOfNumber(std::uint64_t i) const;
    int limitOf(std::uint64_t i) const;
    void compute(std::uint64_t i) const;

    std::uint64_t from_ = 0;
    std::vector<std::uint8_t> rowsOf_;
    std::unordered_map<std::uint64_t, std::uint32_t> manyRows_;
    std::vector<std::uint64_t> firstRowOf_;              // first row of numbers 0, IndexStep, 2 IndexStep, ...
    std::vector<std::pair<std::uint64_t, int>> limits_;  // from which number on each limit held
    std::uint64_t totalRows_ = 0;
    std::uint64_t emptyRows_ = 0;
    bool blankFirst_ = false;
    std::string zeroText_;  // what the number 0 shows in place of a divisor list
    std::shared_ptr<const DivisorRowBreaker> breaker_;
    std::vector<std::uint32_t> breaks_;

    // The number whose rows were made last: a grid asks for its cells one by one.
    mutable std::uint64_t cached_ = UINT64_MAX;
    mutable std::vector<std::uint32_t> cachedDivisors_, cachedBreaks_;
    mutable std::uint64_t located_ = UINT64_MAX, locatedFirst_ = 0;  // the number of the row found last
};

}  // namespace qv
