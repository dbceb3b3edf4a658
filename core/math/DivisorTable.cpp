/*
 * Lists the divisors of consecutive numbers and lays them out as table rows, long lists wrapped at
 * a pixel limit. DivisorLists makes the lists by sieving or by factorising, and DivisorRowBreaker
 * decides where a list breaks. DivisorTable keeps just the first row of each block of numbers and
 * the limits in force, and remakes lists when a cell is read. A run begins with start, then add or
 * addRows for each number in order. A new limit goes through beginRewrap and repeated rewrapSome
 * calls; the old index stays readable until the new one replaces it.
 */
#include "math/DivisorTable.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <thread>

#include "math/Factorize.h"
#include "math/Factorize64.h"
#include "math/Primes.h"

namespace qv {

namespace {
std::uint32_t isqrt(std::uint64_t x) {
    // Converting to double can round up: for 2^64 - 1 the root comes out as 2^32, whose square
    // overflows. The cap keeps r * r within 64 bits, and the two loops correct an estimate that is
    // off.
    auto r = std::min<std::uint64_t>(static_cast<std::uint64_t>(std::sqrt(static_cast<double>(x))), 0xFFFFFFFFu);
    while (r * r > x) --r;
    while (r < 0xFFFFFFFFu && (r + 1) * (r + 1) <= x) ++r;
    return static_cast<std::uint32_t>(r);
}
}  // namespace

// Records each divisor pair d * k = m with d <= k, in two passes over the same multiples: the
// first counts the pairs of each number, the second stores them. Only the second pass moves
// nextMultiple_ on, so both see the same start. Since d ascends, each number's small divisors are
// stored ascending and its large ones descending.
void DivisorLists::sieveSegment() {
    segEnd_ = std::min(segLow_ + SegmentNumbers, to_ + 1);
    const std::uint64_t size = segEnd_ - segLow_, lo = segLow_, end = segEnd_;
    // A d above this root has its square beyond the segment, so its nextMultiple_ needs no change
    // until a later segment reaches it.
    const std::uint32_t dmax = isqrt(end - 1);
    start_.assign(size + 1, 0);
    // Counting one place to the right lets the running sum turn counts into start positions in the
    // same array: counts 2, 3, 1 become 0, 2, 5, 6. The last entry is the total, and number i owns
    // the range from start_[i] to start_[i + 1].
    std::uint32_t* count = start_.data() + 1;
    for (std::uint32_t d = 1; d <= dmax; ++d)
        for (std::uint64_t m = nextMultiple_[d]; m < end; m += d) ++count[m - lo];
    for (std::uint64_t i = 0; i < size; ++i) start_[i + 1] += start_[i];
    small_.resize(start_[size]);
    large_.resize(start_[size]);
    fill_.assign(start_.begin(), start_.end() - 1);  // the fill position of each number
    std::uint32_t* fill = fill_.data();
    std::uint32_t* small = small_.data();
    std::uint32_t* large = large_.data();
    for (std::uint32_t d = 1; d <= dmax; ++d) {
        std::uint64_t m = nextMultiple_[d];
        auto k = static_cast<std::uint32_t>(m / d);
        for (; m < end; m += d, ++k) {
            const std::uint32_t at = fill[m - lo]++;
            small[at] = d;
            large[at] = k;
        }
        nextMultiple_[d] = m;
    }
}

namespace {

// The divisors of the number whose prime factors are f[0..count) (ascending,
// each repeated by its multiplicity), ascending.
template <class T> void divisorsFromFactors(const T* f, int count, std::vector<std::uint64_t>& out) {
    // Begins with the divisor 1 and, for each distinct prime, appends every divisor so far times
    // each power of it. For 12 = 2 * 2 * 3 the list grows from 1 to 1, 2, 4, then gains 3, 6, 12
    // and is sorted. With no factors, as for n = 1, it stays 1.
    out.assign(1, 1);
    for (int i = 0; i < count;) {
        const std::uint64_t p = f[i];
        int e = 0;
        for (; i < count && f[i] == p; ++i) ++e;
        // The size is fixed before appending, so that each power multiplies only the divisors
        // without this prime; otherwise products would be listed twice.
        const size_t size = out.size();
        std::uint64_t power = 1;
        for (int k = 0; k < e; ++k) {
            power *= p;  // a divisor of n: no overflow
            for (size_t j = 0; j < size; ++j) out.push_back(out[j] * power);
        }
    }
    std::sort(out.begin(), out.end());
}

// Numbers of a factor sieve's segment, and the sieving primes kept between
// segments up to this (above it they are made again for each segment).
constexpr std::uint32_t FactorNumbers = 1u << 16;
constexpr std::uint32_t KeptPrimesLimit = 1u << 24;

}  // namespace

// Replaces what out held. Zero gives an empty list, which the table shows as one row. The factor
// arrays cannot overflow: a number below 2^32 has at most 31 prime factors with repeats, one below
// 2^64 at most 63.
void divisorsOf(std::uint64_t n, std::vector<std::uint64_t>& out) {
    out.clear();
    if (n == 0) return;
    if (n <= UINT32_MAX) {
        std::uint32_t f[32];
        divisorsFromFactors(f, primeFactors(static_cast<std::uint32_t>(n), f), out);
        return;
    }
    std::uint64_t f[64];
    divisorsFromFactors(f, primeFactors64(n, f), out);
}

// Chooses the method for the whole range from..to, both ends included: a pair sieve if to fits 32
// bits, a prime sieve above that, or single factorising if the range is too short to repay a
// sieve. An empty range such as (1, 0) is allowed and lists nothing.
DivisorLists::DivisorLists(std::uint64_t from, std::uint64_t to) : n_(from), to_(to) {
    if (from > to) {
        dense_ = false;
        left_ = 0;  // nothing to list
        return;
    }
    left_ = to - from + 1;
    if (left_ == 0) left_ = UINT64_MAX;  // all of 0 .. 2^64 - 1: more than can be asked for
    const std::uint32_t root = isqrt(to);
    wide_ = to > UINT32_MAX;
    if (wide_) {
        // Factorising one number costs about as much as a few thousand visits
        // of sieving primes.
        dense_ = left_ >= root / 4096 + 1;
        segLow_ = segEnd_ = from;
        return;
    }
    // Sieving a segment visits every d up to the root; factorising a number
    // costs about as much as a few hundred of those visits.
    dense_ = left_ * 256 >= root;
    if (!dense_) return;
    nextMultiple_.resize(std::uint64_t{root} + 1);
    for (std::uint64_t d = 1; d <= root; ++d)
        nextMultiple_[d] = std::max(d * d, (from + d - 1) / d * d);
    segLow_ = segEnd_ = from;
}

// Finds which primes divide each number of the segment at segLow_. It gathers hits prime by prime,
// then regroups them by number with a counting sort. A prime is recorded once for a number however
// often it divides it; listFromFactors finds the multiplicity by division.
void DivisorLists::sieveFactors() {
    // left_ counts the numbers from segLow_ on, this one included.
    factorCount_ = std::min<std::uint64_t>(FactorNumbers, left_ + 1);
    const std::uint64_t lo = segLow_, count = factorCount_;
    // The root of the segment's last number, so that the primes suffice for every number before it
    // too.
    const std::uint32_t root = isqrt(lo + (count - 1));
    hitIndex_.clear();
    hits_.clear();
    auto visit = [&](std::uint64_t p) {
        // The offset of the first multiple of p at or after lo: for lo = 100 and p = 7 the
        // remainder is 2, so the visits begin at offset 5, the number 105.
        const std::uint64_t r = lo % p;
        for (std::uint64_t m = r ? p - r : 0; m < count; m += p) {
            hitIndex_.push_back(static_cast<std::uint32_t>(m));
            hits_.push_back(static_cast<std::uint32_t>(p));
        }
    };
    if (root <= KeptPrimesLimit) {
        if (keptPrimes_.empty() || keptPrimes_.back() < root) {
            // Made once up to the largest root of the range, or of this segment.
            keptPrimes_.clear();
            const std::uint32_t limit = std::min<std::uint64_t>(isqrt(to_), KeptPrimesLimit);
            PrimeSieve primes(2, std::max(limit, root));
            primes.setCancel(cancel_);
            while (primes.nextSegment())
                primes.forEachPrime([&](std::uint64_t p) { keptPrimes_.push_back(static_cast<std::uint32_t>(p)); });
        }
        for (std::uint32_t p : keptPrimes_) {
            if (p > root) break;
            visit(p);
        }
    } else {
        PrimeSieve primes(2, root);
        primes.setCancel(cancel_);
        while (!(cancel_ && cancel_->load(std::memory_order_relaxed)) && primes.nextSegment())
            primes.forEachPrime(visit);
    }
    // The hits by number, each number's primes ascending as they were visited.
    hitStart_.assign(count + 1, 0);
    for (std::uint32_t i : hitIndex_) ++hitStart_[i + 1];
    for (std::uint64_t i = 0; i < count; ++i) hitStart_[i + 1] += hitStart_[i];
    hitFill_.assign(hitStart_.begin(), hitStart_.end() - 1);
    std::vector<std::uint32_t> sorted(hits_.size());
    // Hits are placed in the order they were found, so the sort is stable and each number's primes
    // remain ascending.
    for (size_t k = 0; k < hits_.size(); ++k) sorted[hitFill_[hitIndex_[k]]++] = hits_[k];
    hits_.swap(sorted);
    segEnd_ = lo + count;  // wraps to 0 after 2^64 - 1, where the range ends
}

// Divides n by the primes recorded for offset i, each as often as it goes. For 4294967298 the hits
// 2 and 3 leave 715827883, which is above the root 65536 and is added as the last factor.
void DivisorLists::listFromFactors(std::uint64_t n, std::uint32_t i) {
    std::uint64_t f[64];
    int count = 0;
    std::uint64_t rest = n;
    for (std::uint32_t k = hitStart_[i]; k < hitStart_[i + 1]; ++k) {
        const std::uint64_t p = hits_[k];
        while (rest % p == 0) {
            rest /= p;
            f[count++] = p;
        }
    }
    // Every prime up to the square root is out: what is left is 1 or a prime.
    if (rest > 1) f[count++] = rest;
    divisorsFromFactors(f, count, out_);
}

// Returns the list of the next number in order. The span views out_, so the following call
// overwrites it. An empty span means either the number 0 or the end of the range, and the caller
// has to count its numbers to tell them apart.
std::span<const std::uint64_t> DivisorLists::next() {
    if (left_ == 0) return {};
    --left_;
    const std::uint64_t n = n_++;
    if (!dense_ || n == 0) {
        divisorsOf(n, out_);
        return out_;
    }
    if (wide_) {
        // Equality is needed here rather than >=, because segEnd_ wraps to 0 for a segment that
        // ends at 2^64 - 1. The count of 0 makes the first call sieve even when the range began
        // with 0, which never gets this far.
        if (n == segEnd_ || factorCount_ == 0) {
            segLow_ = n;
            sieveFactors();
        }
        listFromFactors(n, static_cast<std::uint32_t>(n - segLow_));
        return out_;
    }
    if (n >= segEnd_) {
        segLow_ = n;
        sieveSegment();
    }
    const std::uint64_t i = n - segLow_;
    const std::uint32_t b = start_[i], e = start_[i + 1];
    out_.clear();
    out_.insert(out_.end(), small_.begin() + b, small_.begin() + e);
    // The large divisors descend, so they are read backwards to go on ascending. For 12 the pairs
    // are 1-12, 2-6 and 3-4, giving 1, 2, 3, then 4, 6, 12. A square's root pairs with itself and
    // is taken once: 9 gives 1, 3, 9.
    for (std::uint32_t j = e; j-- > b;)
        if (large_[j] != small_[j]) out_.push_back(large_[j]);
    return out_;
}

// If the width source offers single advances, measures every group of up to four digits once, so
// that split can add table entries instead of measuring text. Without advances the tables stay
// empty and split measures whole strings.
DivisorRowBreaker::DivisorRowBreaker(std::shared_ptr<const ListWidth> width)
    : width_(std::move(width)), advances_(width_ ? width_->advances() : nullptr) {
    if (!advances_) return;
    separator_ = advances_->sum(", ");
    plain_.resize(10000);
    padded_.resize(10000);
    char text[8];
    for (int v = 0; v < 10000; ++v) {
        auto end = std::to_chars(text, text + sizeof text, v).ptr;
        plain_[static_cast<size_t>(v)] = static_cast<std::int32_t>(advances_->sum({text, static_cast<size_t>(end - text)}));
        // The same value with leading zeros, as it appears inside a longer number: 7 is measured
        // as 0007 here and as 7 in plain_.
        const char four[4] = {static_cast<char>('0' + v / 1000), static_cast<char>('0' + v / 100 % 10),
                              static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
        padded_[static_cast<size_t>(v)] = static_cast<std::int32_t>(advances_->sum({four, 4}));
    }
}

// Adds the widths of groups of four digits, only the leading group without zeros: 1234567 is
// plain_[123] plus padded_[4567]. It may be called only when advances_ is set, as the tables are
// empty otherwise.
std::int64_t DivisorRowBreaker::digitUnits(std::uint64_t d) const {
    if (d < 10000) return plain_[d];
    if (d < 100000000) return plain_[d / 10000] + padded_[d % 10000];
    std::int64_t units = 0;
    while (d >= 10000) {
        units += padded_[d % 10000];
        d /= 10000;
    }
    return units + plain_[d];
}

// Fills breaks with the index of each divisor that opens a new row and returns the number of rows,
// one more than the breaks. Without a width source everything stays in one row. A first divisor
// that is too wide gives a break at 0, and so an empty first row.
std::uint32_t DivisorRowBreaker::split(std::span<const std::uint64_t> divisors, int limit,
                                       std::vector<std::uint32_t>& breaks) const {
    breaks.clear();
    const size_t count = divisors.size();
    if (!width_) return 1;
    if (advances_) {
        std::int64_t cell = 0;
        for (size_t k = 0; k < count; ++k) {
            const std::int64_t digits = digitUnits(divisors[k]);
            // The cell already ends in a separator after its first divisor, and one more is
            // counted here. The text branch below measures the same string, so both must change
            // together or the rows would depend on the width source. With one unit a character and
            // limit 10, the list 1, 2, 3, 6 measures 3, 6, 9, 12 and breaks before 6.
            if (TextAdvances::pixels(cell + separator_ + digits) >= limit) {
                breaks.push_back(static_cast<std::uint32_t>(k));
                cell = 0;
            }
            cell += digits;
            if (k + 1 < count) cell += separator_;
        }
    } else {
        std::string cell, candidate;
        char text[24];
        for (size_t k = 0; k < count; ++k) {
            const std::string_view digits(text, static_cast<size_t>(std::to_chars(text, text + sizeof text, divisors[k]).ptr - text));
            candidate.assign(cell).append(", ").append(digits);
            if (width_->width(candidate) >= limit) {
                breaks.push_back(static_cast<std::uint32_t>(k));
                cell.clear();
            }
            cell.append(digits);
            if (k + 1 < count) cell.append(", ");
        }
    }
    return static_cast<std::uint32_t>(breaks.size() + 1);
}

// Capped for callers that count rows in an int; longRowCount gives the uncapped figure.
int DivisorTable::rowCount() const {
    return static_cast<int>(std::min<std::uint64_t>(std::max(totalRows_, emptyRows_), INT_MAX - 1));
}

std::int64_t DivisorTable::longRowCount() const {
    return static_cast<std::int64_t>(std::max(totalRows_, emptyRows_));
}

// Leaves no numbers, only blank rows. The blank count is set last because start clears it.
// breaker_ is null afterwards, so start has to run again before a non-empty list is added.
void DivisorTable::reset(int emptyRows) {
    start(0, {}, nullptr);
    breaker_.reset();
    emptyRows_ = static_cast<std::uint64_t>(std::max(emptyRows, 0));
}

// Has to follow every change of limits_ over numbers already added, since a cached block holds
// breaks made at the old limit. Swapping with a temporary gives the memory back, which clear would
// not.
void DivisorTable::forgetBlocks() const {
    for (Block& b : blocks_) b = Block{};
    std::vector<std::uint64_t>().swap(scratch_);
    std::vector<std::uint32_t>().swap(scratchBreaks_);
}

void DivisorTable::start(std::uint64_t from, std::string zeroText, std::shared_ptr<const ListWidth> width,
                         std::uint64_t expectedNumbers, ListMaker lists) {
    // A re-wrap's workers are stopped before anything they read changes.
    rewrap_.reset();
    // The old index is given back whole, not kept as spare room.
    std::vector<std::uint64_t>().swap(blockFirstRow_);
    limits_.clear();
    limits_.shrink_to_fit();
    forgetBlocks();
    numbers_ = totalRows_ = emptyRows_ = 0;
    blankFirst_ = false;
    from_ = from;
    zeroText_ = std::move(zeroText);
    breaker_ = std::make_shared<const DivisorRowBreaker>(std::move(width));
    // Read before the move on the next line, which may empty lists. It tells later passes that the
    // lists come from the caller's maker, so DivisorLists must not stand in for it.
    ownLists_ = static_cast<bool>(lists);
    lists_ = lists ? std::move(lists) : ListMaker(divisorsOf);
    // Room for the whole run up front: untouched, it costs no memory.
    blockFirstRow_.reserve(std::min<std::uint64_t>(expectedNumbers, std::uint64_t{1} << 32) / BlockNumbers + 1);
}

// Takes the list of the number from_ + numbers_, so calls must come in order without gaps. An
// empty list still takes one row.
void DivisorTable::add(std::span<const std::uint64_t> divisors, int limit) {
    addRows(divisors.empty() ? 1 : breaker_->split(divisors, limit, breaks_), limit);
}

// Appends one number whose row count is known. The block's first row is stored before totalRows_
// grows. limits_ gains an entry only when the limit differs from the last one, so it stays sorted,
// starts at index 0 and has no equal neighbours.
void DivisorTable::addRows(std::uint32_t rows, int limit) {
    const std::uint64_t i = numbers_;
    if (i % BlockNumbers == 0) blockFirstRow_.push_back(totalRows_);
    if (limits_.empty() || limits_.back().second != limit) limits_.emplace_back(i, limit);
    const std::uint64_t b = i / BlockNumbers;
    for (Block& blk : blocks_)
        if (blk.index == b) blk.index = UINT64_MAX;  // the block grows
    totalRows_ += rows;
    ++numbers_;
}

// An empty table counts as wrapped at any limit, so beginRewrap can rely on at least one number
// once this is false.
bool DivisorTable::wrappedAt(int limit) const {
    return numbers_ == 0 || (limits_.size() == 1 && limits_.front().second == limit);
}

int DivisorTable::rewrapLimit() const { return rewrap_ ? rewrap_->limit : 0; }

// Each worker takes the next chunk of blocks until none is left, sieving its
// numbers' lists and writing each block's row count at the new limit.
struct DivisorTable::RewrapWorkers {
    // Up to 4096 blocks (524288 numbers, some tens of milliseconds of work):
    // few enough chunks that setting up each one's sieve costs little, and
    // at least sixteen a thread, so that they are shared out evenly.
    static constexpr std::uint64_t MaxChunkBlocks = 4096;
    std::uint64_t chunkBlocks = MaxChunkBlocks;
    int limit = 0;
    std::uint64_t blocks = 0;
    // One entry for each block. Chunks are whole blocks and do not overlap, so two workers never
    // write the same entry and no lock is needed.
    std::vector<std::uint32_t> blockRows;
    std::atomic<std::uint64_t> nextChunk{0}, counted{0};
    std::atomic<bool> cancel{false};
    std::vector<std::thread> threads;
    // Stops and joins the threads before the members they use are destroyed. They look at cancel
    // only between chunks, so this can wait for the chunk each one is working on.
    ~RewrapWorkers() {
        cancel = true;
        for (std::thread& t : threads) t.join();
    }
};

// Defined here because destroying the owned RewrapWorkers needs its complete type.
DivisorTable::Rewrap::~Rewrap() = default;

// Runs on several threads at once and reads from_, numbers_, breaker_ and lists_ without a lock,
// so none of these may change until the threads are joined. It keeps its own scratch vectors, as
// the table's are shared, and a caller's list maker must bear calls from several threads.
void DivisorTable::countBlocks(RewrapWorkers& w) const {
    std::vector<std::uint64_t> scratch;
    std::vector<std::uint32_t> breaks;
    const int limit = w.limit;
    for (;;) {
        // Each fetch hands out a different chunk: with 16 blocks a chunk, the third one taken
        // starts at block 32.
        const std::uint64_t b0 = w.nextChunk.fetch_add(1) * w.chunkBlocks;
        if (b0 >= w.blocks || w.cancel) return;
        const std::uint64_t b1 = std::min(w.blocks, b0 + w.chunkBlocks);
        const std::uint64_t first = b0 * BlockNumbers, end = std::min(numbers_, b1 * BlockNumbers);
        std::optional<DivisorLists> lists;
        if (!ownLists_) lists.emplace(from_ + first, from_ + end - 1);
        std::uint32_t rows = 0;
        for (std::uint64_t i = first; i < end; ++i) {
            std::span<const std::uint64_t> list;
            if (lists) {
                list = lists->next();
            } else if (from_ + i != 0) {
                lists_(from_ + i, scratch);
                list = scratch;
            }
            rows += list.empty() ? 1 : breaker_->split(list, limit, breaks);
            // Each chunk begins on a block boundary, and only the table's last block can be short;
            // the second test closes that one.
            if ((i + 1) % BlockNumbers == 0 || i + 1 == end) {
                w.blockRows[i / BlockNumbers] = rows;
                rows = 0;
            }
        }
        // Added only after the chunk's rows are written, so a total of numbers_ tells rewrapSome
        // that every block has its count.
        w.counted.fetch_add(end - first);
    }
}

// Drops any re-wrap under way and prepares a new one, leaving the current index in use. If there
// is nothing to do, rewrap_ stays empty and rewrapSome reports completion at once. Threads are
// used only if the breaker can measure on its own; otherwise rewrapSome does the counting in the
// caller's steps.
void DivisorTable::beginRewrap(int limit, unsigned threads) {
    rewrap_.reset();
    if (wrappedAt(limit) || !breaker_) return;
    const std::uint64_t last = from_ + numbers_ - 1;
    const bool background = threads > 0 && breaker_->measuresAlone();
    rewrap_.reset(new Rewrap{limit,
                             ownLists_ || background ? DivisorLists(1, 0) : DivisorLists(from_, last),
                             {}, 0, 0, nullptr});
    if (!background) {
        rewrap_->blockFirstRow.reserve(blockFirstRow_.size());
        return;
    }
    auto w = std::make_unique<RewrapWorkers>();
    w->limit = limit;
    w->blocks = blockFirstRow_.size();
    w->blockRows.assign(w->blocks, 0);
    rewrap_->workers = std::move(w);
    RewrapWorkers& workers = *rewrap_->workers;
    // With 8 threads, 100000 blocks give chunks of 781. With 20 blocks the minimum of 16 applies,
    // which makes two chunks, so only two threads are started.
    workers.chunkBlocks = std::clamp<std::uint64_t>(workers.blocks / (std::uint64_t{threads} * 16), 16,
                                                    RewrapWorkers::MaxChunkBlocks);
    const auto chunks = static_cast<unsigned>(
        std::min<std::uint64_t>(threads, (workers.blocks + workers.chunkBlocks - 1) / workers.chunkBlocks));
    // The threads start last, when every field they read is set. They hold this and the workers'
    // address, so the table must stay in place while they run.
    for (unsigned t = 0; t < std::max(chunks, 1u); ++t) workers.threads.emplace_back([this, &workers] { countBlocks(workers); });
}

bool DivisorTable::rewrappingInBackground() const { return rewrap_ && rewrap_->workers; }

std::uint64_t DivisorTable::rewrapCounted() const {
    if (!rewrap_) return numbers_;
    return rewrap_->workers ? rewrap_->workers->counted.load() : rewrap_->done;
}

// Returns true once the table stands at the new limit, or if no re-wrap is pending. In the
// background case count is ignored and the call only checks for completion; otherwise it handles
// up to count numbers and resumes at done next time.
bool DivisorTable::rewrapSome(std::uint64_t count) {
    if (!rewrap_) return true;
    Rewrap& w = *rewrap_;
    if (w.workers) {
        RewrapWorkers& bg = *w.workers;
        if (bg.counted.load() < numbers_) return false;
        for (std::thread& t : bg.threads) t.join();
        bg.threads.clear();
        // The counts become first rows in place: no second index is ever held.
        std::uint64_t rows = 0;
        // Block counts 130, 200, 150 become the first rows 0, 130, 330, with 480 rows in all.
        for (std::uint64_t b = 0; b < bg.blocks; ++b) {
            blockFirstRow_[b] = rows;
            rows += bg.blockRows[b];
        }
        totalRows_ = rows;
        limits_.assign(1, {0, w.limit});
        forgetBlocks();
        rewrap_.reset();
        return true;
    }
    for (std::uint64_t k = 0; k < count && w.done < numbers_; ++k, ++w.done) {
        if (w.done % BlockNumbers == 0) w.blockFirstRow.push_back(w.rows);
        std::span<const std::uint64_t> list;
        if (!ownLists_) {
            // Called exactly once for each number, 0 included, to keep the lists in step with
            // done.
            list = w.lists.next();
        } else if (from_ + w.done != 0) {
            lists_(from_ + w.done, scratch_);
            list = scratch_;
        }
        w.rows += list.empty() ? 1 : breaker_->split(list, w.limit, breaks_);
    }
    if (w.done < numbers_) return false;
    blockFirstRow_.swap(w.blockFirstRow);
    totalRows_ = w.rows;
    limits_.assign(1, {0, w.limit});
    forgetBlocks();
    rewrap_.reset();
    return true;
}

// Gives the numbers first..end - 1 one limit and leaves the others as they were. With 1000 numbers
// at limit 100, setting 256..384 to 80 yields the entries (0, 100), (256, 80), (384, 100).
void DivisorTable::setLimit(std::uint64_t first, std::uint64_t end, int limit) {
    // Looked up before limits_ is rebuilt: the entry that covers end may begin before first or
    // inside the range, and would otherwise be lost.
    const int after = end < numbers_ ? limitOf(end) : limit;
    std::vector<std::pair<std::uint64_t, int>> out;
    for (const auto& e : limits_)
        if (e.first < first) out.push_back(e);
    out.emplace_back(first, limit);
    if (end < numbers_) out.emplace_back(end, after);
    for (const auto& e : limits_)
        if (e.first > end) out.push_back(e);
    // Neighbours of one limit are one entry.
    limits_.clear();
    for (const auto& e : out)
        if (limits_.empty() || limits_.back().second != e.second) limits_.push_back(e);
}

// Brings the blocks that hold these numbers to the pending limit ahead of the main pass, and
// returns whether anything changed. Whole blocks are redone because the index keeps only their
// first rows. The pass still counts them itself and replaces the index when it ends.
bool DivisorTable::rewrapNow(std::uint64_t first, std::uint64_t end) {
    if (!rewrap_ || numbers_ == 0) return false;
    const int limit = rewrap_->limit;
    end = std::min(end, numbers_);
    if (first >= end) return false;
    const std::uint64_t b0 = first / BlockNumbers, b1 = (end - 1) / BlockNumbers + 1;
    const std::uint64_t n0 = b0 * BlockNumbers, n1 = std::min(numbers_, b1 * BlockNumbers);
    // Already at the limit: every number of the blocks falls in one entry of it.
    const auto entry = std::upper_bound(limits_.begin(), limits_.end(), n0,
                                        [](std::uint64_t v, const std::pair<std::uint64_t, int>& e) { return v < e.first; }) - 1;
    if (entry->second == limit && (entry + 1 == limits_.end() || (entry + 1)->first >= n1)) return false;

    std::vector<std::int64_t> delta;
    for (std::uint64_t b = b0; b < b1; ++b) {
        const std::uint64_t oldRows = (b + 1 < blockFirstRow_.size() ? blockFirstRow_[b + 1] : totalRows_) - blockFirstRow_[b];
        std::uint64_t rows = 0;
        for (std::uint64_t i = b * BlockNumbers; i < std::min(numbers_, (b + 1) * BlockNumbers); ++i) {
            const std::uint64_t n = from_ + i;
            if (n == 0) {
                ++rows;
                continue;
            }
            lists_(static_cast<std::uint32_t>(n), scratch_);
            rows += scratch_.empty() ? 1 : breaker_->split(scratch_, limit, scratchBreaks_);
        }
        delta.push_back(static_cast<std::int64_t>(rows) - static_cast<std::int64_t>(oldRows));
    }
    // Every later block starts that many rows further on.
    std::int64_t shift = 0;
    // With b0 = 2 and changes of +3 and -1, block 3 moves by 3 and block 4 and later ones by 2. A
    // negative shift works through unsigned wrap-around.
    for (std::uint64_t b = b0 + 1; b < blockFirstRow_.size(); ++b) {
        if (b - 1 < b1) shift += delta[b - 1 - b0];
        blockFirstRow_[b] += static_cast<std::uint64_t>(shift);
    }
    // Summed separately, because the loop above never reaches the change of the index's last
    // block, whose end is totalRows_ itself.
    std::int64_t total = 0;
    for (std::int64_t d : delta) total += d;
    totalRows_ += static_cast<std::uint64_t>(total);
    setLimit(n0, n1, limit);
    forgetBlocks();
    return true;
}

// Returns an index counted from from_, not the number itself. Rows past the end give the last
// index, and an empty table gives 0.
std::uint64_t DivisorTable::numberAt(std::uint64_t row) const {
    if (numbers_ == 0) return 0;
    if (row >= totalRows_) return numbers_ - 1;
    const auto entry = std::upper_bound(blockFirstRow_.begin(), blockFirstRow_.end(), row) - 1;
    const auto b = static_cast<std::uint64_t>(entry - blockFirstRow_.begin());
    const Block& blk = block(b);
    // The block is measured again when it is made and may have fewer rows than the index allotted;
    // the row is then held to the block's last one.
    const std::uint64_t within = std::min(row - *entry, blk.rowStart.back() - 1);
    // The last start not above the row: with starts 0, 1, 3, 4, row 2 belongs to number 1 of the
    // block.
    const auto j = std::upper_bound(blk.rowStart.begin(), blk.rowStart.end(), within) - blk.rowStart.begin() - 1;
    return b * BlockNumbers + static_cast<std::uint64_t>(j);
}

// The argument is an index too. One at or past the end gives the row after the last.
std::uint64_t DivisorTable::firstRowOf(std::uint64_t number) const {
    if (number >= numbers_) return totalRows_;
    const std::uint64_t b = number / BlockNumbers;
    return blockFirstRow_[b] + block(b).rowStart[number % BlockNumbers];
}

// Counts reserved capacity, not entries in use, and leaves out the two cached blocks and the
// scratch vectors.
std::uint64_t DivisorTable::storageBytes() const {
    return blockFirstRow_.capacity() * sizeof(std::uint64_t) + limits_.capacity() * sizeof(limits_[0]);
}

// Relies on the entry at index 0: without one, stepping back from the search result would leave
// the vector.
int DivisorTable::limitOf(std::uint64_t i) const {
    auto it = std::upper_bound(limits_.begin(), limits_.end(), i,
                               [](std::uint64_t v, const std::pair<std::uint64_t, int>& e) { return v < e.first; });
    return std::prev(it)->second;
}

// Lists and wraps the numbers of block b. The three start arrays have one entry more than there
// are numbers, so number j always ends where j + 1 begins. Breaks are kept relative to the
// number's own list, not to blk.divisors.
void DivisorTable::makeBlock(Block& blk, std::uint64_t b) const {
    const std::uint64_t first = b * BlockNumbers;
    const std::uint64_t count = std::min<std::uint64_t>(BlockNumbers, numbers_ - first);
    blk.index = b;
    blk.divisors.clear();
    blk.breaks.clear();
    blk.listStart.assign(1, 0);
    blk.breakStart.assign(1, 0);
    blk.rowStart.assign(1, 0);
    for (std::uint64_t j = 0; j < count; ++j) {
        const std::uint64_t n = from_ + first + j;
        std::uint64_t rows = 1;
        if (n != 0) {
            lists_(n, scratch_);
            blk.divisors.insert(blk.divisors.end(), scratch_.begin(), scratch_.end());
            if (!scratch_.empty()) {
                // The limit is looked up for each number, as addRows can change it in the middle
                // of a block.
                rows = breaker_->split(scratch_, limitOf(first + j), scratchBreaks_);
                blk.breaks.insert(blk.breaks.end(), scratchBreaks_.begin(), scratchBreaks_.end());
            }
        }
        blk.listStart.push_back(static_cast<std::uint32_t>(blk.divisors.size()));
        blk.breakStart.push_back(static_cast<std::uint32_t>(blk.breaks.size()));
        blk.rowStart.push_back(blk.rowStart.back() + rows);
    }
}

// Keeps two blocks, so that reading across a boundary does not remake them at every step. A miss
// overwrites a slot, so a returned reference should not be held across calls for other blocks.
// Although const, this changes the cache and scratch vectors, so two threads must not read cells
// at once.
const DivisorTable::Block& DivisorTable::block(std::uint64_t b) const {
    for (const Block& blk : blocks_)
        if (blk.index == b) return blk;
    Block& blk = blocks_[older_];
    older_ = 1 - older_;
    makeBlock(blk, b);
    return blk;
}

// Column 0 shows the number on its first row, column 1 a stretch of the list, column 2 the divisor
// count on the last row. Rows outside the table and the blank first row give empty text.
std::string DivisorTable::longCell(int col, std::int64_t row) const {
    if (col < 0 || col > 2 || row < 0) return {};
    const auto r = static_cast<std::uint64_t>(row);
    if ((r == 0 && blankFirst_) || r >= totalRows_) return {};
    const auto entry = std::upper_bound(blockFirstRow_.begin(), blockFirstRow_.end(), r) - 1;
    const auto b = static_cast<std::uint64_t>(entry - blockFirstRow_.begin());
    const Block& blk = block(b);
    const std::uint64_t within = r - *entry;
    if (within >= blk.rowStart.back()) return {};  // the measurement changed since the run
    const auto j = static_cast<size_t>(std::upper_bound(blk.rowStart.begin(), blk.rowStart.end(), within) -
                                       blk.rowStart.begin() - 1);
    const std::uint64_t k = within - blk.rowStart[j];  // row within the number
    const std::uint64_t rows = blk.rowStart[j + 1] - blk.rowStart[j];
    const std::uint64_t n = from_ + b * BlockNumbers + j;

    if (col == 0) return k == 0 ? std::to_string(n) : std::string();
    if (n == 0) return col == 1 ? zeroText_ : std::string();
    const std::uint32_t listBegin = blk.listStart[j], listEnd = blk.listStart[j + 1];
    if (col == 2) return k + 1 == rows ? std::to_string(listEnd - listBegin) : std::string();
    const std::uint32_t* breaks = blk.breaks.data() + blk.breakStart[j];
    // For 12 with a single break at 4, row 0 takes divisors 0..3, the text 1, 2, 3, 4 and a
    // separator, and row 1 takes 6, 12 to the end of the list.
    const std::uint32_t begin = listBegin + (k == 0 ? 0 : breaks[k - 1]);
    const std::uint32_t end = k + 1 < rows ? listBegin + breaks[k] : listEnd;
    std::string s;
    char text[24];
    for (std::uint32_t d = begin; d < end; ++d) {
        if (d > begin) s += ", ";
        s.append(text, std::to_chars(text, text + sizeof text, blk.divisors[d]).ptr);
    }
    // The list goes on in the next row; a row that broke before its first divisor stays empty.
    if (k + 1 < rows && begin < end) s += ", ";
    return s;
}

// Copies numbers rather than displayed rows: each one touched by first..last gives a single line
// with its whole list, tabs between columns c0..c1. The row range is clamped to the table, and an
// empty range gives empty text.
std::string DivisorTable::copyText(std::int64_t first, std::int64_t last, int c0, int c1) const {
    std::string out;
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, static_cast<std::int64_t>(totalRows_) - 1);
    if (first > last || c0 > c1) return out;
    auto r = static_cast<std::uint64_t>(first);
    if (r == 0 && blankFirst_) {
        out.append(static_cast<size_t>(c1 - c0), '\t');
        out += '\n';
        ++r;
    }
    if (r > static_cast<std::uint64_t>(last)) return out;
    const std::uint64_t i0 = numberAt(r), i1 = numberAt(static_cast<std::uint64_t>(last));
    char text[16];
    for (std::uint64_t i = i0; i <= i1; ++i) {
        const std::uint64_t n = from_ + i;
        // Fetched anew for each number, since moving to the next block may replace a cached one;
        // within a block this is only a lookup.
        const Block& blk = block(i / BlockNumbers);
        const size_t j = i % BlockNumbers;
        for (int c = c0; c <= c1; ++c) {
            if (c > c0) out += '\t';
            if (c == 0) {
                out += std::to_string(n);
            } else if (n == 0) {
                if (c == 1) out += zeroText_;
            } else if (c == 1) {
                for (std::uint32_t d = blk.listStart[j]; d < blk.listStart[j + 1]; ++d) {
                    if (d > blk.listStart[j]) out += ", ";
                    out.append(text, std::to_chars(text, text + sizeof text, blk.divisors[d]).ptr);
                }
            } else if (c == 2) {
                out += std::to_string(blk.listStart[j + 1] - blk.listStart[j]);
            }
        }
        out += '\n';
    }
    return out;
}

}  // namespace qv
