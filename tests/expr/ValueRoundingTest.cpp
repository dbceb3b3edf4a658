// The rounding of every intermediate result must be exactly what writing the
// value text and reading it back gives, and the fast writer of value texts must
// write what formatGeneral writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "base/NumberFormat.h"
#include "expr/ValueRounding.h"
#include "ExtendedValues.h"

using namespace qv::Recognition;

namespace {

constexpr int Scale = test::SanitizerScale;
using test::sameBits;

::testing::AssertionResult roundsAsText(long double v) {
    const long double fast = roundToValueText(v), text = roundThroughText(v);
    if (sameBits(fast, text)) return ::testing::AssertionSuccess();
    char buf[200];
    std::snprintf(buf, sizeof buf, "%.21Lg: fast %.21Lg, through text %.21Lg", v, fast, text);
    return ::testing::AssertionFailure() << buf;
}

::testing::AssertionResult writesAsFormatGeneral(long double v, char sep) {
    std::string fast = "<";
    appendValueText(fast, v, sep);
    const std::string general = "<" + qv::formatGeneral(v, sep);
    if (fast == general) return ::testing::AssertionSuccess();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.21Lg", v);
    return ::testing::AssertionFailure() << buf << ": " << fast << " instead of " << general;
}

}  // namespace

// Halves between two 15-digit texts, the edges of each decade, the edges of the
// fast range and of the type.
TEST(ValueRounding, EdgesAndHalves) {
    const long double max = std::numeric_limits<long double>::max(), min = std::numeric_limits<long double>::min();
    const long double cases[] = {
        0, -0.0L, 1, -1, 0.1L, 0.3L, 1e15L, 1e15L - 1, 1e15L + 1, 1e14L, 1000000000000005.0L, 1000000000000015.0L,
        123456789012345.5L, 123456789012346.5L, 12345678901234.25L, 0.5L, 2.5e-1L, 9999999999999995.0L,
        999999999999999.5L, 99999999999999.95L, 1e-12L, 1e-12L * (1 - 1e-18L), 1e41L, 1e41L * (1 - 1e-18L),
        1e-5L, 3.14159265358979323846L, max, -max, min, min * 1.0000000000000005L, 3.362103143112095e-4932L,
        std::numeric_limits<long double>::denorm_min(), 1e4932L, 9.999999999999995e4931L};
    for (long double v : cases) {
        for (char sep : {',', '.'}) {
            EXPECT_TRUE(writesAsFormatGeneral(v, sep));
            EXPECT_TRUE(writesAsFormatGeneral(-v, sep));
        }
        EXPECT_TRUE(roundsAsText(v));
        EXPECT_TRUE(roundsAsText(-v));
        EXPECT_TRUE(roundsAsText(std::nextafter(v, 0.0L)));
        EXPECT_TRUE(roundsAsText(std::nextafter(v, max)));
    }
    EXPECT_EQ(roundToValueText(1.0L / 3), roundThroughText(1.0L / 3));
    EXPECT_FALSE(std::signbit(roundToValueText(-0.0L)));  // "0" reads as +0
}

// Random values: every bit pattern of the mantissa over the whole exponent
// range, and values close to the halves and to the powers of ten.
TEST(ValueRounding, MillionsOfValuesAgreeWithTheText) {  // both the value and the text
    std::mt19937_64 rng(424242);
    long double tens[80];  // 10^-30 .. 10^49
    for (int e = 0; e < 80; ++e) tens[e] = std::pow(10.0L, e - 30);
    auto ten = [&](int lo, int hi) { return tens[std::uniform_int_distribution<int>(lo, hi)(rng) + 30]; };
    const int n = 1000000 / Scale;
    int mismatches = 0;
    for (int i = 0; i < n && mismatches < 10; ++i) {
        long double v = 0;
        switch (i % 5 == 1 && i % 100 != 1 ? 0 : i % 5) {  // few far from 1: their texts are slow
        case 0:  // anywhere in the fast range and a little beyond it
            v = ten(-14, 42) * (1 + 9 * static_cast<long double>(std::uniform_real_distribution<double>(0, 1)(rng)));
            break;
        case 1:  // any mantissa, any exponent
            v = std::ldexp(static_cast<long double>(rng() | (1ULL << 63)),
                           std::uniform_int_distribution<int>(-16445, 16320)(rng));
            break;
        case 2: {  // 16 significant digits: the 16th decides
            const auto d = static_cast<long long>(rng() % 9000000000000000ULL) + 1000000000000000LL;
            v = static_cast<long double>(d) * ten(-28, 26);
            break;
        }
        case 3: {  // a 15-digit text and a half of its last digit
            const auto d = static_cast<long long>(rng() % 900000000000000ULL) + 100000000000000LL;
            v = (static_cast<long double>(d) * 10 + 5) * ten(-28, 26);
            break;
        }
        default: {  // next to a power of ten
            v = ten(-14, 42) * (1 + std::uniform_real_distribution<double>(-3, 3)(rng) * 1e-15L * ten(0, 3));
            break;
        }
        }
        if (rng() & 1) v = -v;
        if (!std::isfinite(v)) continue;
        if (!roundsAsText(v)) {
            ++mismatches;
            ADD_FAILURE() << roundsAsText(v).message();
        }
        if (const char sep = i & 2 ? ',' : '.'; !writesAsFormatGeneral(v, sep)) {
            ++mismatches;
            ADD_FAILURE() << writesAsFormatGeneral(v, sep).message();
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// The inline way decides the decade of a value from its binade and a table of
// first mantissas: every power of ten and of two in and around its sizes, and
// their neighbours a few units in the last place away.
TEST(ValueRounding, EveryDecadeAndBinadeEdgeOfTheInlineWay) {
    std::vector<long double> edges;
    for (int e = -14; e <= 16; ++e) edges.push_back(std::pow(10.0L, e));
    for (int b = -42; b <= 48; ++b) edges.push_back(std::ldexp(1.0L, b));
    int checked = 0;
    for (long double edge : edges) {
        long double v = edge;
        for (int i = 0; i < 4; ++i) v = std::nextafter(v, 0.0L);
        for (int i = 0; i < 9; ++i, v = std::nextafter(v, 2 * edge)) {
            for (long double s : {v, -v}) {
                EXPECT_TRUE(roundsAsText(s));
                EXPECT_TRUE(writesAsFormatGeneral(s, ','));
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, static_cast<int>(edges.size()) * 18);
}

// Whether a distance can change the text: a value exactly between two texts
// cannot move at all, one a few units from a half moves by fewer units only,
// and a 15-digit value's own nearest value moves far.
TEST(ValueRounding, RoundsAlikeWithinKnowsTheDistanceToTheHalf) {
    const long double half = 1.234567890123455L;  // the half between ...345 and ...346, not exact in binary
    long double below = half, above = half;
    for (int i = 0; i < 8; ++i) below = std::nextafter(below, 0.0L), above = std::nextafter(above, 2.0L);
    EXPECT_FALSE(roundsAlikeWithin(half, 1));
    EXPECT_TRUE(roundsAlikeWithin(below, 4));
    EXPECT_FALSE(roundsAlikeWithin(below, 12));
    EXPECT_TRUE(roundsAlikeWithin(above, 4));
    EXPECT_FALSE(roundsAlikeWithin(above, 12));
    EXPECT_TRUE(roundsAlikeWithin(1.23456789012345L, 10000));
    EXPECT_TRUE(roundsAlikeWithin(-1.23456789012345L, 10000));
    EXPECT_FALSE(roundsAlikeWithin(1.23456789012345L, 100000));  // half a digit is about 90,000 units
    for (long double outside : {0.0L, 1e-13L, 1e15L, std::numeric_limits<long double>::infinity()})
        EXPECT_FALSE(roundsAlikeWithin(outside, 1));
}
