#include "math/Primes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>

#include "math/Factorize.h"
#include "math/Factorize64.h"

namespace qv {

namespace {

constexpr std::uint8_t NoBit = 0xFF;

constexpr std::array<std::uint8_t, 30> makeBitOfResidue() {
    std::array<std::uint8_t, 30> out{};
    for (auto& b : out) b = NoBit;
    for (std::uint8_t k = 0; k < 8; ++k) out[WheelResidues[k]] = k;
    return out;
}
constexpr std::array<std::uint8_t, 30> BitOfResidue = makeBitOfResidue();

// The bits of a wheel byte for the residues up to r.
constexpr std::array<std::uint8_t, 30> makeMaskThrough() {
    std::array<std::uint8_t, 30> out{};
    for (int r = 0; r < 30; ++r)
        for (int k = 0; k < 8; ++k)
            if (WheelResidues[k] <= r) out[static_cast<size_t>(r)] |= static_cast<std::uint8_t>(1u << k);
    return out;
}
constexpr std::array<std::uint8_t, 30> MaskThrough = makeMaskThrough();

// For a prime of residue R[b] and a multiplier 30 c + R[j]: the product lies in
// byte c p + (p div 30) R[j] + CarryOf[b][j], at the bit StrikeBit[b][j].
struct StrikeTables {
    std::uint8_t carry[8][8];
    std::uint8_t bit[8][8];
};
constexpr StrikeTables makeStrikeTables() {
    StrikeTables t{};
    for (int b = 0; b < 8; ++b)
        for (int j = 0; j < 8; ++j) {
            const int product = WheelResidues[b] * WheelResidues[j];
            t.carry[b][j] = static_cast<std::uint8_t>(product / 30);
            t.bit[b][j] = static_cast<std::uint8_t>(1u << BitOfResidue[static_cast<size_t>(product % 30)]);
        }
    return t;
}
constexpr StrikeTables Strike = makeStrikeTables();

// Whether n has a factor other than 1 and itself, for the few numbers that need asking.
constexpr bool hasProperFactor(std::uint32_t n) {
    for (std::uint32_t d = 2; d * d <= n; ++d)
        if (n % d == 0) return true;
    return false;
}

// The pre-sieve: the wheel bytes with the multiples of a group of small primes
// cleared repeat every product-of-the-group bytes, so a block begins as the
// AND of the groups' patterns, which is cheaper than striking these primes,
// whose multiples are dense. Sixteen patterns, read four at a time.
constexpr std::uint32_t PresieveGroups[16][4] = {
    {7, 11, 13, 17}, {19, 23, 29, 0}, {31, 37, 41, 0}, {43, 47, 0, 0},
    {53, 59, 0, 0},   {61, 67, 0, 0},  {71, 73, 0, 0},  {79, 83, 0, 0},
    {89, 97, 0, 0},   {101, 103, 0, 0}, {107, 109, 0, 0}, {113, 127, 0, 0},
    {131, 137, 0, 0}, {139, 149, 0, 0}, {151, 157, 0, 0}, {163, 167, 0, 0},
};
constexpr std::uint32_t LastPresieved = 167;
// A pattern is stored with this many of its first bytes again after its end,
// so that a run of up to that many bytes is read from any place in one piece.
constexpr std::uint32_t PatternRun = 4096;

// The true wheel bytes of the first numbers, where the patterns also clear the
// pre-sieved primes themselves.
constexpr std::uint32_t ExactBytes = LastPresieved / 30 + 1;
constexpr std::array<std::uint8_t, ExactBytes> makeExactBytes() {
    std::array<std::uint8_t, ExactBytes> out{};
    for (std::uint32_t i = 0; i < ExactBytes; ++i)
        for (int k = 0; k < 8; ++k) {
            const std::uint32_t n = 30 * i + WheelResidues[k];
            if (n > 1 && !hasProperFactor(n)) out[i] |= static_cast<std::uint8_t>(1u << k);
        }
    return out;
}
constexpr std::array<std::uint8_t, ExactBytes> FirstBytes = makeExactBytes();

struct Pattern {
    std::uint32_t length;
    std::vector<std::uint8_t> bytes;  // length + PatternRun
};

const std::vector<Pattern>& presievePatterns() {
    static const std::vector<Pattern> patterns = [] {
        std::vector<Pattern> out;
        for (const auto& group : PresieveGroups) {
            std::uint32_t length = 1;
            for (std::uint32_t p : group)
                if (p) length *= p;
            std::vector<std::uint8_t> bytes(length + PatternRun, 0xFF);
            for (std::uint32_t p : group) {
                if (!p) continue;
                // p (30 c + R[k]) lies in byte p c + p R[k] / 30; the pattern's
                // length is a multiple of p, so it repeats with it.
                const int b = BitOfResidue[p % 30];
                for (int k = 0; k < 8; ++k) {
                    const auto keep = static_cast<std::uint8_t>(~Strike.bit[b][k]);
                    for (std::uint32_t i = p * WheelResidues[k] / 30; i < length + PatternRun; i += p) bytes[i] &= keep;
                }
            }
            out.push_back(Pattern{length, std::move(bytes)});
        }
        return out;
    }();
    return patterns;
}

// The primes above the pre-sieve and below 65536: enough to sieve any 32-bit range.
const std::vector<std::uint32_t>& sievingPrimes() {
    static const std::vector<std::uint32_t> primes = [] {
        std::vector<std::uint32_t> out;
        std::vector<bool> composite(65536, false);
        for (std::uint32_t i = 2; i < 65536; ++i) {
            if (composite[i]) continue;
            if (i > LastPresieved) out.push_back(i);
            for (std::uint32_t j = i * i; j < 65536; j += i) composite[j] = true;
        }
        return out;
    }();
    return primes;
}

std::uint32_t isqrt(std::uint64_t x) {
    auto r = std::min<std::uint64_t>(static_cast<std::uint64_t>(std::sqrt(static_cast<double>(x))), 0xFFFFFFFFu);
    while (r * r > x) --r;
    while (r < 0xFFFFFFFFu && (r + 1) * (r + 1) <= x) ++r;
    return static_cast<std::uint32_t>(r);
}

// The first number of wheel byte b, or the largest 64-bit number when that is
// past it (the byte after the last one near 2^64).
constexpr std::uint64_t numberOfByte(std::uint64_t b) {
    return b > UINT64_MAX / 30 ? UINT64_MAX : 30 * b;
}

// Counting is most of what a count of primes does: the processor's own
// instruction where it has one.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_ADDRESS__)
__attribute__((target_clones("popcnt", "default")))
#endif
int popcount8(const std::uint8_t* p, std::uint64_t n) {
    int c = 0;
    std::uint64_t j = 0;
    for (; j + 8 <= n; j += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + j, 8);
        c += std::popcount(w);
    }
    for (; j < n; ++j) c += std::popcount(static_cast<unsigned>(p[j]));
    return c;
}

}  // namespace

bool IsPrimeNumber(std::int32_t x) { return x > 1 && isPrime32(static_cast<std::uint32_t>(x)); }

namespace {

// The primes below this strike one block at a time, while it is in the
// first-level cache; the larger ones, with few multiples a block, strike the
// whole segment at once, which spares them most of their visits.
constexpr std::uint32_t SmallPrimeLimit = 4000;

// The AND of four runs of n pattern bytes, stored or ANDed into out.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_ADDRESS__)
__attribute__((target_clones("avx2", "default")))
#endif
void andRuns(std::uint8_t* __restrict out, const std::uint8_t* __restrict a, const std::uint8_t* __restrict b,
             const std::uint8_t* __restrict c, const std::uint8_t* __restrict d, std::uint32_t n, bool store) {
    if (store)
        for (std::uint32_t i = 0; i < n; ++i) out[i] = a[i] & b[i] & c[i] & d[i];
    else
        for (std::uint32_t i = 0; i < n; ++i) out[i] &= a[i] & b[i] & c[i] & d[i];
}

// The block of wheel bytes first, first + 1, ... first + count - 1 as the
// patterns leave it.
void presieve(std::uint8_t* block, std::uint64_t first, std::uint32_t count) {
    const std::vector<Pattern>& patterns = presievePatterns();
    for (std::uint32_t done = 0; done < count; done += PatternRun) {
        const std::uint32_t n = std::min(PatternRun, count - done);
        const std::uint8_t* run[std::size(PresieveGroups)];
        for (std::size_t g = 0; g < std::size(PresieveGroups); ++g)
            run[g] = patterns[g].bytes.data() + (first + done) % patterns[g].length;
        static_assert(std::size(PresieveGroups) % 4 == 0);
        for (std::size_t g = 0; g < std::size(PresieveGroups); g += 4)
            andRuns(block + done, run[g], run[g + 1], run[g + 2], run[g + 3], n, g == 0);
    }
    for (std::uint64_t i = first; i < ExactBytes && i < first + count; ++i) block[i - first] = FirstBytes[i];
}

template <int B, int K> constexpr std::uint8_t Keep = static_cast<std::uint8_t>(~Strike.bit[B][K]);

// The primes 30 a + R[B] of [s, e) strike the block of wheel bytes first,
// first + 1, ... first + count - 1: with the residue fixed, the bits are
// constants and the eight byte offsets of a turn stay in registers. A prime
// whose square lies past the block ends the run, as do the larger ones after it.
template <int B>
void strikeGroup(std::uint8_t* seg, std::uint64_t first, std::uint32_t count, auto* s, auto* e) {
    constexpr std::uint32_t r = WheelResidues[B];
    const std::uint64_t limit = numberOfByte(first + count);
    const std::int64_t len = count;
    for (; s != e; ++s) {
        const std::uint32_t a = s->a;
        const std::uint32_t p = 30 * a + r;
        if (std::uint64_t{p} * p >= limit) break;
        const std::int64_t o0 = a, o1 = 7 * a + Strike.carry[B][1], o2 = 11 * a + Strike.carry[B][2],
                           o3 = 13 * a + Strike.carry[B][3], o4 = 17 * a + Strike.carry[B][4],
                           o5 = 19 * a + Strike.carry[B][5], o6 = 23 * a + Strike.carry[B][6],
                           o7 = 29 * a + Strike.carry[B][7];
        std::int64_t rel = static_cast<std::int64_t>(s->turn) - static_cast<std::int64_t>(first);
#define QV_HIT(k)                                    \
    do {                                             \
        const std::int64_t i = rel + o##k;           \
        if (i >= len) {                              \
            s->step = k;                             \
            goto saved;                              \
        }                                            \
        seg[i] &= Keep<B, k>;                        \
    } while (0)
        // The rest of a turn begun in an earlier block.
        switch (s->step) {
            case 0: break;
            case 1: QV_HIT(1); [[fallthrough]];
            case 2: QV_HIT(2); [[fallthrough]];
            case 3: QV_HIT(3); [[fallthrough]];
            case 4: QV_HIT(4); [[fallthrough]];
            case 5: QV_HIT(5); [[fallthrough]];
            case 6: QV_HIT(6); [[fallthrough]];
            default: QV_HIT(7); rel += p;
        }
        // Whole turns.
        for (; rel + o7 < len; rel += p) {
            std::uint8_t* t = seg + rel;
            t[o0] &= Keep<B, 0>;
            t[o1] &= Keep<B, 1>;
            t[o2] &= Keep<B, 2>;
            t[o3] &= Keep<B, 3>;
            t[o4] &= Keep<B, 4>;
            t[o5] &= Keep<B, 5>;
            t[o6] &= Keep<B, 6>;
            t[o7] &= Keep<B, 7>;
        }
        // The start of one that does not fit: it ends before its eighth.
        QV_HIT(0);
        QV_HIT(1);
        QV_HIT(2);
        QV_HIT(3);
        QV_HIT(4);
        QV_HIT(5);
        QV_HIT(6);
        s->step = 7;
#undef QV_HIT
    saved:
        s->turn = static_cast<std::uint64_t>(static_cast<std::int64_t>(first) + rel);
    }
}

}  // namespace

PrimeSieve::PrimeSieve(std::uint64_t from, std::uint64_t to, std::uint32_t windowBytes, bool sieveAlways)
    : from_(from), to_(to) {
    segByte_ = from_ / 30;
    lastByte_ = to_ / 30;
    if (from_ > to_) {
        started_ = true;  // an empty range
        segByte_ = lastByte_ + 1;
        return;
    }
    root_ = isqrt(to_);
    if (root_ > MediumLimit && !sieveAlways && to_ - from_ < root_ / 1024) {
        tested_ = true;
        window_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(SegmentBytes, lastByte_ - segByte_ + 1)));
        windowByte_ = segByte_;
        return;
    }
    const std::uint64_t start = 30 * segByte_;
    std::vector<Striker> group[16];
    auto keep = [&](std::uint64_t p) {
        // The first multiple p q at or above the segment's start with q >= p
        // and q prime to 30, as a turn and a step of it.
        std::uint64_t q = std::max<std::uint64_t>(p, start / p + (start % p != 0));
        const std::uint64_t c = q / 30;
        std::uint8_t j = 0;
        while (WheelResidues[j] < q % 30) ++j;
        group[(p < SmallPrimeLimit ? 0 : 8) + BitOfResidue[p % 30]].push_back(
            Striker{c * p, static_cast<std::uint32_t>(p / 30), j});
    };
    for (std::uint32_t p : sievingPrimes()) {
        if (p > root_) break;
        keep(p);
    }
    if (root_ >= 65536) {
        PrimeSieve more(65536, std::min(root_, MediumLimit));
        while (more.nextSegment()) more.forEachPrime(keep);
    }
    for (int g = 0; g < 16; ++g) {
        groupStart_[g] = static_cast<std::uint32_t>(strikers_.size());
        strikers_.insert(strikers_.end(), group[g].begin(), group[g].end());
    }
    groupStart_[16] = static_cast<std::uint32_t>(strikers_.size());
    large_ = root_ > MediumLimit;
    if (large_) {
        const std::uint32_t cap = std::min(windowBytes, WindowBytes) / SegmentBytes * SegmentBytes;
        windowCap_ = std::max(cap, SegmentBytes);
    }
    window_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(windowCap_, lastByte_ - segByte_ + 1)));
    windowByte_ = segByte_;
}

void PrimeSieve::sieveBlock(std::uint8_t* block, std::uint64_t first, std::uint32_t count, int fromGroup, int toGroup) {
    Striker* all = strikers_.data();
    for (int g = fromGroup; g < toGroup; ++g) {
        Striker* s = all + groupStart_[g];
        Striker* e = all + groupStart_[g + 1];
        if (s == e) continue;
        switch (g % 8) {
            case 0: strikeGroup<0>(block, first, count, s, e); break;
            case 1: strikeGroup<1>(block, first, count, s, e); break;
            case 2: strikeGroup<2>(block, first, count, s, e); break;
            case 3: strikeGroup<3>(block, first, count, s, e); break;
            case 4: strikeGroup<4>(block, first, count, s, e); break;
            case 5: strikeGroup<5>(block, first, count, s, e); break;
            case 6: strikeGroup<6>(block, first, count, s, e); break;
            default: strikeGroup<7>(block, first, count, s, e); break;
        }
    }
}

void PrimeSieve::testEach() {
    std::uint8_t* win = window_.data();
    for (std::uint32_t done = 0; done < windowCount_; done += BlockBytes)
        presieve(win + done, windowByte_ + done, std::min(BlockBytes, windowCount_ - done));
    // The bits outside the range first: past to, near 2^64, they would wrap.
    if (windowByte_ == from_ / 30) win[0] &= static_cast<std::uint8_t>(~(from_ % 30 ? MaskThrough[from_ % 30 - 1] : 0));
    if (windowByte_ + windowCount_ - 1 == lastByte_) win[windowCount_ - 1] &= MaskThrough[to_ % 30];
    for (std::uint32_t j = 0; j < windowCount_; ++j)
        for (unsigned bits = win[j]; bits; bits &= bits - 1) {
            const int k = std::countr_zero(bits);
            const std::uint64_t n = 30 * (windowByte_ + j) + WheelResidues[k];
            if (!isPrime64(n)) win[j] &= static_cast<std::uint8_t>(~(1u << k));
        }
}

void PrimeSieve::fillWindow() {
    windowCount_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(windowCap_, lastByte_ - windowByte_ + 1));
    std::uint8_t* win = window_.data();
    if (tested_) {
        testEach();
        return;
    }
    for (std::uint32_t at = 0; at < windowCount_; at += SegmentBytes) {
        if (cancel_ && cancel_->load(std::memory_order_relaxed)) return;
        std::uint8_t* seg = win + at;
        const std::uint32_t count = std::min(SegmentBytes, windowCount_ - at);
        for (std::uint32_t done = 0; done < count; done += BlockBytes) {
            const std::uint32_t n = std::min(BlockBytes, count - done);
            presieve(seg + done, windowByte_ + at + done, n);
            sieveBlock(seg + done, windowByte_ + at + done, n, 0, 8);
        }
        sieveBlock(seg, windowByte_ + at, count, 8, 16);
    }
    if (large_) strikeLarge();
    if (windowByte_ == from_ / 30) win[0] &= static_cast<std::uint8_t>(~(from_ % 30 ? MaskThrough[from_ % 30 - 1] : 0));
    if (windowByte_ + windowCount_ - 1 == lastByte_) win[windowCount_ - 1] &= MaskThrough[to_ % 30];
}

namespace {
// The bit index of Strike.bit.
constexpr std::array<std::array<std::uint8_t, 8>, 8> makeStrikeBitIndex() {
    std::array<std::array<std::uint8_t, 8>, 8> t{};
    for (int b = 0; b < 8; ++b)
        for (int j = 0; j < 8; ++j) t[b][j] = static_cast<std::uint8_t>(std::countr_zero(unsigned{Strike.bit[b][j]}));
    return t;
}
constexpr auto StrikeBitIndex = makeStrikeBitIndex();

// For a multiplier's remainder by 30: the place among the residues of the
// next one prime to 30 (never past 29, so the multiplier's thirty stays).
constexpr std::array<std::uint8_t, 30> makeNextResidue() {
    std::array<std::uint8_t, 30> t{};
    for (int r = 0; r < 30; ++r) {
        std::uint8_t j = 0;
        while (WheelResidues[j] < r) ++j;
        t[static_cast<std::size_t>(r)] = j;
    }
    return t;
}
constexpr auto NextOf = makeNextResidue();

// From the strike of multiplier 30 c + R[j] of a prime 30 a + R[b] to the
// next one: Gap[j] a + GapCarry[b][j] bytes on.
constexpr std::uint8_t Gap[8] = {6, 4, 2, 4, 2, 4, 6, 2};
constexpr std::array<std::array<std::uint8_t, 8>, 8> makeGapCarry() {
    std::array<std::array<std::uint8_t, 8>, 8> t{};
    for (int b = 0; b < 8; ++b) {
        for (int j = 0; j < 7; ++j) t[b][j] = static_cast<std::uint8_t>(Strike.carry[b][j + 1] - Strike.carry[b][j]);
        t[b][7] = static_cast<std::uint8_t>(WheelResidues[b] + Strike.carry[b][0] - Strike.carry[b][7]);
    }
    return t;
}
constexpr auto GapCarry = makeGapCarry();

// The least q with p q >= low, for p below 2^32: a quotient in floating point
// is within one of it, and the remainder puts it right; a 64-bit division for
// each of tens of millions of sieving primes would cost more than their strikes.
inline std::uint64_t ceilQuotient(std::uint64_t low, double lowApprox, std::uint64_t p) {
    std::uint64_t q = static_cast<std::uint64_t>(lowApprox / static_cast<double>(p));
    auto r = static_cast<std::int64_t>(low - q * p);
    if (r < 0) {
        --q;
        r += static_cast<std::int64_t>(p);
    } else if (r >= static_cast<std::int64_t>(p)) {
        ++q;
        r -= static_cast<std::int64_t>(p);
    }
    return q + (r != 0);
}

// The strikes sorted by run are applied when they reach this many: each
// application reads the whole window, which so many strikes pay for.
constexpr std::size_t FlushStrikes = 1u << 23;
constexpr std::uint32_t BucketBytes = 1u << 13;

// Clears the bits of the strikes in each run's bucket, and empties the buckets.
// Apart from the loop that fills them, so that this one keeps its few values
// in registers.
[[gnu::noinline]] void applyBuckets(std::uint8_t* win, std::uint16_t* base, std::size_t room, std::uint16_t** fill,
                                    std::uint32_t runs) {
    for (std::uint32_t k = 0; k < runs; ++k) {
        std::uint8_t* const run = win + std::size_t{k} * BucketBytes;
        // The window is larger than the caches: the next run is fetched while
        // this one is struck, as its strikes land anywhere in it.
#if defined(__GNUC__)
        if (k + 1 < runs)
            for (std::uint32_t line = 0; line < BucketBytes; line += 64) __builtin_prefetch(run + BucketBytes + line, 1);
#endif
        std::uint16_t* const first = base + k * room;
        const std::uint16_t* const last = fill[k];
        for (const std::uint16_t* e = first; e != last; ++e) {
            const unsigned v = *e;
            run[v >> 3] &= static_cast<std::uint8_t>(~(1u << (v & 7)));
        }
        fill[k] = first;
    }
}
}  // namespace

void PrimeSieve::strikeLarge() {
    const std::uint64_t low = 30 * windowByte_;
    const auto lowApprox = static_cast<double>(low);
    // A bucket for each run of BucketBytes of the window: a strike is its byte
    // within the run and its bit, and a run is in the first-level cache while
    // its strikes are applied.
    const std::uint32_t runs = (windowCount_ + BucketBytes - 1) / BucketBytes;
    // The buckets are equal slices of one buffer; the strikes spread evenly
    // over the runs, so the buffer is nearly full when the first slice is.
    // The buffer shrinks with the window, so that the windows of several
    // threads share the room of one.
    const std::size_t strikes = FlushStrikes / (WindowBytes / std::max(windowCap_, BucketBytes));
    const std::size_t room = std::max<std::size_t>(strikes / runs, 64);
    std::vector<std::uint16_t> buffer(room * runs);
    std::vector<std::uint16_t*> fill(runs);
    std::uint16_t* const base = buffer.data();
    for (std::uint32_t k = 0; k < runs; ++k) fill[k] = base + k * room;
    std::uint8_t* win = window_.data();
    auto flush = [&] { applyBuckets(win, base, room, fill.data(), runs); };
    // A strike at byte of the window with bit bit; a bucket that fills up
    // has every bucket applied.
    auto push = [&](std::uint64_t byte, unsigned bit) {
        const std::size_t k = static_cast<std::size_t>(byte / BucketBytes);
        std::uint16_t* f = fill[k];
        *f++ = static_cast<std::uint16_t>((byte % BucketBytes) << 3 | bit);
        fill[k] = f;
        if (f == base + (k + 1) * room) flush();
    };
    // The primes with few strikes in the window (those of 32 a >= count, at
    // most sixteen, as their strikes are at least 2 a bytes apart) would have
    // the processor guess wrong where each one's run of strikes ends, and most
    // of the sieving primes are such. They go instead through lists of those
    // with a strike still in the window, each list made without a branch:
    // their first strikes, then the second of those that have one, and so on.
    struct Pending {
        std::uint32_t byte, a, bj;  // the next strike's byte; p / 30; residue and step, 8 b + j
    };
    constexpr std::uint32_t ChunkBytes = 512;
    std::vector<Pending> lists(2 * (8 * ChunkBytes + 1));
    Pending* pending = lists.data();
    Pending* later = pending + 8 * ChunkBytes + 1;
    const std::uint64_t count = windowCount_;
    auto strikePending = [&](std::size_t n) {
        while (n) {
            std::size_t m = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const Pending e = pending[i];
                const unsigned b = e.bj >> 3, j = e.bj & 7;
                push(e.byte, StrikeBitIndex[b][j]);
                const std::uint64_t next = std::uint64_t{e.byte} + std::uint64_t{Gap[j]} * e.a + GapCarry[b][j];
                later[m] = Pending{static_cast<std::uint32_t>(next), e.a, b << 3 | ((j + 1) & 7)};
                m += next < count;
            }
            std::swap(pending, later);
            n = m;
        }
    };
    // The primes are made a piece at a time, ascending. Those of a residue
    // class have their multiples in a turn of eight at fixed offsets from the
    // turn's first byte, as the kept primes do.
    PrimeSieve primes(std::uint64_t{MediumLimit} + 1, root_);
    while (primes.nextSegment()) {
        if (cancel_ && cancel_->load(std::memory_order_relaxed)) return;
        for (std::uint32_t at = 0; at < primes.byteCount(); at += ChunkBytes) {
            // A segment of sieving primes up to 2^32 holds over a million of them.
            if (cancel_ && cancel_->load(std::memory_order_relaxed)) return;
            std::size_t n = 0;
            const std::uint32_t chunk = std::min(ChunkBytes, primes.byteCount() - at);
            forEachWheelPrime(primes.bytes() + at, chunk, primes.firstByte() + at, [&](std::uint64_t p) {
                std::uint64_t q = ceilQuotient(low, lowApprox, p);
                if (q < p) q = p;
                const std::uint64_t c = q / 30;
                const std::uint64_t a = p / 30;
                const unsigned b = BitOfResidue[p - 30 * a];
                // The turn may begin before the window (the arithmetic wraps);
                // the multiple, at least low, never does.
                std::uint64_t turn = c * p - windowByte_;
                unsigned j = NextOf[q - 30 * c];
                std::uint64_t byte = turn + a * WheelResidues[j] + Strike.carry[b][j];
                if (32 * a >= count) {
                    pending[n] = Pending{static_cast<std::uint32_t>(byte), static_cast<std::uint32_t>(a), b << 3 | j};
                    n += byte < count;
                    return;
                }
                while (byte < count) {
                    push(byte, StrikeBitIndex[b][j]);
                    if (++j == 8) {
                        j = 0;
                        turn += p;
                    }
                    byte = turn + a * WheelResidues[j] + Strike.carry[b][j];
                }
            });
            strikePending(n);
        }
    }
    flush();
}

bool PrimeSieve::nextSegment() {
    if (started_) segByte_ += byteCount_;
    started_ = true;
    wheelPrimes_.clear();
    if (segByte_ > lastByte_) {
        byteCount_ = 0;
        return false;
    }
    if (windowCount_ == 0 || segByte_ >= windowByte_ + windowCount_) {
        windowByte_ = segByte_;
        fillWindow();
    }
    byteCount_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(SegmentBytes, windowByte_ + windowCount_ - segByte_));
    const std::uint64_t segEnd = segByte_ + byteCount_;
    if (segByte_ == 0)
        for (std::uint32_t p : {2u, 3u, 5u})
            if (p >= from_ && p <= to_) wheelPrimes_.push_back(p);
    low_ = std::max(from_, 30 * segByte_);
    high_ = std::min(to_, numberOfByte(segEnd) - (segEnd > UINT64_MAX / 30 ? 0 : 1));
    return true;
}

std::uint64_t PrimeSieve::primeCount() const {
    return wheelPrimes_.size() + static_cast<std::uint64_t>(popcount8(bytes(), byteCount_));
}

bool PrimeSieve::isPrime(std::uint64_t q) const {
    if (q < 7) return q == 2 || q == 3 || q == 5;
    const std::uint8_t bit = BitOfResidue[q % 30];
    if (bit == NoBit) return false;
    return (bytes()[static_cast<size_t>(q / 30 - segByte_)] >> bit) & 1;
}

void PrimeTable::clear() {
    wheelPrimes_.clear();
    std::vector<std::uint8_t>().swap(bytes_);
    blockCount_.assign(1, 0);
    blockCount_.shrink_to_fit();
    bitCount_ = 0;
}

void PrimeTable::start(std::uint64_t from, std::uint64_t to) {
    clear();
    firstByte_ = from / 30;
    if (from <= to) {
        const std::uint64_t bytes = std::min(to / 30 - firstByte_ + 1, MaxBytes);
        bytes_.reserve(bytes);
        blockCount_.reserve(bytes / BlockBytes + 2);
    }
}

PrimePieces::PrimePieces(std::uint64_t from, std::uint64_t to, unsigned threads) : from_(from), to_(to) {
    if (from > to) return;
    firstByte_ = from / 30;
    const std::uint64_t bytes = to / 30 - firstByte_ + 1;
    threads = std::max(threads, 1u);
    const bool large = isqrt(to) > PrimeSieve::MediumLimit;
    if (large) threads = std::min(threads, LargeThreads);
    threads_ = threads;
    // With large sieving primes a piece is one window, for which they are all
    // made again: the windows of the threads share one sieve's room. Without,
    // four segments, or fewer so that each thread has several pieces.
    std::uint64_t piece;
    if (large) {
        windowBytes_ = std::max(PrimeSieve::WindowBytes / threads / PrimeSieve::SegmentBytes, 1u) * PrimeSieve::SegmentBytes;
        piece = windowBytes_;
    } else {
        piece = 4 * std::uint64_t{PrimeSieve::SegmentBytes};
        const std::uint64_t share = (bytes + 4 * threads - 1) / (4 * threads);
        piece = std::max<std::uint64_t>(std::min(piece, share), 1024);
    }
    pieceBytes_ = piece;
    // With large sieving primes a window takes a good part of a second, and a
    // Stop before the first piece waits for it (so that the first numbers are
    // kept, as on one thread): the first piece is short enough to be tested
    // number by number, or sieved with few large primes, in milliseconds.
    firstBytes_ = large ? std::min<std::uint64_t>(FirstLargeBytes, piece) : piece;
    count_ = bytes <= firstBytes_ ? 1 : 1 + (bytes - firstBytes_ + piece - 1) / piece;
}

std::uint64_t PrimePieces::pieceLow(std::uint64_t i) const {
    if (i == 0) return from_;
    return std::max(from_, 30 * (firstByte_ + firstBytes_ + (i - 1) * pieceBytes_));
}

std::uint64_t PrimePieces::pieceHigh(std::uint64_t i) const {
    const std::uint64_t end = firstByte_ + firstBytes_ + i * pieceBytes_;  // the byte after the piece
    if (end > to_ / 30) return to_;
    return 30 * end - 1;
}

PrimePiece PrimePieces::make(std::uint64_t i, bool keep, const std::atomic<bool>& cancel) const {
    PrimePiece out;
    out.low = pieceLow(i);
    out.high = pieceHigh(i);
    PrimeSieve sieve(out.low, out.high, windowBytes_);
    sieve.setCancel(&cancel);
    out.firstByte = out.low / 30;
    if (keep) out.bytes.reserve(static_cast<std::size_t>(out.high / 30 - out.firstByte + 1));
    while (!cancel.load(std::memory_order_relaxed) && sieve.nextSegment()) {
        out.count += sieve.primeCount();
        if (!keep) continue;
        out.wheelPrimes.insert(out.wheelPrimes.end(), sieve.wheelPrimes().begin(), sieve.wheelPrimes().end());
        out.bytes.insert(out.bytes.end(), sieve.bytes(), sieve.bytes() + sieve.byteCount());
    }
    return out;
}

void PrimeTable::append(const PrimePiece& piece) {
    wheelPrimes_.insert(wheelPrimes_.end(), piece.wheelPrimes.begin(), piece.wheelPrimes.end());
    bytes_.insert(bytes_.end(), piece.bytes.begin(), piece.bytes.end());
    bitCount_ += static_cast<std::uint64_t>(popcount8(piece.bytes.data(), piece.bytes.size()));
    addBlockCounts();
}

void PrimeTable::addBlockCounts() {
    while (blockCount_.size() * BlockBytes <= bytes_.size()) {
        const std::uint64_t k = blockCount_.size() - 1;
        blockCount_.push_back(blockCount_.back() +
                              static_cast<std::uint32_t>(popcount8(bytes_.data() + k * BlockBytes, BlockBytes)));
    }
}

void PrimeTable::append(const PrimeSieve& sieve) {
    wheelPrimes_.insert(wheelPrimes_.end(), sieve.wheelPrimes().begin(), sieve.wheelPrimes().end());
    bytes_.insert(bytes_.end(), sieve.bytes(), sieve.bytes() + sieve.byteCount());
    bitCount_ += static_cast<std::uint64_t>(popcount8(sieve.bytes(), sieve.byteCount()));
    addBlockCounts();
}

std::uint64_t PrimeTable::countThrough(std::uint64_t q) const {
    std::uint64_t c = static_cast<std::uint64_t>(
        std::count_if(wheelPrimes_.begin(), wheelPrimes_.end(), [q](std::uint32_t p) { return p <= q; }));
    if (bytes_.empty() || q < 30 * firstByte_) return c;
    const std::uint64_t bi = q / 30 - firstByte_;
    if (bi >= bytes_.size()) return c + bitCount_;
    const std::uint64_t block = bi / BlockBytes;
    c += blockCount_[block];
    c += static_cast<std::uint64_t>(popcount8(bytes_.data() + block * BlockBytes, bi - block * BlockBytes));
    c += static_cast<std::uint64_t>(std::popcount(static_cast<unsigned>(bytes_[bi] & MaskThrough[q % 30])));
    return c;
}

void PrimeTable::truncateAfter(std::uint64_t q) {
    std::erase_if(wheelPrimes_, [q](std::uint32_t p) { return p > q; });
    if (bytes_.empty()) return;
    if (q < 30 * firstByte_) {
        bytes_.clear();
        blockCount_.assign(1, 0);
        bitCount_ = 0;
        return;
    }
    const std::uint64_t bi = q / 30 - firstByte_;
    if (bi >= bytes_.size()) return;
    bytes_[bi] &= MaskThrough[q % 30];
    bytes_.resize(bi + 1);
    blockCount_.resize(bi / BlockBytes + 1);
    addBlockCounts();
    const std::uint64_t last = (blockCount_.size() - 1) * BlockBytes;
    bitCount_ = blockCount_.back() + static_cast<std::uint64_t>(popcount8(bytes_.data() + last, bytes_.size() - last));
}

std::uint64_t PrimeTable::at(std::uint64_t i) const {
    if (i < wheelPrimes_.size()) return wheelPrimes_[i];
    i -= wheelPrimes_.size();
    const auto it = std::upper_bound(blockCount_.begin(), blockCount_.end(), i,
                                     [](std::uint64_t v, std::uint32_t c) { return v < c; });
    const auto block = static_cast<std::uint64_t>(it - blockCount_.begin()) - 1;
    std::uint64_t rest = i - blockCount_[block];
    std::uint64_t j = block * BlockBytes;
    for (; j < bytes_.size(); ++j) {
        const auto count = static_cast<std::uint64_t>(std::popcount(static_cast<unsigned>(bytes_[j])));
        if (rest < count) break;
        rest -= count;
    }
    unsigned bits = bytes_[j];
    for (; rest > 0; --rest) bits &= bits - 1;
    return 30 * (firstByte_ + j) + WheelResidues[std::countr_zero(bits)];
}

std::string PrimeTable::cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= columns) return {};
    const std::uint64_t i = static_cast<std::uint64_t>(row) * static_cast<std::uint64_t>(columns) + static_cast<std::uint64_t>(col);
    return i < size() ? std::to_string(at(i)) : std::string();
}

}  // namespace qv
