#include "math/Primes.h"

#include <algorithm>
#include <cmath>

namespace qv {

bool IsPrimeNumber(std::int32_t x) {
    if (x <= 1) return false;
    if (x == 2) return true;
    if (x % 2 == 0) return false;
    const auto s = static_cast<std::int32_t>(std::sqrt(static_cast<double>(x)));
    for (std::int32_t d = 2; d <= s; ++d)
        if (x % d == 0) return false;
    return true;
}

PrimeSieve::PrimeSieve(std::uint32_t from, std::uint32_t to) : from_(from), to_(to) {
    const auto limit = static_cast<std::uint32_t>(std::sqrt(static_cast<double>(to))) + 1;
    std::vector<bool> composite(limit + 1, false);
    for (std::uint32_t i = 3; i <= limit; i += 2) {
        if (composite[i]) continue;
        basePrimes_.push_back(i);
        for (std::uint64_t j = static_cast<std::uint64_t>(i) * i; j <= limit; j += 2 * i) composite[j] = true;
    }
}

bool PrimeSieve::nextSegment() {
    low_ = started_ ? high_ + 1 : from_;
    started_ = true;
    if (low_ > to_) return false;
    high_ = std::min(to_, low_ + SegmentNumbers - 1);
    // One byte per odd number of the segment.
    const std::uint64_t firstOdd = low_ | 1;
    const size_t count = high_ >= firstOdd ? static_cast<size_t>((high_ - firstOdd) / 2 + 1) : 0;
    composite_.assign(count, 0);
    for (std::uint32_t p : basePrimes_) {
        const std::uint64_t pp = static_cast<std::uint64_t>(p) * p;
        if (pp > high_) break;
        std::uint64_t m = std::max(pp, (firstOdd + p - 1) / p * p);
        if (m % 2 == 0) m += p;  // odd multiples only
        for (std::uint64_t i = (m - firstOdd) / 2; i < count; i += p) composite_[i] = 1;
    }
    return true;
}

bool PrimeSieve::isPrime(std::uint64_t q) const {
    if (q < 2) return false;
    if (q % 2 == 0) return q == 2;
    return !composite_[static_cast<size_t>((q - (low_ | 1)) / 2)] && q != 1;
}

std::string PrimeTable::cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= columns) return {};
    const std::uint64_t i = static_cast<std::uint64_t>(row) * columns + col;
    return i < primes.size() ? std::to_string(primes[i]) : std::string();
}

}  // namespace qv
