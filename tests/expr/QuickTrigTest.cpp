// The quick sine and cosine must stay within a quarter of their slack of the
// library's values, and what the evaluator makes of them (the 15-digit values)
// must be the library's, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "expr/FormulaOps.h"
#include "expr/QuickTrig.h"
#include "expr/ValueRounding.h"
#include "ExtendedValues.h"

using namespace qv::Recognition;

namespace {

constexpr int Scale = test::SanitizerScale;
using test::sameBits;

// |a - b| in units in the last place of b.
long double unitsApart(long double a, long double b) {
    int e;
    std::frexp(b, &e);
    return std::fabs(a - b) / std::ldexp(1.0L, e - 64);
}

// Arguments of every size the quick way takes, and the multiples of pi/2 and
// pi/4 near which its reduction or its series are at their weakest.
long double argument(std::mt19937_64& rng, int i) {
    std::uniform_real_distribution<double> unit(-1, 1);
    const long double wide[] = {1e-9L, 1e-3L, 0.8L, 4, 100, 1e4L, 1e6L};
    switch (i % 3) {
    case 0: return unit(rng) * wide[static_cast<size_t>(i / 3) % 7] + unit(rng) * 1e-18L;
    case 1: {
        const long double k = std::floor(unit(rng) * 600000);
        return k * 1.57079632679489661923132169163975144L + unit(rng) * 1e-6L;
    }
    default: {
        const long double k = std::floor(unit(rng) * 100) + 0.5L;
        return k * 1.57079632679489661923132169163975144L + unit(rng) * 1e-12L;
    }
    }
}

}  // namespace

TEST(QuickTrig, WithinAQuarterOfTheSlackOfTheLibrary) {
    std::mt19937_64 rng(20261225);
    long double worst = 0;
    int taken = 0;
    const int n = 3000000 / Scale;
    for (int i = 0; i < n; ++i) {
        const long double x = argument(rng, i);
        long double s, c, s2, c2;
        if (!quickSineCosine(x, s, c)) continue;
        ++taken;
        ASSERT_TRUE(quickSine(x, s2) && quickCosine(x, c2));
        ASSERT_TRUE(sameBits(s, s2) && sameBits(c, c2)) << static_cast<double>(x);
        worst = std::max({worst, unitsApart(s, std::sin(x)), unitsApart(c, std::cos(x))});
        if (worst > QuickTrigSlack / 4.0L) FAIL() << "x = " << static_cast<double>(x) << ": " << static_cast<double>(worst);
    }
    EXPECT_GT(taken, n * 9 / 10);
    RecordProperty("worst_units", std::to_string(static_cast<double>(worst)));
}

TEST(QuickTrig, RefusesWhatItCannotReduce) {
    long double y;
    for (long double x : {0.0L, 1e-12L, 0x1p20L * 1.5L, 1e30L, std::numeric_limits<long double>::infinity(),
                          std::numeric_limits<long double>::quiet_NaN()})
        EXPECT_FALSE(quickSine(x, y)) << static_cast<double>(x);
    // The multiple of pi/2 nearest to 10^5 / (pi/2) turns, to the type's precision.
    const long double nearMultiple = 63662 * 1.57079632679489661923132169163975144L;
    if (quickSine(nearMultiple, y)) {
        EXPECT_LE(unitsApart(y, std::sin(nearMultiple)), QuickTrigSlack / 4.0L);
    }
}

// The evaluator's sine, cosine, tangent and cotangent, rounded as every step
// is, against the library's functions rounded the same way; and where the
// library's divisor is below Epsilon both fail.
TEST(QuickTrig, TheEvaluatorsValuesAreTheLibrarys) {
    std::mt19937_64 rng(77);
    const int n = 1000000 / Scale;
    int mismatches = 0;
    for (int i = 0; i < n && mismatches < 10; ++i) {
        const long double x = argument(rng, i);
        for (auto [row, expected] : {std::pair{0, std::sin(x)}, std::pair{1, std::cos(x)}}) {
            long double out = 0;
            ASSERT_EQ(ops::function(row, x, out), ops::Status::Ok);
            if (!sameBits(roundToValueText(out), roundToValueText(expected))) {
                ++mismatches;
                ADD_FAILURE() << ops::FunctionName[row] << " " << static_cast<double>(x);
            }
        }
        for (int row : {2, 3}) {  // tg, ctg
            const long double num = row == 2 ? std::sin(x) : std::cos(x), den = row == 2 ? std::cos(x) : std::sin(x);
            long double out = 0;
            const ops::Status st = ops::function(row, x, out);
            if (std::fabs(den) < Epsilon) {
                EXPECT_EQ(st, ops::Status::Fail) << static_cast<double>(x);
                continue;
            }
            ASSERT_EQ(st, ops::Status::Ok) << static_cast<double>(x);
            if (!sameBits(roundToValueText(out), roundToValueText(num / den))) {
                ++mismatches;
                ADD_FAILURE() << ops::FunctionName[row] << " " << static_cast<double>(x);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}
