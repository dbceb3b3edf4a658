// Values at exact rational points: rational formulas exactly (a decimal such
// as 0,1 is 1/10, not the double nearest it), removable holes by their limit,
// and the rest as Arb balls that hold the true value.

#include <gtest/gtest.h>

#include <cmath>

#include "expr/ExactPoint.h"

namespace qv::Recognition {
namespace {

TEST(ExactPoint, RationalFormulasAreExactAndHolesGiveTheirLimit) {
    struct Case {
        const char* formula;
        long xNum, xDen;
        bool value;      // f or its lowest terms has a value there
        bool hole;       // only its lowest terms
        long num, den;   // the exact value
    };
    const Case cases[] = {
        {"3*x-0,25", 1, 10, true, false, 1, 20},
        {"x^3/100", -3, 10, true, false, -27, 100000},
        {"(x^2-1)/(x-1)", 1, 1, true, true, 2, 1},
        {"(x^2-1)/(x-1)", 3, 2, true, false, 5, 2},
        {"1/(1/x)", 0, 1, true, true, 0, 1},
        {"1/x", 0, 1, false, false, 0, 1},
        {"x^(-2)", 1, 3, true, false, 9, 1},
        {"x^0", 0, 1, true, false, 1, 1},
        {"|x-0,5|", 1, 10, true, false, 2, 5},
    };
    PointValue v;
    fmpq_t x, expected;
    fmpq_init(x);
    fmpq_init(expected);
    for (const Case& k : cases) {
        const IntervalFormula f = IntervalFormula::compile(k.formula, ',');
        ASSERT_TRUE(f.ok()) << k.formula;
        ExactPoint point(f);
        fmpq_set_si(x, k.xNum, static_cast<ulong>(k.xDen));
        const bool has = point.at(x, 128, v);
        ASSERT_EQ(has, k.value) << k.formula << " at " << k.xNum << "/" << k.xDen;
        if (!has) continue;
        EXPECT_EQ(v.hole, k.hole) << k.formula;
        ASSERT_TRUE(v.exact) << k.formula;
        fmpq_set_si(expected, k.num, static_cast<ulong>(k.den));
        EXPECT_TRUE(fmpq_equal(v.q, expected)) << k.formula << " at " << k.xNum << "/" << k.xDen << " gives "
                                               << fmpq_get_str(nullptr, 10, v.q);
    }
    fmpq_clear(x);
    fmpq_clear(expected);
}

TEST(ExactPoint, OtherFormulasGiveBallsThatHoldTheValue) {
    struct Case {
        const char* formula;
        long xNum, xDen;
        double value;  // to 15 digits
    };
    const Case cases[] = {
        {"sin(x)", 1000000, 1, -0.349993502171293},
        {"sin(x)", 1000000000000000, 1, 0.858272793170236},
        {"exp(x)*pi", 1, 2, 5.17961063184875},
        {"sqrt(x)^2", 2, 1, 2},
        {"tg(x)", 3, 2, 14.1014199471717},
    };
    PointValue v;
    fmpq_t x;
    fmpq_init(x);
    for (const Case& k : cases) {
        const IntervalFormula f = IntervalFormula::compile(k.formula, ',');
        ExactPoint point(f);
        fmpq_set_si(x, k.xNum, static_cast<ulong>(k.xDen));
        ASSERT_TRUE(point.at(x, 128, v)) << k.formula;
        ASSERT_FALSE(v.exact) << k.formula;
        // Narrower than 2^-100 of the value, and within 1e-14 of it.
        EXPECT_LT(mag_cmp_2exp_si(arb_radref(v.ball), arf_abs_bound_lt_2exp_si(arb_midref(v.ball)) - 100), 0)
            << k.formula;
        EXPECT_NEAR(arf_get_d(arb_midref(v.ball), ARF_RND_NEAR), k.value, 1e-14 * (1 + std::abs(k.value)))
            << k.formula;
    }
    // No value where a ball cannot leave the domain: sqrt just below 0 is refused.
    const IntervalFormula root = IntervalFormula::compile("sqrt(x-1)", ',');
    ExactPoint point(root);
    fmpq_set_si(x, 999999, 1000000);
    EXPECT_FALSE(point.at(x, 128, v));
    fmpq_clear(x);
}

}  // namespace
}  // namespace qv::Recognition
