#include "expr/QuickTrig.h"

#include <cmath>

#include "expr/ExtendedBits.h"

namespace qv::Recognition {

namespace {

// pi/2 = P1 + P2 + P3 to about 2^-200: P1 and P2 have 44 bits, so k P1 and k P2
// are exact for |k| < 2^20, and x - k P1 is exact (the two are close).
constexpr long double P1 = 0xc90fdaa221600000p-63L;
constexpr long double P2 = 0x8c234c4c66200000p-107L;
constexpr long double P3 = 0x8b80dc1cd129024ep-151L;
constexpr long double TwoOverPi = 0xa2f9836e4e44152ap-64L;

constexpr long double factorial(int n) {
    long double f = 1;
    for (int i = 2; i <= n; ++i) f *= i;  // exact up to 25! in the 64-bit mantissa
    return f;
}

// The series of sin r and cos r for |r| <= pi/4 (slightly more when k was
// rounded the other way): the first left-out terms are below 2^-68 of the value.
constexpr int SineTerms = 9;    // r^3 .. r^19
constexpr int CosineTerms = 10; // r^2 .. r^20
struct Series {
    long double sine[SineTerms]{}, cosine[CosineTerms]{};
    constexpr Series() {
        for (int i = 0; i < SineTerms; ++i) sine[i] = (i % 2 ? 1 : -1) / factorial(2 * i + 3);
        for (int i = 0; i < CosineTerms; ++i) cosine[i] = (i % 2 ? 1 : -1) / factorial(2 * i + 2);
    }
};
constexpr Series Coefficients;

// p(z) = sum c[i] z^i by its even and its odd terms, two chains of half the
// length that the processor runs side by side.
template <int N> long double series(const long double (&c)[N], long double z) {
    const long double z2 = z * z;
    long double even = c[(N - 1) & ~1], odd = c[(N - 2) | 1];
    for (int i = ((N - 1) & ~1) - 2; i >= 0; i -= 2) even = even * z2 + c[i];
    for (int i = ((N - 2) | 1) - 2; i >= 1; i -= 2) odd = odd * z2 + c[i];
    return even + z * odd;
}

long double sineOfReduced(long double r) {
    const long double z = r * r;
    return r + r * z * series(Coefficients.sine, z);
}

long double cosineOfReduced(long double r) {
    const long double z = r * r;
    return 1 + z * series(Coefficients.cosine, z);
}

// x = k pi/2 + r with |r| about pi/4 at most; quarter = k mod 4.
bool reduce(long double x, long double& r, unsigned& quarter) {
    const long double a = std::fabs(x);
    if (!(a >= 0x1p-32L && a <= 0x1p20L)) return false;
    // Adding and taking away 1.5 * 2^63 rounds to a whole number in this type.
    const long double shifted = x * TwoOverPi + 0x1.8p63L;
    const long double k = shifted - 0x1.8p63L;
    r = ((x - k * P1) - k * P2) - k * P3;
    // Near a multiple of pi/2 the parts' rounding would be a large share of r.
    if (k != 0 && std::fabs(r) < 0x1p-32L) return false;
    // The mantissa of the sum is 1.5 * 2^63 + k, and 4 divides 1.5 * 2^63.
    quarter = static_cast<unsigned>(mantissaOf(shifted)) & 3u;
    return true;
}

// sin(k pi/2 + r) for k mod 4 = quarter mod 4.
long double sineOfQuarter(long double r, unsigned quarter) {
    switch (quarter & 3u) {
    case 0: return sineOfReduced(r);
    case 1: return cosineOfReduced(r);
    case 2: return -sineOfReduced(r);
    default: return -cosineOfReduced(r);
    }
}

}  // namespace

bool quickSineCosine(long double x, long double& sine, long double& cosine) {
    long double r;
    unsigned q;
    if (!reduce(x, r, q)) return false;
    const long double s = sineOfReduced(r), c = cosineOfReduced(r);
    switch (q) {
    case 0: sine = s; cosine = c; break;
    case 1: sine = c; cosine = -s; break;
    case 2: sine = -s; cosine = -c; break;
    default: sine = -c; cosine = s; break;
    }
    return true;
}

bool quickSine(long double x, long double& y) {
    long double r;
    unsigned q;
    if (!reduce(x, r, q)) return false;
    y = sineOfQuarter(r, q);
    return true;
}

// cos x = sin(x + pi/2): one quarter further.
bool quickCosine(long double x, long double& y) {
    long double r;
    unsigned q;
    if (!reduce(x, r, q)) return false;
    y = sineOfQuarter(r, q + 1);
    return true;
}

}  // namespace qv::Recognition
