#include "expr/ValueRounding.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/NumberFormat.h"

namespace qv::Recognition {

namespace {

static_assert(sizeof(long double) >= 10 && __LDBL_MANT_DIG__ == 64, "needs the 80-bit extended type");

// 10^0 .. 10^27 are exact in the 64-bit mantissa (5^27 < 2^63); the inverses
// are rounded.
constexpr int MaxExactPower = 27;

struct Powers {
    std::array<long double, MaxExactPower + 1> exact{}, inverse{};
    constexpr Powers() {
        long double v = 1;
        for (int i = 0; i <= MaxExactPower; ++i) {
            exact[i] = v;
            inverse[i] = 1 / v;
            v *= 10;
        }
    }
};

constexpr Powers PowerOfTen;

// floor(log2 a) of a normal positive value, from its exponent field.
int binaryExponent(long double a) {
    std::uint16_t top;
    std::memcpy(&top, reinterpret_cast<const unsigned char*>(&a) + 8, sizeof top);
    return static_cast<int>(top & 0x7fff) - 16383;
}

}  // namespace

long double roundThroughText(long double v) {
    // Every finite value's text reads; the fallback is never taken.
    return parseDecimalNumber(formatGeneral(v, '.'), '.').value_or(0.0L);
}

long double roundToValueText(long double v) {
    if (v == 0) return 0;
    const long double a = std::fabs(v);
    // The fast way needs 10^k exact for the scale k = E - 14 below (|k| <= 27,
    // with room for the estimate of E being one too small).
    if (!(a >= 1e-12L && a < 1e41L)) return roundThroughText(v);

    // E = floor(log10 a) is floor(b log10 2) or one more, b the binary exponent;
    // (b * 78913) >> 18 is floor(b log10 2) for |b| < 1650.
    const int e = (binaryExponent(a) * 78913) >> 18;
    int k = e - 14;
    // t = a / 10^k in at most two roundings: |t - exact| < 2^-13 for t < 2^50.
    auto scaled = [&](int s) { return s >= 0 ? a * PowerOfTen.inverse[s] : a * PowerOfTen.exact[-s]; };
    long double t = scaled(k);
    if (t >= 1e15L) t = scaled(++k);
    if (t < 1e14L - 1) return roundThroughText(v);  // cannot happen; the text decides then

    // Nearest integer of t < 2^63: adding and taking away 2^63 rounds it.
    const long double digits = (t + 0x1p63L) - 0x1p63L;  // the 15 digits, as an integer
    // Close to a half the computed t cannot tell which way the exact one rounds.
    if (std::fabs(std::fabs(t - digits) - 0.5L) < 0x1p-11L) return roundThroughText(v);

    // digits * 10^k in one correctly rounded operation, as reading the text does.
    const long double r = k >= 0 ? digits * PowerOfTen.exact[k] : digits / PowerOfTen.exact[-k];
    return v < 0 ? -r : r;
}

}  // namespace qv::Recognition
