// Values at exact rational points: rational formulas exactly (a decimal such
// as 0,1 is 1/10, not the double nearest it), removable holes by their limit,
// and the rest as Arb balls that hold the true value.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "expr/ExactPoint.h"

namespace qv::Recognition {
namespace {

// The formula's value at xNum/xDen: none where value is false, else exactly
// num/den; hole (1 or 0, -1 for either) says whether that is a hole's limit.
void expectExactAt(const char* formula, long xNum, long xDen, bool value, long num, long den, int hole = -1) {
    SCOPED_TRACE(std::string(formula) + " at " + std::to_string(xNum) + "/" + std::to_string(xDen));
    const IntervalFormula f = IntervalFormula::compile(formula, ',');
    ASSERT_TRUE(f.ok());
    ExactPoint point(f);
    PointValue v;
    fmpq_t x, expected;
    fmpq_init(x);
    fmpq_init(expected);
    fmpq_set_si(x, xNum, static_cast<ulong>(xDen));
    const bool has = point.at(x, 128, v);
    EXPECT_EQ(has, value);
    if (has && value) {
        if (hole >= 0) EXPECT_EQ(v.hole, hole == 1);
        EXPECT_TRUE(v.exact);
        fmpq_set_si(expected, num, static_cast<ulong>(den));
        if (v.exact) EXPECT_TRUE(fmpq_equal(v.q, expected)) << "gives " << fmpq_get_str(nullptr, 10, v.q);
    }
    fmpq_clear(x);
    fmpq_clear(expected);
}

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
    for (const Case& k : cases) expectExactAt(k.formula, k.xNum, k.xDen, k.value, k.num, k.den, k.hole ? 1 : 0);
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

// The steps and mod are exact at every rational, and at a ball that holds
// none of their jumps (floor(x*pi) at 1 is 3); a ball across a jump has no value.
TEST(ExactPoint, StepsModMinAndMaxAreExactAtRationalsAndAtBallsClearOfTheirJumps) {
    struct Case {
        const char* formula;
        long xNum, xDen;
        bool value;
        long num, den;
    };
    const Case cases[] = {
        {"floor(x)", -3, 2, true, -2, 1},    {"floor(x)", 2, 1, true, 2, 1},     {"floor(x)", -1, 3, true, -1, 1},
        {"ceil(x)", -3, 2, true, -1, 1},     {"ceil(x)", 2, 1, true, 2, 1},      {"ceil(x)", 1, 3, true, 1, 1},
        {"round(x)", 5, 2, true, 3, 1},      {"round(x)", -5, 2, true, -3, 1},   {"round(x)", 1, 2, true, 1, 1},
        {"round(x)", -1, 2, true, -1, 1},    {"round(x)", 49, 100, true, 0, 1},  {"round(x)", -51, 100, true, -1, 1},
        {"sign(x)", 0, 1, true, 0, 1},       {"sign(x)", -1, 7, true, -1, 1},    {"sign(x)*5", 1, 7, true, 5, 1},
        {"floor(x/3)*2", 3, 1, true, 2, 1},  {"floor(x/3)*2", -1, 1, true, -2, 1},
        {"min(x;1-x)", 1, 3, true, 1, 3},    {"max(x;1-x)", 1, 3, true, 2, 3},   {"min(x;x)", 1, 3, true, 1, 3},
        {"max(x;2;-x)", -5, 1, true, 5, 1},
        // min and max of an exact value and a ball that the ball tells apart: the exact one, as it is.
        {"min(x;sin(x))", -1, 2, true, -1, 2}, {"max(cbrt(x);x)", 8, 1, true, 8, 1},
        {"mod(x;2)", -7, 2, true, 1, 2},       {"mod(-7;3)", 0, 1, true, 2, 1},    {"mod(x;-3)", 7, 1, true, -2, 1},
        {"mod(x;x)", 0, 1, false, 0, 1},       {"floor(mod(x*pi;1)*10)", 1, 1, true, 1, 1},
        // Balls: pi x, sin x, e x.
        {"floor(x*pi)", 1, 1, true, 3, 1},   {"ceil(-x*pi)", 1, 1, true, -3, 1}, {"round(x*pi)", 1, 2, true, 2, 1},
        {"round(-x*pi)", 1, 2, true, -2, 1}, {"round(sin(x))", 1, 10, true, 0, 1}, {"sign(sin(x))", 4, 1, true, -1, 1},
        {"sign(x-e)", 3, 1, true, 1, 1},     {"floor(e*x)", 1, 1, true, 2, 1},   {"floor(sin(x)*0)", 1, 1, true, 0, 1},
        // A ball across a jump: floor(pi - pi) is 0, but no ball tells it.
        {"floor(x*pi-pi)", 1, 1, false, 0, 1}, {"sign(sin(x*pi))", 1, 1, false, 0, 1},
    };
    for (const Case& k : cases) expectExactAt(k.formula, k.xNum, k.xDen, k.value, k.num, k.den);
}

// The continuous new functions give balls that hold Arb's own value at a
// higher precision, and agree with it to the precision asked for.
TEST(ExactPoint, NewFunctionsGiveBallsThatHoldArbsValue) {
    struct Case {
        const char* formula;
        long xNum, xDen;
        void (*reference)(arb_t out, const arb_t x, slong prec);
    };
    const Case cases[] = {
        {"cbrt(x)", -27, 8, [](arb_t o, const arb_t x, slong p) { arb_neg(o, x), arb_root_ui(o, o, 3, p), arb_neg(o, o); }},
        {"cbrt(x)", 2, 1, [](arb_t o, const arb_t x, slong p) { arb_root_ui(o, x, 3, p); }},
        {"sinh(x)", -7, 3, [](arb_t o, const arb_t x, slong p) { arb_sinh(o, x, p); }},
        {"cosh(x)", -7, 3, [](arb_t o, const arb_t x, slong p) { arb_cosh(o, x, p); }},
        {"tanh(x)", 1, 1000, [](arb_t o, const arb_t x, slong p) { arb_tanh(o, x, p); }},
        {"tanh(x)", 40, 1, [](arb_t o, const arb_t x, slong p) { arb_tanh(o, x, p); }},
        {"e^x", 1, 3, [](arb_t o, const arb_t x, slong p) { arb_exp(o, x, p); }},
        {"min(x;sin(x))", 1, 2, [](arb_t o, const arb_t x, slong p) { arb_sin(o, x, p); }},
        {"max(cbrt(x);x)", 1, 8, [](arb_t o, const arb_t x, slong p) { arb_root_ui(o, x, 3, p); }},
    };
    PointValue v;
    fmpq_t x;
    fmpq_init(x);
    arb_t xb, ref;
    arb_init(xb);
    arb_init(ref);
    for (const Case& k : cases) {
        const IntervalFormula f = IntervalFormula::compile(k.formula, ',');
        ASSERT_TRUE(f.ok()) << k.formula;
        ExactPoint point(f);
        fmpq_set_si(x, k.xNum, static_cast<ulong>(k.xDen));
        ASSERT_TRUE(point.at(x, 128, v)) << k.formula;
        arb_set_fmpq(xb, x, 512);
        k.reference(ref, xb, 512);
        ASSERT_FALSE(v.exact) << k.formula;
        EXPECT_TRUE(arb_contains(v.ball, ref)) << k.formula << " at " << k.xNum << "/" << k.xDen;
        EXPECT_LT(mag_cmp_2exp_si(arb_radref(v.ball), arf_abs_bound_lt_2exp_si(arb_midref(ref)) - 100), 0)
            << k.formula;
    }
    arb_clear(xb);
    arb_clear(ref);
    fmpq_clear(x);
}

}  // namespace
}  // namespace qv::Recognition
