#pragma once
// Divisor lists of ranges, and the storage of the divisors table: the first row
// of each block of numbers, with the lists made again when a row is shown.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/GridSource.h"
#include "base/TextAdvances.h"

namespace qv {

// The ascending divisors of n (none for 0), made from its prime factors.
void divisorsOf(std::uint64_t n, std::vector<std::uint64_t>& out);

// The ascending divisors of every number of [from, to] in turn. A dense range
// below 2^32 is sieved a segment at a time: every d up to the square root of
// the segment's end is written, with its cofactor, into the lists of its
// multiples. Above 2^32 a segment's numbers get their prime factors from the
// sieving primes up to the square root of its end, the rest of each number
// being 1 or a prime, and the lists are made from the factors. A range too
// short to pay for visiting every such d or prime is factorised number by
// number.
class DivisorLists {
public:
    static constexpr std::uint32_t SegmentNumbers = 1u << 14;

    DivisorLists(std::uint64_t from, std::uint64_t to);
    // The divisors of the next number (from, from + 1, ... to); empty for 0.
    std::span<const std::uint64_t> next();
    bool sieved() const { return dense_; }
    // Stops the making of the sieving primes part-way once *cancel is set
    // (the lists are then no result); null: never.
    void setCancel(const std::atomic<bool>* cancel) { cancel_ = cancel; }

private:
    void sieveSegment();
    void sieveFactors();
    void listFromFactors(std::uint64_t n, std::uint32_t i);

    bool wide_ = false;  // the range reaches 2^32: the factor sieve
    std::uint64_t factorCount_ = 0;              // numbers in the factor sieve's segment
    std::vector<std::uint32_t> hitStart_;        // where each number's primes begin in hits_
    std::vector<std::uint32_t> hits_;            // the sieving primes that divide each number, ascending
    std::vector<std::uint32_t> hitIndex_, hitFill_;
    std::vector<std::uint32_t> keptPrimes_;      // the sieving primes, when few enough to keep
    const std::atomic<bool>* cancel_ = nullptr;

    std::uint64_t n_, to_;
    std::uint64_t left_ = 0;  // numbers still to list
    bool dense_ = false;
    std::uint64_t segLow_ = 0, segEnd_ = 0;  // [segLow_, segEnd_)
    std::vector<std::uint32_t> start_;       // first pair of each number of the segment, and the end
    std::vector<std::uint32_t> small_, large_;  // pairs d, n / d with d * d <= n
    std::vector<std::uint64_t> nextMultiple_;   // for each d, its next multiple to visit
    std::vector<std::uint32_t> fill_;
    std::vector<std::uint64_t> out_;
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
    std::uint32_t split(std::span<const std::uint64_t> divisors, int limit, std::vector<std::uint32_t>& breaks) const;
    // Whether split measures with its own advances (or not at all), and so
    // may run on several threads at once.
    bool measuresAlone() const { return advances_ != nullptr || !width_; }

private:
    std::int64_t digitUnits(std::uint64_t d) const;

    std::shared_ptr<const ListWidth> width_;
    const TextAdvances* advances_;
    std::int64_t separator_ = 0;               // ", " in advance units
    std::vector<std::int32_t> plain_, padded_;  // 0 to 9999 written plainly and with four digits
};

// The divisors table: every number of a run with its list over as many rows as
// the column's width asks for. Rows are never kept: only the first row of each
// block of BlockNumbers numbers (a sixteenth of a byte a number), and a block's
// lists and row breaks are made again when one of its rows is shown.
class DivisorTable : public GridSource {
public:
    static constexpr std::uint32_t BlockNumbers = 128;
    // The ascending divisors of a number, as the run added them (divisorsOf
    // unless a test makes cheaper lists).
    using ListMaker = std::function<void(std::uint64_t n, std::vector<std::uint64_t>& out)>;

    // rowCount() stops short of INT_MAX; longRowCount() counts every row.
    int rowCount() const override;
    std::string cell(int col, int row) const override { return longCell(col, row); }
    std::int64_t longRowCount() const override;
    std::string longCell(int col, std::int64_t row) const override;
    // One line a number whose rows meet [first, last]: the number, its whole
    // list and its count, as the export writes them.
    std::string copyText(std::int64_t first, std::int64_t last, int c0, int c1) const override;

    // An empty table of n empty rows.
    void reset(int emptyRows);
    // Row 0 shows empty cells; the rows after it keep theirs.
    void blankFirstRow() { blankFirst_ = true; }
    // A run from the number from begins; the table has no rows until numbers are added.
    void start(std::uint64_t from, std::string zeroText, std::shared_ptr<const ListWidth> width,
               std::uint64_t expectedNumbers = 0, ListMaker lists = {});
    // Adds the next number of the run with its ascending divisors (none for 0);
    // its list goes on in new rows as DivisorRowBreaker says for limit.
    void add(std::span<const std::uint64_t> divisors, int limit);
    // Adds the next number with the rows its list takes at limit, as
    // DivisorRowBreaker says (a thread of the run broke it).
    void addRows(std::uint32_t rows, int limit);
    // The row breaker of the run, for the threads that break lists for addRows.
    std::shared_ptr<const DivisorRowBreaker> breaker() const { return breaker_; }

    // The run's first number and how many numbers it listed (a stopped run: those before the stop).
    std::uint64_t first() const { return from_; }
    std::uint64_t numbers() const { return numbers_; }
    std::uint64_t rows() const { return totalRows_; }

    // Whether every number's list was broken for limit (true for a table of no numbers).
    bool wrappedAt(int limit) const;
    // Breaks every list again for limit: the rows stay as they were (but for
    // those rewrapNow does at once) until the last number is counted, then the
    // new rows replace them. With threads, and widths that are sums of
    // advances, that many worker threads count in the background; otherwise
    // rewrapSome counts a slice at a time on the caller's thread. A new run or
    // a reset ends a re-wrap.
    void beginRewrap(int limit, unsigned threads = 0);
    bool rewrapping() const { return rewrap_ != nullptr; }
    // Whether worker threads do the counting (rewrapSome only looks whether they are done).
    bool rewrappingInBackground() const;
    int rewrapLimit() const;
    // How many numbers the re-wrap has counted so far.
    std::uint64_t rewrapCounted() const;
    // Counts up to count more numbers, or in the background looks whether the
    // workers are done; true once the new rows have replaced the old.
    bool rewrapSome(std::uint64_t count);
    // The numbers first to end - 1 (those in view), with the rest of their
    // blocks, take their rows for the re-wrap's limit at once; the rows after
    // them move. False when they had them already.
    bool rewrapNow(std::uint64_t first, std::uint64_t end);
    // The index of the number a row belongs to, and a number's first row.
    std::uint64_t numberAt(std::uint64_t row) const;
    std::uint64_t firstRowOf(std::uint64_t number) const;
    // The bytes held for the rows: the block index with its spare room, and the limits.
    std::uint64_t storageBytes() const;

private:
    // The lists and row breaks of one block of numbers, made again on demand.
    struct Block {
        std::uint64_t index = UINT64_MAX;
        std::vector<std::uint64_t> divisors;             // the lists one after another
        std::vector<std::uint32_t> listStart;            // where each begins
        std::vector<std::uint32_t> breaks, breakStart;   // each list's breaks (DivisorRowBreaker::split)
        std::vector<std::uint64_t> rowStart;             // each number's first row within the block, and the end
    };
    struct RewrapWorkers;  // the background's threads and what they count
    struct Rewrap {
        int limit;
        DivisorLists lists;  // sieved; a test's own lists are made number by number
        std::vector<std::uint64_t> blockFirstRow;
        std::uint64_t done = 0, rows = 0;
        std::unique_ptr<RewrapWorkers> workers;
        ~Rewrap();
    };
    void countBlocks(RewrapWorkers& w) const;  // a worker's loop
    void setLimit(std::uint64_t first, std::uint64_t end, int limit);
    const Block& block(std::uint64_t b) const;
    void makeBlock(Block& blk, std::uint64_t b) const;
    int limitOf(std::uint64_t i) const;
    void forgetBlocks() const;

    std::uint64_t from_ = 0;
    std::uint64_t numbers_ = 0;
    std::vector<std::uint64_t> blockFirstRow_;           // first row of numbers 0, BlockNumbers, 2 BlockNumbers, ...
    std::vector<std::pair<std::uint64_t, int>> limits_;  // from which number on each limit held
    std::uint64_t totalRows_ = 0;
    std::uint64_t emptyRows_ = 0;
    bool blankFirst_ = false;
    std::string zeroText_;  // what the number 0 shows in place of a divisor list
    std::shared_ptr<const DivisorRowBreaker> breaker_;
    ListMaker lists_;
    bool ownLists_ = false;  // lists_ is not divisorsOf
    std::vector<std::uint32_t> breaks_;
    std::unique_ptr<Rewrap> rewrap_;

    // A view shows rows of one or two blocks at a time; an export reads in order.
    mutable Block blocks_[2];
    mutable int older_ = 0;
    mutable std::vector<std::uint64_t> scratch_;
    mutable std::vector<std::uint32_t> scratchBreaks_;
};

}  // namespace qv
