/*
 * Turns the typed bounds of the tables into numbers. readTableBound tries the signed 32-bit
 * reading first and the exact one after it, and records in the bound which of them held. The other
 * functions read that mark, because the divisors table treats the two kinds differently.
 */
#include "base/TableBound.h"

#include "base/DecimalText.h"
#include "base/NumberFormat.h"
#include "base/WholeNumberText.h"

#include <utility>

namespace qv {

BoundReading readTableBound(std::string_view text, char decimalSeparator) {
    BoundReading r;
    if (const std::optional<std::int32_t> n = parseDecimalInt(text)) {
        r.bound = TableBound{true, *n, 0};
        return r;
    }
    const std::optional<ExactWhole> w = exactWholePart(text, decimalSeparator);
    if (!w || !parseDecimalNumber(text, decimalSeparator)) return r;
    r.failure = BoundFailure::OutOfRange;
    // A zero fraction passes, and so does a negative sign on zero; the failure set above counts
    // only while bound is empty.
    if (!w->fits || w->fractional || (w->negative && w->magnitude != 0)) return r;
    r.bound = TableBound{false, 0, w->magnitude};
    return r;
}

std::uint64_t primesBound(const TableBound& b) {
    if (b.narrow) return b.small < 2 ? 2 : static_cast<std::uint64_t>(b.small);
    return b.value < 2 ? 2 : b.value;
}

std::uint64_t divisorsBound(const TableBound& b) {
    // Going through 32 bits keeps the sign from spreading into the upper half: -1 gives
    // 4294967295, not 2^64 - 1.
    return b.narrow ? std::uint64_t{static_cast<std::uint32_t>(b.small)} : b.value;
}

BoundRange divisorsRange(const TableBound& first, const TableBound& last) {
    if (first.narrow && last.narrow) {
        auto lo = static_cast<std::uint32_t>(first.small), hi = static_cast<std::uint32_t>(last.small);
        // With -1 twice, hi wraps from 4294967295 to 0, and the swap below makes the range 0 to
        // 4294967295.
        if (lo == hi) ++hi;
        if (lo > hi) std::swap(lo, hi);
        return {lo, hi};
    }
    std::uint64_t lo = divisorsBound(first), hi = divisorsBound(last);
    if (lo == hi) {
        if (hi < UINT64_MAX)
            ++hi;
        else
            --lo;
    }
    if (lo > hi) std::swap(lo, hi);
    return {lo, hi};
}

}  // namespace qv
