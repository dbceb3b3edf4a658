#pragma once
// The value a number has after it was written as its value text and read back:
// rounded to 15 significant digits, then to the nearest extended value. The
// evaluator applies it to every intermediate result; doing it without text is
// what makes the compiled form fast.

#include <cstdint>
#include <cstring>
#include <string>

namespace qv::Recognition {

// Equal, bit for bit, to reading back the value text of v (which is what
// roundThroughText does). Zero and every value whose 15-digit text reads as 0
// give +0. v must be finite. Inline below for the common sizes.
inline long double roundToValueText(long double v);

// roundToValueText for every value, the sizes the inline way leaves out included.
long double roundToValueTextAnySize(long double v);

// The same through the text itself: the reference, and the route for values
// far from 1.
long double roundThroughText(long double v);

// Whether every value within the given units in the last place of v (the
// 64-bit mantissa's) has the value text of v. false where it cannot tell
// cheaply (v zero, below 10^-12 or from 10^14 in size).
inline bool roundsAlikeWithin(long double v, unsigned units);

// Appends the value text of v (the general number format), character for
// character what formatGeneral writes, without its slow general printing.
void appendValueText(std::string& out, long double v, char decimalSeparator);

// The same written at `at`, which has room for ValueTextMax characters; the
// end of the text is returned.
constexpr int ValueTextMax = 32;
char* putValueText(char* at, long double v, char decimalSeparator);

namespace rounding {

// The inline way takes |v| in [2^-39, 2^46), inside [10^-12, 10^14): there the
// 15 digits are decided in integers. v = m 2^(b-63) with a 64-bit m; with
// n = 14 - floor(log10 |v|), |v| 10^n = m 5^n 2^(b-63+n) is a 128-bit integer
// shifted right, whose remainder tells on which side of the half it lies.
constexpr int LowestBinade = -39, HighestBinade = 45;

struct Tables {
    std::uint64_t five[28]{};  // 5^n, exact in 64 bits
    double ten[23]{};          // 10^n, exact in a double
    long double tenLong[28]{}; // 10^n, exact in the 64-bit mantissa
    // floor(log10 |v|) is floor(b log10 2) below the binade's first mantissa
    // that reaches the next power of ten, and one more from there; this is
    // that mantissa less one (all ones where none reaches it).
    std::uint64_t decadeBelow[HighestBinade - LowestBinade + 1]{};
    constexpr Tables() {
        std::uint64_t f = 1;
        long double t = 1;
        for (int n = 0; n < 28; ++n, f *= 5, t *= 10) {
            five[n] = f;
            tenLong[n] = t;
            if (n < 23) ten[n] = static_cast<double>(t);
        }
        for (int b = LowestBinade; b <= HighestBinade; ++b) {
            const int next = ((b * 78913) >> 18) + 1;  // the next power of ten, 10^next
            unsigned __int128 ten = 1, first;
            for (int i = 0; i < (next < 0 ? -next : next); ++i) ten *= 10;
            const unsigned __int128 scale = static_cast<unsigned __int128>(1) << (63 - b);
            first = next >= 0 ? ten * scale : (scale + ten - 1) / ten;  // the first m with m 2^(b-63) >= 10^next
            decadeBelow[b - LowestBinade] =
                first > ~std::uint64_t{0} ? ~std::uint64_t{0} : static_cast<std::uint64_t>(first - 1);
        }
    }
};
inline constexpr Tables Table{};

// |v| 10^n = whole + rest / (2 half), with 10^14 <= whole < 10^15; one unit
// in the last place of v is five[n] units of rest. false outside the inline
// way's sizes (zero, tiny, huge, not finite).
struct Digits {
    std::uint64_t whole;
    unsigned __int128 rest, half;
    int n;
    bool negative;
};
inline bool split(long double v, Digits& d) {
    unsigned char raw[10];
    std::memcpy(raw, &v, sizeof raw);
    std::uint64_t m;
    std::uint16_t top;
    std::memcpy(&m, raw, sizeof m);
    std::memcpy(&top, raw + 8, sizeof top);
    const int b = static_cast<int>(top & 0x7fff) - 16383;
    if (b < LowestBinade || b > HighestBinade) {
        d = {};
        return false;
    }
    d.n = 14 - ((b * 78913) >> 18) - (m > Table.decadeBelow[b - LowestBinade] ? 1 : 0);
    const unsigned __int128 product = static_cast<unsigned __int128>(m) * Table.five[d.n];
    const int shift = 63 - b - d.n;  // from 18 to 76
    d.whole = static_cast<std::uint64_t>(product >> shift);
    d.rest = product & ((static_cast<unsigned __int128>(1) << shift) - 1);
    d.half = static_cast<unsigned __int128>(1) << (shift - 1);
    d.negative = (top & 0x8000) != 0;
    return true;
}

}  // namespace rounding

inline long double roundToValueText(long double v) {
    rounding::Digits d;
    // An exact half is left to the text.
    if (!rounding::split(v, d) || d.rest == d.half) return roundToValueTextAnySize(v);
    // The digits times 10^-n in one correctly rounded operation, as reading
    // the text does (below 2^63 the digits convert as a signed number).
    const auto digits = static_cast<long double>(static_cast<std::int64_t>(d.whole + (d.rest > d.half ? 1 : 0)));
    const long double r = d.n < 23 ? digits / static_cast<long double>(rounding::Table.ten[d.n])
                                   : digits / rounding::Table.tenLong[d.n];
    return d.negative ? -r : r;
}

inline bool roundsAlikeWithin(long double v, unsigned units) {
    rounding::Digits d;
    if (!rounding::split(v, d)) return false;
    const unsigned __int128 slack = static_cast<unsigned __int128>(units) * rounding::Table.five[d.n];
    return (d.rest > d.half ? d.rest - d.half : d.half - d.rest) > slack;
}

}  // namespace qv::Recognition
