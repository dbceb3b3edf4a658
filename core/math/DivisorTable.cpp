#include "math/DivisorTable.h"

#include <algorithm>
#include <cmath>

namespace qv {

std::string DivisorTable::divisorText(const Row& r) const {
    if (r.flags & Empty) return {};
    if (r.flags & Zero) return zeroText;
    std::string s;
    s.reserve(r.count * 8u);
    for (std::uint32_t i = 0; i < r.count; ++i) {
        if (i) s += ", ";
        s += std::to_string(divisors[r.first + i]);
    }
    if (!(r.flags & Last)) s += ", ";  // the list goes on in the next row
    return s;
}

std::string DivisorTable::cell(int col, int row) const {
    if (row < 0 || static_cast<size_t>(row) >= rows.size()) return {};
    const Row& r = rows[static_cast<size_t>(row)];
    if (r.flags & Empty) return {};
    switch (col) {
    case 0: return (r.flags & First) ? std::to_string(r.number) : std::string();
    case 1: return divisorText(r);
    case 2: return (r.flags & Last) && !(r.flags & Zero) ? std::to_string(r.total) : std::string();
    default: return {};
    }
}

void DivisorTable::reset(int emptyRows) {
    rows.assign(static_cast<size_t>(emptyRows), Row{0, 0, 0, 0, Empty});
    divisors.clear();
    divisors.shrink_to_fit();
}

DivisorEnumerator::DivisorEnumerator(std::uint32_t from, std::uint32_t to) : to_(to) {
    (void)from;
    const auto limit = static_cast<std::uint32_t>(std::sqrt(static_cast<double>(to))) + 1;
    std::vector<bool> composite(limit + 1, false);
    for (std::uint32_t i = 2; i <= limit; ++i) {
        if (composite[i]) continue;
        primes_.push_back(i);
        for (std::uint64_t j = static_cast<std::uint64_t>(i) * i; j <= limit; j += i) composite[j] = true;
    }
}

void DivisorEnumerator::factorBlock(std::uint64_t start) {
    blockStart_ = start;
    blockEnd_ = std::min<std::uint64_t>(start + BlockSize, to_ + 1);
    const size_t size = blockEnd_ - blockStart_;
    rest_.resize(size);
    factorCount_.assign(size, 0);
    factors_.resize(size * 10);
    for (size_t i = 0; i < size; ++i) rest_[i] = static_cast<std::uint32_t>(blockStart_ + i);
    for (std::uint32_t p : primes_) {
        if (static_cast<std::uint64_t>(p) * p > blockEnd_ - 1) break;
        for (std::uint64_t m = (blockStart_ + p - 1) / p * p; m < blockEnd_; m += p) {
            const size_t i = m - blockStart_;
            if (rest_[i] == 0) continue;  // 0 has no factor list
            std::uint8_t e = 0;
            while (rest_[i] % p == 0) {
                rest_[i] /= p;
                ++e;
            }
            factors_[i * 10 + factorCount_[i]++] = {p, e};
        }
    }
    for (size_t i = 0; i < size; ++i)
        if (rest_[i] > 1) factors_[i * 10 + factorCount_[i]++] = {rest_[i], 1};
}

const std::vector<std::uint32_t>& DivisorEnumerator::divisorsOf(std::uint64_t n) {
    out_.clear();
    if (n == 0) return out_;
    if (n < blockStart_ || n >= blockEnd_) factorBlock(n);
    const size_t i = n - blockStart_;
    out_.push_back(1);
    for (std::uint8_t k = 0; k < factorCount_[i]; ++k) {
        const Factor f = factors_[i * 10 + k];
        const size_t size = out_.size();
        std::uint64_t power = 1;
        for (std::uint8_t e = 0; e < f.exponent; ++e) {
            power *= f.prime;
            for (size_t j = 0; j < size; ++j) out_.push_back(static_cast<std::uint32_t>(out_[j] * power));
        }
    }
    std::sort(out_.begin(), out_.end());
    return out_;
}

}  // namespace qv
