#pragma once
// Reading the 80-bit extended type's fields, and whole parts without the
// integer conversions that switch the x87 rounding mode (slow on every
// processor). Internal to the engine.

#include <cmath>
#include <cstdint>
#include <cstring>

namespace qv::Recognition {

static_assert(sizeof(long double) >= 10 && __LDBL_MANT_DIG__ == 64, "needs the 80-bit extended type");

// The 64-bit mantissa, its leading bit included.
inline std::uint64_t mantissaOf(long double a) {
    std::uint64_t m;
    std::memcpy(&m, &a, sizeof m);
    return m;
}

// floor(log2 |a|) of a normal value, from its exponent field.
inline int binaryExponent(long double a) {
    std::uint16_t top;
    std::memcpy(&top, reinterpret_cast<const unsigned char*>(&a) + 8, sizeof top);
    return static_cast<int>(top & 0x7fff) - 16383;
}

// The whole number w (0 <= w < 2^63) as an integer: 2^63 + w has a unit in the
// last place of 1, so w is its mantissa less the leading bit.
inline std::uint64_t wholeBits(long double w) { return mantissaOf(w + 0x1p63L) & ~(std::uint64_t{1} << 63); }

// std::trunc(v) but for the sign of a zero result.
inline long double truncated(long double v) {
    if (!(std::fabs(v) < 0x1p62L)) return std::trunc(v);
    // Adding and taking away 1.5 * 2^63 rounds to the nearest whole number.
    long double r = (v + 0x1.8p63L) - 0x1.8p63L;
    if (std::fabs(r) > std::fabs(v)) r -= v < 0 ? -1 : 1;
    return r;
}

}  // namespace qv::Recognition
