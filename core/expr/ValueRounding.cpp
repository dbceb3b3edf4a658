#include "expr/ValueRounding.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/NumberFormat.h"
#include "expr/ExtendedBits.h"

namespace qv::Recognition {

namespace {

// 10^-0 .. 10^-27, rounded; the powers themselves are exact (rounding::Table).
constexpr int MaxExactPower = 27;
struct InversePowers {
    std::array<long double, MaxExactPower + 1> value{};
    constexpr InversePowers() {
        for (int i = 0; i <= MaxExactPower; ++i) value[static_cast<size_t>(i)] = 1 / rounding::Table.tenLong[i];
    }
};
constexpr InversePowers InverseTen;

// The 15 significant digits of a (finite, > 0) as an integer d with
// 10^14 <= d <= 10^15 and a ~ d * 10^k, correctly rounded; false where this way
// cannot be sure (far from 1, or within reach of a half), and the text decides.
bool fifteenDigits(long double a, std::uint64_t& digits, int& k) {
    // The inline way's integers, but for an exact half.
    if (rounding::Digits d; rounding::split(a, d) && d.rest != d.half) {
        digits = d.whole + (d.rest > d.half ? 1 : 0);
        k = -d.n;
        return true;
    }
    // The scale k = E - 14 needs 10^|k| exact (|k| <= 27, with room for the
    // estimate of E being one too small).
    if (!(a >= 1e-12L && a < 1e41L)) return false;

    // E = floor(log10 a) is floor(b log10 2) or one more, b the binary exponent;
    // (b * 78913) >> 18 is floor(b log10 2) for |b| < 1650.
    const int e = (binaryExponent(a) * 78913) >> 18;
    k = e - 14;
    // t = a / 10^k in at most two roundings: |t - exact| < 2^-13 for t < 2^50.
    auto scaled = [&](int s) { return s >= 0 ? a * InverseTen.value[static_cast<size_t>(s)] : a * rounding::Table.tenLong[-s]; };
    long double t = scaled(k);
    if (t >= 1e15L) t = scaled(++k);
    if (t < 1e14L - 1) return false;  // cannot happen

    // Nearest integer of t < 2^63: adding and taking away 2^63 rounds it.
    const long double nearest = (t + 0x1p63L) - 0x1p63L;
    // Close to a half the computed t cannot tell which way the exact one rounds.
    if (std::fabs(std::fabs(t - nearest) - 0.5L) < 0x1p-11L) return false;
    digits = wholeBits(nearest);
    return true;
}

}  // namespace

long double roundThroughText(long double v) {
    // Every finite value's text reads; the fallback is never taken.
    return parseDecimalNumber(formatGeneral(v, '.'), '.').value_or(0.0L);
}

long double roundToValueTextAnySize(long double v) {
    if (v == 0) return 0;
    std::uint64_t d;
    int k;
    if (!fifteenDigits(std::fabs(v), d, k)) return roundThroughText(v);
    // digits * 10^k in one correctly rounded operation, as reading the text does
    // (d < 2^63 converts as a signed number, without the unsigned correction).
    const auto digits = static_cast<long double>(static_cast<std::int64_t>(d));
    const long double r = k >= 0 ? digits * rounding::Table.tenLong[k] : digits / rounding::Table.tenLong[-k];
    return v < 0 ? -r : r;
}

namespace {

// Two decimal digits for every number below 100.
struct DigitPairs {
    char text[200]{};
    constexpr DigitPairs() {
        for (int i = 0; i < 100; ++i) {
            text[2 * i] = static_cast<char>('0' + i / 10);
            text[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
    }
};
constexpr DigitPairs Pairs;

// The 8 digits of v < 10^8, leading zeros included.
void putEightDigits(char* p, std::uint32_t v) {
    const std::uint32_t high = v / 10000, low = v % 10000;
    std::memcpy(p, Pairs.text + 2 * (high / 100), 2);
    std::memcpy(p + 2, Pairs.text + 2 * (high % 100), 2);
    std::memcpy(p + 4, Pairs.text + 2 * (low / 100), 2);
    std::memcpy(p + 6, Pairs.text + 2 * (low % 100), 2);
}

char* putText(char* p, const char* s, size_t n) {
    std::memcpy(p, s, n);
    return p + n;
}

}  // namespace

char* putValueText(char* at, long double v, char sep) {
    std::uint64_t d;
    int k;
    if (v == 0 || !std::isfinite(v) || !fifteenDigits(std::fabs(v), d, k)) {
        const std::string text = formatGeneral(v, sep);
        return putText(at, text.data(), text.size());
    }
    if (d == 1000000000000000ULL) {
        d /= 10;
        ++k;
    }
    // d has 15 digits: 7 then 8, written as 16 with a leading zero.
    char digits[16];
    putEightDigits(digits, static_cast<std::uint32_t>(d / 100000000));
    putEightDigits(digits + 8, static_cast<std::uint32_t>(d % 100000000));
    const char* first = digits + 1;
    int count = 15;
    while (count > 1 && first[count - 1] == '0') --count;

    char* p = at;
    if (v < 0) *p++ = '-';
    const int E = k + 15;  // v = 0.d1d2... x 10^E
    if (E >= -3 && E <= 15) {
        if (E <= 0) {
            *p++ = '0';
            *p++ = sep;
            for (int i = 0; i < -E; ++i) *p++ = '0';
            p = putText(p, first, static_cast<size_t>(count));
        } else if (count <= E) {
            p = putText(p, first, static_cast<size_t>(count));
            for (int i = count; i < E; ++i) *p++ = '0';
        } else {
            p = putText(p, first, static_cast<size_t>(E));
            *p++ = sep;
            p = putText(p, first + E, static_cast<size_t>(count - E));
        }
        return p;
    }
    *p++ = first[0];
    if (count > 1) {
        *p++ = sep;
        p = putText(p, first + 1, static_cast<size_t>(count - 1));
    }
    *p++ = 'E';
    const std::string exponent = std::to_string(E - 1);
    return putText(p, exponent.data(), exponent.size());
}

void appendValueText(std::string& out, long double v, char sep) {
    char text[ValueTextMax];
    out.append(text, static_cast<size_t>(putValueText(text, v, sep) - text));
}

}  // namespace qv::Recognition
