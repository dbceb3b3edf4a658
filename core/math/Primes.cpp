#include "math/Primes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "math/Factorize.h"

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

// The wheel bytes with the multiples of 7, 11, 13 and 17 cleared; the pattern
// repeats every 7 * 11 * 13 * 17 bytes.
constexpr std::uint32_t PatternBytes = 7 * 11 * 13 * 17;
const std::vector<std::uint8_t>& presievePattern() {
    static const std::vector<std::uint8_t> pattern = [] {
        std::vector<std::uint8_t> p(PatternBytes, 0xFF);
        for (std::uint32_t i = 0; i < PatternBytes; ++i)
            for (int k = 0; k < 8; ++k) {
                const std::uint32_t n = 30 * i + WheelResidues[k];
                if (n % 7 == 0 || n % 11 == 0 || n % 13 == 0 || n % 17 == 0)
                    p[i] &= static_cast<std::uint8_t>(~(1u << k));
            }
        return p;
    }();
    return pattern;
}

// The same for 19, 23, 29 and 31, ANDed over the first: 392,863 bytes, read in
// order, cheaper than striking these primes in every segment.
constexpr std::uint32_t SecondPatternBytes = 19 * 23 * 29 * 31;
const std::vector<std::uint8_t>& secondPresievePattern() {
    static const std::vector<std::uint8_t> pattern = [] {
        std::vector<std::uint8_t> p(SecondPatternBytes, 0xFF);
        for (std::uint32_t i = 0; i < SecondPatternBytes; ++i)
            for (int k = 0; k < 8; ++k) {
                const std::uint32_t n = 30 * i + WheelResidues[k];
                if (n % 19 == 0 || n % 23 == 0 || n % 29 == 0 || n % 31 == 0)
                    p[i] &= static_cast<std::uint8_t>(~(1u << k));
            }
        return p;
    }();
    return pattern;
}

// The primes from 37 below 65536: with the patterns, enough to sieve any 32-bit range.
const std::vector<std::uint32_t>& sievingPrimes() {
    static const std::vector<std::uint32_t> primes = [] {
        std::vector<std::uint32_t> out;
        std::vector<bool> composite(65536, false);
        for (std::uint32_t i = 2; i < 65536; ++i) {
            if (composite[i]) continue;
            if (i >= 37) out.push_back(i);
            for (std::uint32_t j = i * i; j < 65536; j += i) composite[j] = true;
        }
        return out;
    }();
    return primes;
}

std::uint32_t isqrt(std::uint64_t x) {
    auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(x)));
    while (r * r > x) --r;
    while ((r + 1) * (r + 1) <= x) ++r;
    return static_cast<std::uint32_t>(r);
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

PrimeSieve::PrimeSieve(std::uint32_t from, std::uint32_t to) : from_(from), to_(to) {
    segByte_ = from_ / 30;
    lastByte_ = to_ / 30;
    if (from_ > to_) {
        started_ = true;  // an empty range
        segByte_ = lastByte_ + 1;
        return;
    }
    const std::uint32_t root = isqrt(to_);
    const std::uint64_t start = 30 * segByte_;
    for (std::uint32_t p : sievingPrimes()) {
        if (p > root) break;
        // The first multiple p q at or above the segment's start with q >= p
        // and q prime to 30.
        const std::uint64_t q = std::max<std::uint64_t>(p, (start + p - 1) / p);
        const std::uint64_t c = q / 30;
        std::uint8_t j = 0;
        while (WheelResidues[j] < q % 30) ++j;
        Striker s{p, j, c * p, {}, {}};
        const int b = BitOfResidue[p % 30];
        for (int k = 0; k < 8; ++k) {
            s.off[k] = p / 30 * WheelResidues[k] + Strike.carry[b][k];
            s.keep[k] = static_cast<std::uint8_t>(~Strike.bit[b][k]);
        }
        strikers_.push_back(s);
    }
    segment_.resize(SegmentBytes);
}

void PrimeSieve::strike(Striker& s, std::uint64_t segEnd) {
    const std::uint32_t p = s.prime;
    // Local copies: the byte stores below could alias the striker's arrays.
    std::uint32_t off[8];
    std::uint8_t keep[8];
    std::memcpy(off, s.off, sizeof off);
    std::memcpy(keep, s.keep, sizeof keep);
    std::uint8_t* seg = segment_.data();
    const auto len = static_cast<std::int64_t>(segEnd - segByte_);
    auto rel = static_cast<std::int64_t>(s.turn) - static_cast<std::int64_t>(segByte_);
    std::uint32_t j = s.step;
    auto save = [&] {
        s.turn = static_cast<std::uint64_t>(static_cast<std::int64_t>(segByte_) + rel);
        s.step = static_cast<std::uint8_t>(j);
    };
    // The rest of a turn begun in an earlier segment.
    for (; j != 0; ) {
        const std::int64_t i = rel + off[j];
        if (i >= len) return save();
        seg[i] &= keep[j];
        if (++j == 8) {
            j = 0;
            rel += p;
        }
    }
    // Whole turns: eight multiples, one on each residue.
    for (; rel + off[7] < len; rel += p) {
        std::uint8_t* t = seg + rel;
        t[off[0]] &= keep[0];
        t[off[1]] &= keep[1];
        t[off[2]] &= keep[2];
        t[off[3]] &= keep[3];
        t[off[4]] &= keep[4];
        t[off[5]] &= keep[5];
        t[off[6]] &= keep[6];
        t[off[7]] &= keep[7];
    }
    for (;;) {
        const std::int64_t i = rel + off[j];
        if (i >= len) return save();
        seg[i] &= keep[j];
        ++j;  // a whole turn does not fit, so this stops before the eighth
    }
}

bool PrimeSieve::nextSegment() {
    if (started_) segByte_ += byteCount_;
    started_ = true;
    wheelPrimes_.clear();
    if (segByte_ > lastByte_) {
        byteCount_ = 0;
        return false;
    }
    byteCount_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(SegmentBytes, lastByte_ - segByte_ + 1));
    const std::uint64_t segEnd = segByte_ + byteCount_;
    std::uint8_t* seg = segment_.data();

    const std::vector<std::uint8_t>& pattern = presievePattern();
    for (std::uint32_t done = 0; done < byteCount_;) {
        const auto at = static_cast<std::uint32_t>((segByte_ + done) % PatternBytes);
        const std::uint32_t n = std::min(byteCount_ - done, PatternBytes - at);
        std::memcpy(seg + done, pattern.data() + at, n);
        done += n;
    }
    const std::vector<std::uint8_t>& second = secondPresievePattern();
    for (std::uint32_t done = 0; done < byteCount_;) {
        const auto at = static_cast<std::uint32_t>((segByte_ + done) % SecondPatternBytes);
        const std::uint32_t n = std::min(byteCount_ - done, SecondPatternBytes - at);
        const std::uint8_t* from = second.data() + at;
        std::uint8_t* to = seg + done;
        for (std::uint32_t i = 0; i < n; ++i) to[i] &= from[i];
        done += n;
    }
    if (segByte_ == 0) {
        seg[0] &= 0xFE;  // 1 is not prime
        seg[0] |= 0xFE;  // 7 to 29 are, though the patterns strike them
        for (std::uint32_t p : {2u, 3u, 5u})
            if (p >= from_ && p <= to_) wheelPrimes_.push_back(p);
    }
    if (segByte_ <= 1 && segEnd > 1) seg[1 - segByte_] |= 0x01;  // and so is 31
    for (Striker& s : strikers_) {
        if (static_cast<std::uint64_t>(s.prime) * s.prime >= 30 * segEnd) break;
        strike(s, segEnd);
    }
    if (segByte_ == from_ / 30) seg[0] &= static_cast<std::uint8_t>(~(from_ % 30 ? MaskThrough[from_ % 30 - 1] : 0));
    if (segEnd - 1 == lastByte_) seg[byteCount_ - 1] &= MaskThrough[to_ % 30];
    low_ = std::max(from_, 30 * segByte_);
    high_ = std::min(to_, 30 * segEnd - 1);
    return true;
}

std::uint64_t PrimeSieve::primeCount() const {
    return wheelPrimes_.size() + static_cast<std::uint64_t>(popcount8(segment_.data(), byteCount_));
}

bool PrimeSieve::isPrime(std::uint64_t q) const {
    if (q < 7) return q == 2 || q == 3 || q == 5;
    const std::uint8_t bit = BitOfResidue[q % 30];
    if (bit == NoBit) return false;
    return (segment_[static_cast<size_t>(q / 30 - segByte_)] >> bit) & 1;
}

void PrimeTable::clear() {
    wheelPrimes_.clear();
    std::vector<std::uint8_t>().swap(bytes_);
    blockCount_.assign(1, 0);
    blockCount_.shrink_to_fit();
    bitCount_ = 0;
}

void PrimeTable::start(std::uint32_t from, std::uint32_t to) {
    clear();
    firstByte_ = from / 30;
    if (from <= to) {
        const std::uint64_t bytes = to / 30 - firstByte_ + 1;
        bytes_.reserve(bytes);
        blockCount_.reserve(bytes / BlockBytes + 2);
    }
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

std::uint32_t PrimeTable::at(std::uint64_t i) const {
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
    return static_cast<std::uint32_t>(30 * (firstByte_ + j) + WheelResidues[std::countr_zero(bits)]);
}

std::string PrimeTable::cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= columns) return {};
    const std::uint64_t i = static_cast<std::uint64_t>(row) * static_cast<std::uint64_t>(columns) + static_cast<std::uint64_t>(col);
    return i < size() ? std::to_string(at(i)) : std::string();
}

}  // namespace qv
