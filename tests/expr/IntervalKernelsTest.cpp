// Each kernel of exact drawing's interval engine on random intervals of every
// size and sign against Arb at 256 bits, or exact values where a double
// operation has one: every true value must lie in the kernel's result, with no
// slack at all, and the decorations must say where the operation has no value.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ArbReference.h"
#include "expr/FormulaOps.h"
#include "expr/IntervalKernels.h"

namespace qv::Recognition {
namespace {

using reference::Ball;
using reference::holdsValue;
using reference::RandomReals;
using reference::show;
using reference::Value;
using reference::within;

constexpr double Inf = std::numeric_limits<double>::infinity();

bool holds(Interval v, double x) { return v.lo <= x && x <= v.hi; }

TEST(IntervalKernels, SumsDifferencesAndNegationsHoldEveryExactValue) {
    RandomReals r(101);
    Ball x, y, z;
    for (int n = 0; n < 40000; ++n) {
        const Interval a = r.interval(), b = r.interval();
        const Interval s = kernels::sum(a, b), d = kernels::difference(a, b), m = kernels::negation(a);
        for (int k = 0; k < 6; ++k) {
            const double px = r.inside(a), py = r.inside(b);
            arb_set_d(x, px);
            arb_set_d(y, py);
            arb_add(z, x, y, ARF_PREC_EXACT);
            ASSERT_TRUE(within(s, z)) << show(a) << " + " << show(b) << " = " << show(s) << " misses " << show(px)
                                      << " + " << show(py);
            arb_sub(z, x, y, ARF_PREC_EXACT);
            ASSERT_TRUE(within(d, z)) << show(a) << " - " << show(b) << " = " << show(d) << " misses " << show(px)
                                      << " - " << show(py);
            arb_neg(z, x);
            ASSERT_TRUE(within(m, z)) << "-" << show(a) << " = " << show(m) << " misses -" << show(px);
        }
    }
}

TEST(IntervalKernels, ProductsHoldEveryExactProduct) {
    RandomReals r(202);
    Ball x, y, z;
    for (int n = 0; n < 40000; ++n) {
        const Interval a = r.interval(), b = r.interval();
        const Interval p = kernels::multiply(a, b);
        for (int k = 0; k < 6; ++k) {
            const double px = r.inside(a), py = r.inside(b);
            arb_set_d(x, px);
            arb_set_d(y, py);
            arb_mul(z, x, y, ARF_PREC_EXACT);
            ASSERT_TRUE(within(p, z)) << show(a) << " * " << show(b) << " = " << show(p) << " misses " << show(px)
                                      << " * " << show(py);
        }
    }
}

TEST(IntervalKernels, QuotientsHoldEveryValueAndMarkTheZeroDivisors) {
    RandomReals r(303);
    for (int n = 0; n < 40000; ++n) {
        const Interval a = r.interval(), b = r.interval();
        ValueSet q;
        kernels::divide(a, b, q);
        const bool zeroDivisor = holds(b, 0);
        SCOPED_TRACE(show(a) + " / " + show(b) + " = " + show(q));
        ASSERT_EQ(q.defined, !zeroDivisor);
        ASSERT_EQ(q.continuous, !zeroDivisor);
        const bool inside = b.lo < 0 && b.hi > 0;
        const Interval inv = inside ? Interval{} : kernels::reciprocal(b);
        for (int k = 0; k < 6; ++k) {
            const double px = r.inside(a), py = r.inside(b);
            if (py == 0) continue;
            const Ball x(px), y(py);
            ASSERT_TRUE(holdsValue(q, [&](Value& v, slong p) { return arb_div(v.ball, x, y, p), true; }))
                << "misses " << show(px) << " / " << show(py);
            if (inside) continue;
            ASSERT_TRUE(holdsValue(inv, [&](Value& v, slong p) { return arb_inv(v.ball, y, p), true; }))
                << "1 / " << show(b) << " = " << show(inv) << " misses 1 / " << show(py);
        }
    }
}

double floorOf(double v) { return std::floor(v); }
double ceilOf(double v) { return std::ceil(v); }
double roundOf(double v) { return std::round(v); }
double signOf(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// The domain of each function as the language gives it, for the decorations.
struct FunctionCase {
    ops::Function f;
    const char* name;
    double lo, hi;  // the domain's closed ends (infinite: none); an open end is excluded below
    bool openLo;    // lo itself has no value (ln, lg)
    int poles;      // 0 none, 1 at pi/2 + k pi (tg), 2 at k pi (ctg)
    double (*step)(double) = nullptr;  // a step function: continuous only where this does not change
};

const FunctionCase Functions[] = {
    {ops::Function::Sin, "sin", -Inf, Inf, false, 0},     {ops::Function::Cos, "cos", -Inf, Inf, false, 0},
    {ops::Function::Tg, "tg", -Inf, Inf, false, 1},       {ops::Function::Ctg, "ctg", -Inf, Inf, false, 2},
    {ops::Function::Arcsin, "arcsin", -1, 1, false, 0},   {ops::Function::Arccos, "arccos", -1, 1, false, 0},
    {ops::Function::Arctg, "arctg", -Inf, Inf, false, 0}, {ops::Function::Arcctg, "arcctg", -Inf, Inf, false, 0},
    {ops::Function::Abs, "abs", -Inf, Inf, false, 0},     {ops::Function::Ln, "ln", 0, Inf, true, 0},
    {ops::Function::Lg, "lg", 0, Inf, true, 0},           {ops::Function::Exp, "exp", -Inf, Inf, false, 0},
    {ops::Function::Sqrt, "sqrt", 0, Inf, false, 0},
    {ops::Function::Floor, "floor", -Inf, Inf, false, 0, floorOf},
    {ops::Function::Ceil, "ceil", -Inf, Inf, false, 0, ceilOf},
    {ops::Function::Round, "round", -Inf, Inf, false, 0, roundOf},
    {ops::Function::Sign, "sign", -Inf, Inf, false, 0, signOf},
    {ops::Function::Cbrt, "cbrt", -Inf, Inf, false, 0},   {ops::Function::Sinh, "sinh", -Inf, Inf, false, 0},
    {ops::Function::Cosh, "cosh", -Inf, Inf, false, 0},   {ops::Function::Tanh, "tanh", -Inf, Inf, false, 0},
};

TEST(IntervalKernels, FunctionsHoldTheirValuesAtTheEndsAndInsideWithTheRightDecorations) {
    RandomReals r(404);
    std::string why;
    for (const FunctionCase& c : Functions) {
        for (int n = 0; n < 6000; ++n) {
            const Interval v = r.interval();
            ValueSet out;
            kernels::function(c.f, v, out);
            SCOPED_TRACE(std::string(c.name) + show(v) + " = " + show(out));
            // Defined exactly where the interval lies in the domain and holds no pole.
            const bool inDomain = v.lo >= c.lo && v.hi <= c.hi && !(c.openLo && v.lo == c.lo);
            if (c.step) {
                // Defined everywhere; continuous exactly where no jump lies in the interval.
                ASSERT_TRUE(out.defined);
                ASSERT_EQ(out.continuous, c.step(v.lo) == c.step(v.hi));
            } else if (c.poles == 0) {
                ASSERT_EQ(out.defined, inDomain);
                ASSERT_EQ(out.continuous, inDomain);
            } else if (reference::holdsMultipleOfPi(v.lo, v.hi, c.poles == 1) != 0) {
                ASSERT_FALSE(out.defined);
                ASSERT_FALSE(out.continuous);
            }
            for (int k = 0; k < 10; ++k) {
                const double x = r.inside(v);
                ASSERT_TRUE(holdsValue(out, [&](Value& y, slong p) { return reference::valueOf(c.f, x, y, p); }, &why))
                    << "misses " << why << " at " << show(x);
            }
        }
    }
}

// The largest values of sin and cos lie between doubles: an interval round a
// peak must reach beyond the values at its ends, up to what the double nearest
// the peak gives.
TEST(IntervalKernels, SinesAndCosinesReachThePeaksInsideTheInterval) {
    RandomReals r(505);
    std::string why;
    for (int n = 0; n < 20000; ++n) {
        const long k = r.pick(2) ? r.pick(201) - 100 : static_cast<long>(r.sign() * r.pick(600000000));
        const double c = RandomReals::halfPiMultiple(k), m = std::max(1.0, std::fabs(c));
        const Interval v{c - std::ldexp(m, -2 - r.pick(26)) * (0.5 + r.unit()),
                         c + std::ldexp(m, -2 - r.pick(26)) * (0.5 + r.unit())};
        for (ops::Function f : {ops::Function::Sin, ops::Function::Cos}) {
            ValueSet out;
            kernels::function(f, v, out);
            for (double x : {c, std::nextafter(c, Inf), std::nextafter(c, -Inf), v.lo, v.hi}) {
                ASSERT_TRUE(holdsValue(out, [&](Value& y, slong p) { return reference::valueOf(f, x, y, p); }, &why))
                    << (f == ops::Function::Sin ? "sin" : "cos") << show(v) << " = " << show(out) << " misses " << why
                    << " at " << show(x);
            }
        }
    }
}

// Round the poles of tg and ctg the values run off to both infinities on
// either side; the two pieces must hold them all.
TEST(IntervalKernels, TangentsSplitAtTheirPolesAndHoldTheValuesOnBothSides) {
    RandomReals r(606);
    std::string why;
    for (int n = 0; n < 20000; ++n) {
        const bool cot = r.pick(2);
        const long k = (r.pick(2) ? r.pick(201) - 100 : static_cast<long>(r.sign() * r.pick(300000000))) * 2 +
                       (cot ? 0 : 1);
        const double c = RandomReals::halfPiMultiple(k), m = std::max(1.0, std::fabs(c));
        // Often the narrowest interval round the pole: the double nearest it and its neighbour,
        // where working out the pole's position must not lose it.
        const Interval v = r.pick(3) == 0
                               ? (r.pick(2) ? Interval{std::nextafter(c, -Inf), c} : Interval{c, std::nextafter(c, Inf)})
                               : Interval{c - std::ldexp(m, -1 - r.pick(52)) * r.unit(),
                                          c + std::ldexp(m, -1 - r.pick(52)) * r.unit()};
        const ops::Function f = cot ? ops::Function::Ctg : ops::Function::Tg;
        ValueSet out;
        kernels::function(f, v, out);
        SCOPED_TRACE((cot ? "ctg" : "tg") + show(v) + " = " + show(out));
        if (reference::holdsMultipleOfPi(v.lo, v.hi, !cot) != 0) {
            ASSERT_FALSE(out.defined);
            ASSERT_FALSE(out.continuous);
        }
        for (int j = 0; j < 8; ++j) {
            const double x = j < 3 ? (j == 0 ? c : std::nextafter(c, j == 1 ? Inf : -Inf)) : r.inside(v);
            if (x < v.lo || x > v.hi) continue;
            ASSERT_TRUE(holdsValue(out, [&](Value& y, slong p) { return reference::valueOf(f, x, y, p); }, &why))
                << "misses " << why << " at " << show(x);
        }
    }
}

// Poles that lie closer to a double than the arithmetic that places them can
// tell: the narrowest interval round each must still be split there.
TEST(IntervalKernels, TangentsKeepThePolesThatLieWithinARoundingOfAnEnd) {
    RandomReals r(607);
    Ball pole, gap;
    std::string why;
    int found = 0;
    for (int n = 0; n < 400000 && found < 200; ++n) {
        const long k = static_cast<long>(r.sign() * r.pick(600000000));  // k pi / 2, up to 1e9
        const double c = RandomReals::halfPiMultiple(k);
        arb_const_pi(pole, 256);
        arb_mul_si(pole, pole, k, 256);
        arb_mul_2exp_si(pole, pole, -1);
        arb_sub(gap, pole, Ball(c), 256);  // from the pole's nearest double to the pole
        // Within 2^-63 of the pole's size: about what long double arithmetic tells apart.
        Ball size;
        arb_abs(size, gap);
        arb_mul_2exp_si(size, size, 63 - std::ilogb(c));
        if (!(c != 0 && arb_lt(size, Ball(1.0)))) continue;
        ++found;
        const bool above = arb_is_positive(gap);
        const Interval v = above ? Interval{c, std::nextafter(c, Inf)} : Interval{std::nextafter(c, -Inf), c};
        const ops::Function f = k % 2 ? ops::Function::Tg : ops::Function::Ctg;
        ValueSet out;
        kernels::function(f, v, out);
        SCOPED_TRACE((k % 2 ? "tg" : "ctg") + show(v) + " = " + show(out));
        ASSERT_FALSE(out.defined);
        ASSERT_FALSE(out.continuous);
        for (double x : {v.lo, v.hi})
            ASSERT_TRUE(holdsValue(out, [&](Value& y, slong p) { return reference::valueOf(f, x, y, p); }, &why))
                << "misses " << why << " at " << show(x);
    }
    EXPECT_GT(found, 20);
}

// Far from 0, up to 10^15 and beyond, sin and cos of a narrow interval are as
// narrow as their slope makes them (Arb reduces the ends exactly), and hold
// every value at its ends and inside.
TEST(IntervalKernels, SinesAndCosinesFarFromZeroStayNarrow) {
    RandomReals r(508);
    std::string why;
    for (int n = 0; n < 4000; ++n) {
        const double c = std::ldexp(1 + r.unit(), 30 + r.pick(70)) * r.sign();  // 10^9 to 10^30
        const double ulp = std::nextafter(std::fabs(c), Inf) - std::fabs(c);
        const Interval v{c, c + ulp * (1 + r.pick(8))};
        for (ops::Function f : {ops::Function::Sin, ops::Function::Cos}) {
            ValueSet out;
            kernels::function(f, v, out);
            ASSERT_EQ(out.count, 1);
            // |f'| <= 1: the values spread no wider than the interval, bar a peak's rounding.
            EXPECT_LE(out.piece[0].hi - out.piece[0].lo, 2 * (v.hi - v.lo) + 1e-15) << show(v);
            for (double x : {v.lo, v.hi, v.lo + (v.hi - v.lo) / 2})
                ASSERT_TRUE(holdsValue(out, [&](Value& y, slong p) { return reference::valueOf(f, x, y, p); }, &why))
                    << show(v) << " misses " << why << " at " << show(x);
        }
    }
}

// A pole of tg or ctg a few doubles beyond an end of an interval, at any size
// up to 10^15: the interval holds no pole, and its value is one continuous piece.
TEST(IntervalKernels, TangentsSeeAPoleJustBeyondAnEndAsOutside) {
    RandomReals r(609);
    std::string why;
    int outside = 0;
    for (int n = 0; n < 4000; ++n) {
        const bool cot = r.pick(2);
        const long k = static_cast<long>(r.sign() * r.pick(300000000000000L)) * 2 + (cot ? 0 : 1);
        const double c = RandomReals::halfPiMultiple(k);
        // An interval of one to four doubles' width ending one to three doubles before c or after it.
        const double dir = r.pick(2) ? Inf : -Inf;
        double end = c;
        for (int i = 0, m = 1 + r.pick(3); i < m; ++i) end = std::nextafter(end, -dir);
        double far = end;
        for (int i = 0, m = 1 + r.pick(4); i < m; ++i) far = std::nextafter(far, -dir);
        const Interval v = dir > 0 ? Interval{far, end} : Interval{end, far};
        const int poles = reference::holdsMultipleOfPi(v.lo, v.hi, !cot);
        if (poles != 0) continue;
        ++outside;
        const ops::Function f = cot ? ops::Function::Ctg : ops::Function::Tg;
        ValueSet out;
        kernels::function(f, v, out);
        SCOPED_TRACE((cot ? "ctg" : "tg") + show(v) + " = " + show(out));
        ASSERT_TRUE(out.continuous);
        ASSERT_EQ(out.count, 1);
        for (double x : {v.lo, v.hi})
            ASSERT_TRUE(holdsValue(out, [&](Value& y, slong p) { return reference::valueOf(f, x, y, p); }, &why))
                << "misses " << why << " at " << show(x);
    }
    EXPECT_GT(outside, 1000);
}

TEST(IntervalKernels, WholePowersHoldEveryPowerOfEveryBase) {
    RandomReals r(707);
    std::string why;
    const unsigned long large[] = {17, 31, 64, 100, 1001, 65537, 1ul << 40, 1000000000000000000ul};
    for (int n = 0; n < 20000; ++n) {
        const unsigned long e = r.pick(3) ? 1 + static_cast<unsigned long>(r.pick(20)) : large[r.pick(8)];
        const Interval v = r.interval();
        const Interval p = kernels::wholePower(v, e);
        for (int k = 0; k < 6; ++k) {
            const double a = r.inside(v);
            auto powerAt = [e](double base) {
                return [e, base](Value& y, slong prec) {
                    arb_pow_ui(y.ball, Ball(base), e, prec);
                    if (base >= 0 || e % 2 == 0) y.min = 0;
                    return true;
                };
            };
            ASSERT_TRUE(holdsValue(p, powerAt(a), &why))
                << show(v) << "^" << e << " = " << show(p) << " misses " << show(a) << "^" << e << " = " << why;
            if (e > 40) continue;
            const double m = std::fabs(a);
            const Interval s{kernels::smallPower(m, e, true), kernels::smallPower(m, e, false)};
            ASSERT_TRUE(holdsValue(s, powerAt(m), &why)) << show(m) << "^" << e << " by products: " << show(s);
        }
    }
}

TEST(IntervalKernels, IntegerPowersHoldEveryPowerAndMarkZeroToANegativePower) {
    RandomReals r(808);
    std::string why;
    // Exponents beyond every whole type too (1e30), which are never converted.
    const double large[] = {-1e30, -1e19, -4294967297.0, -65537, -1001, 1001, 65537, 4294967297.0, 1e19, 1e30};
    for (int n = 0; n < 20000; ++n) {
        const double e = r.pick(3) ? r.pick(41) - 20 : large[r.pick(10)];
        const Interval v = r.interval();
        ValueSet out;
        kernels::integerPower(v, e, out);
        SCOPED_TRACE(show(v) + "^" + show(e) + " = " + show(out));
        if (e < 0 && holds(v, 0)) {
            ASSERT_FALSE(out.defined);
            ASSERT_FALSE(out.continuous);
        }
        if (e >= 0) {
            ASSERT_TRUE(out.defined);
            ASSERT_TRUE(out.continuous);
        }
        for (int k = 0; k < 6; ++k) {
            const double a = r.inside(v);
            ASSERT_TRUE(holdsValue(out, [&](Value& y, slong p) { return reference::powerOf(a, e, y, p); }, &why))
                << "misses " << show(a) << "^" << show(e) << " = " << why;
        }
    }
}

TEST(IntervalKernels, CornersBoundThePowerOrItsLimitAtEveryCorner) {
    RandomReals r(909);
    std::string why;
    for (int n = 0; n < 100000; ++n) {
        const double x = std::fabs(r.finite()), y = r.finite();
        if (x == 0) continue;
        const Interval c{kernels::corner(x, y, true), kernels::corner(x, y, false)};
        ASSERT_TRUE(holdsValue(c, [&](Value& v, slong p) { return reference::powerOf(x, y, v, p); }, &why))
            << show(x) << "^" << show(y) << " = " << why << " not in " << show(c);
    }
    // The limits at the edges of the box: x -> 0+ or infinity, y -> +-infinity.
    const struct {
        double x, y, value;
    } limits[] = {{0, 2, 0},      {0, -2, Inf},  {0, 0, 1},     {Inf, 2, Inf},  {Inf, -0.5, 0},
                  {Inf, 0, 1},    {2, Inf, Inf}, {0.5, Inf, 0}, {1, Inf, 1},    {2, -Inf, 0},
                  {0.5, -Inf, Inf}, {1, -Inf, 1}, {0, Inf, 0},  {Inf, Inf, Inf}, {Inf, -Inf, 0}};
    for (const auto& l : limits) {
        EXPECT_EQ(kernels::corner(l.x, l.y, true), l.value) << l.x << "^" << l.y;
        EXPECT_EQ(kernels::corner(l.x, l.y, false), l.value) << l.x << "^" << l.y;
    }
}

// An exponent interval of the kinds formulas make: whole, half, any point, or wide.
Interval exponent(RandomReals& r) {
    switch (r.pick(6)) {
    case 0: {
        const double e = r.pick(21) - 10;
        return {e, e};
    }
    case 1: {
        const double e = (r.pick(41) - 20) / 2.0;
        return {e, e};
    }
    case 2: {
        const double e = r.finite();
        return {e, e};
    }
    case 3: {
        const double e = r.pick(11) - 5.0;
        return {e, e + r.pick(4)};
    }
    default: return r.interval();
    }
}

TEST(IntervalKernels, PowersHoldEveryRealValueAndMarkWhereTheyHaveNone) {
    RandomReals r(1001);
    std::string why;
    for (int n = 0; n < 40000; ++n) {
        const Interval x = r.interval(), y = exponent(r);
        ValueSet out;
        kernels::power(x, y, out);
        SCOPED_TRACE(show(x) + " ^ " + show(y) + " = " + show(out));
        // No value: a negative base with a power that is not whole, 0 to a negative power.
        const bool wholeExponent = y.lo == y.hi && std::isfinite(y.lo) && y.lo == std::trunc(y.lo);
        const bool gap = (x.lo < 0 && !wholeExponent) || (holds(x, 0) && y.lo < 0);
        if (gap) {
            ASSERT_FALSE(out.defined);
        }
        // 0^y jumps from 1 to 0 as y leaves 0.
        if (gap || (holds(x, 0) && y.lo <= 0 && y.hi > 0)) {
            ASSERT_FALSE(out.continuous);
        }
        for (int k = 0; k < 8; ++k) {
            const double a = r.inside(x), b = r.inside(y);
            ASSERT_TRUE(holdsValue(out, [&](Value& v, slong p) { return reference::powerOf(a, b, v, p); }, &why))
                << "misses " << show(a) << "^" << show(b) << " = " << why;
        }
    }
}

TEST(IntervalKernels, ValueSetsHoldEveryAddedPieceInOrderAndApart) {
    RandomReals r(1102);
    for (int n = 0; n < 40000; ++n) {
        ValueSet s;
        std::vector<Interval> added;
        const int pieces = 1 + r.pick(12);
        for (int k = 0; k < pieces; ++k) {
            Interval v = r.pick(3) ? Interval{r.pick(40) - 20.0, 0} : r.interval();
            if (r.pick(3) == 0) v.hi = v.lo + r.pick(3);
            if (r.pick(20) == 0) (r.pick(2) ? v.lo : v.hi) = NAN;  // an undefined bound: unbounded on its side
            s.add(v);
            if (std::isnan(v.lo)) v.lo = -Inf;
            if (std::isnan(v.hi)) v.hi = Inf;
            if (v.lo <= v.hi && !(std::isinf(v.lo) && v.lo == v.hi)) added.push_back(v);
        }
        std::string trace;
        for (const Interval& v : added) trace += show(v) + " ";
        SCOPED_TRACE(trace + "-> " + show(s));
        ASSERT_LE(s.count, ValueSet::MaxPieces);
        for (int k = 0; k < s.count; ++k) {
            ASSERT_LE(s.piece[k].lo, s.piece[k].hi);
            if (k > 0) {
                ASSERT_LT(s.piece[k - 1].hi, s.piece[k].lo);
            }
        }
        for (const Interval& v : added) {
            bool inOne = false;
            for (int k = 0; k < s.count; ++k) inOne = inOne || (s.piece[k].lo <= v.lo && v.hi <= s.piece[k].hi);
            ASSERT_TRUE(inOne) << "lost " << show(v);
        }
        ASSERT_EQ(s.empty(), added.empty());
        // With room for every piece, nothing is widened: each end is an end of an added piece.
        if (static_cast<int>(added.size()) > ValueSet::MaxPieces) continue;
        for (int k = 0; k < s.count; ++k) {
            bool lo = false, hi = false;
            for (const Interval& v : added) {
                lo = lo || v.lo == s.piece[k].lo;
                hi = hi || v.hi == s.piece[k].hi;
            }
            ASSERT_TRUE(lo && hi) << "widened piece " << show(s.piece[k]);
        }
    }
}

// A value set of one to three pieces drawn round random intervals.
ValueSet randomSet(RandomReals& r) {
    ValueSet s;
    for (int k = 1 + r.pick(3); k > 0; --k) s.add(r.interval());
    s.defined = r.pick(4) != 0;
    s.continuous = s.defined && r.pick(4) != 0;
    return s;
}

double pointOf(RandomReals& r, const ValueSet& s) { return r.inside(s.piece[r.pick(s.count)]); }

TEST(IntervalKernels, ValueSetKernelsCombineEveryPairOfPiecesAndKeepTheDecorations) {
    RandomReals r(1203);
    Ball x, y, z;
    for (int n = 0; n < 20000; ++n) {
        const ValueSet a = randomSet(r), b = randomSet(r);
        ValueSet results[7];
        kernels::sum(a, b, results[0]);
        kernels::difference(a, b, results[1]);
        kernels::multiply(a, b, results[2]);
        kernels::divide(a, b, results[3]);
        kernels::power(a, b, results[4]);
        kernels::negation(a, results[5]);
        kernels::function(ops::Function::Exp, a, results[6]);
        const bool unary[] = {false, false, false, false, false, true, true};
        for (int i = 0; i < 7; ++i) {
            const ValueSet& s = results[i];
            SCOPED_TRACE("kernel " + std::to_string(i) + ": " + show(a) + ", " + show(b) + " -> " + show(s));
            const bool defined = a.defined && (unary[i] || b.defined);
            const bool continuous = a.continuous && a.count == 1 && (unary[i] || (b.continuous && b.count == 1));
            if (!defined) {
                ASSERT_FALSE(s.defined);
            }
            if (!continuous) {
                ASSERT_FALSE(s.continuous);
            }
            for (int k = 0; k < 4; ++k) {
                const double px = pointOf(r, a), py = pointOf(r, b);
                arb_set_d(x, px);
                arb_set_d(y, py);
                auto value = [&](Value& v, slong p) {
                    switch (i) {
                    case 0: arb_add(v.ball, x, y, ARF_PREC_EXACT); return true;
                    case 1: arb_sub(v.ball, x, y, ARF_PREC_EXACT); return true;
                    case 2: arb_mul(v.ball, x, y, ARF_PREC_EXACT); return true;
                    case 3:
                        if (py == 0) return false;
                        arb_div(v.ball, x, y, p);
                        return true;
                    case 4: return reference::powerOf(px, py, v, p);
                    case 5: arb_neg(v.ball, x); return true;
                    default: return reference::valueOf(ops::Function::Exp, px, v, p);
                    }
                };
                ASSERT_TRUE(holdsValue(s, value)) << "misses the value at " << show(px) << ", " << show(py);
            }
        }
    }
}

bool samePieces(const ValueSet& s, const std::vector<Interval>& want) {
    if (s.count != static_cast<int>(want.size())) return false;
    for (int i = 0; i < s.count; ++i)
        if (s.piece[i].lo != want[static_cast<std::size_t>(i)].lo || s.piece[i].hi != want[static_cast<std::size_t>(i)].hi)
            return false;
    return true;
}

// Over an interval that holds jumps a step function gives each of its values
// as a piece of its own (nothing between two steps is reached), and over one
// without a jump its one value, exactly; beyond the room for pieces, the whole
// range.
TEST(IntervalKernels, StepsGiveOnePieceForEachValueAndNothingBetween) {
    const struct {
        ops::Function f;
        Interval v;
        std::vector<Interval> pieces;
        bool continuous;
    } cases[] = {
        {ops::Function::Floor, {0.5, 3.5}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, false},
        {ops::Function::Floor, {-0.5, 0.5}, {{-1, -1}, {0, 0}}, false},
        {ops::Function::Floor, {0.25, 0.75}, {{0, 0}}, true},
        {ops::Function::Floor, {0.5, 1}, {{0, 0}, {1, 1}}, false},  // the jump at the end itself
        {ops::Function::Floor, {1, 1.5}, {{1, 1}}, true},
        {ops::Function::Floor, {0, 20}, {{0, 20}}, false},
        {ops::Function::Floor, {-Inf, 0.5}, {{-Inf, 0}}, false},
        {ops::Function::Floor, {0x1p60, 0x1p60 + 1024}, {{0x1p60, 0x1p60 + 1024}}, false},
        {ops::Function::Ceil, {0.5, 1}, {{1, 1}}, true},
        {ops::Function::Ceil, {1, 1.5}, {{1, 1}, {2, 2}}, false},
        {ops::Function::Ceil, {-1.5, -0.5}, {{-1, -1}, {0, 0}}, false},
        {ops::Function::Round, {2.4, 2.6}, {{2, 2}, {3, 3}}, false},
        {ops::Function::Round, {2.5, 2.5}, {{3, 3}}, true},
        {ops::Function::Round, {-2.5, -2.5}, {{-3, -3}}, true},
        {ops::Function::Round, {-2.6, -2.4}, {{-3, -3}, {-2, -2}}, false},
        {ops::Function::Round, {-0.4, 0.4}, {{0, 0}}, true},
        {ops::Function::Sign, {-1, 1}, {{-1, -1}, {0, 0}, {1, 1}}, false},
        {ops::Function::Sign, {0, 2}, {{0, 0}, {1, 1}}, false},
        {ops::Function::Sign, {-0.0, 0.0}, {{0, 0}}, true},
        {ops::Function::Sign, {-Inf, -3}, {{-1, -1}}, true},
        {ops::Function::Sign, {-Inf, Inf}, {{-1, -1}, {0, 0}, {1, 1}}, false},
    };
    for (const auto& c : cases) {
        ValueSet out;
        kernels::function(c.f, c.v, out);
        SCOPED_TRACE(std::to_string(static_cast<int>(c.f)) + " over " + show(c.v) + " = " + show(out));
        EXPECT_TRUE(samePieces(out, c.pieces));
        EXPECT_TRUE(out.defined);
        EXPECT_EQ(out.continuous, c.continuous);
    }

    // The same on random intervals of every size: a piece for each whole value
    // from the one at the left end to the one at the right, when they fit.
    RandomReals r(1301);
    const ops::Function stepFunctions[] = {ops::Function::Floor, ops::Function::Ceil, ops::Function::Round,
                                           ops::Function::Sign};
    double (*const step[])(double) = {floorOf, ceilOf, roundOf, signOf};
    for (int n = 0; n < 40000; ++n) {
        const int i = r.pick(4);
        Interval v = r.interval();
        if (r.pick(2)) v = {v.lo, v.lo + r.pick(9) * r.unit()};  // a few jumps
        if (!(v.lo <= v.hi) || (std::isinf(v.lo) && v.lo == v.hi)) continue;
        ValueSet out;
        kernels::function(stepFunctions[i], v, out);
        SCOPED_TRACE(std::to_string(i) + " over " + show(v) + " = " + show(out));
        const double a = step[i](v.lo), b = step[i](v.hi);
        std::vector<Interval> want;
        if (std::isfinite(a) && std::isfinite(b) && b - a < ValueSet::MaxPieces && std::fabs(a) < 0x1p52 &&
            std::fabs(b) < 0x1p52) {
            for (double k = a; k <= b; ++k) want.push_back({k, k});
        } else {
            want.push_back({a, b});
        }
        ASSERT_TRUE(samePieces(out, want));
    }
}

// An end of a result is as tight as the outward rounding allows: within two
// doubles of the true value.
bool tight(double end, const Value& v) {
    return within(Interval{kernels::down(kernels::down(end)), kernels::up(kernels::up(end))}, v.ball, v.min, v.max);
}

// cbrt, sinh, cosh and tanh: at a point the enclosure is the true value
// rounded outward, and over an interval its ends are the values at the ends
// (cosh: 1 where 0 lies inside).
TEST(IntervalKernels, CubeRootsAndHyperbolicFunctionsHaveNoSlackBeyondTheRounding) {
    RandomReals r(1302);
    const ops::Function fs[] = {ops::Function::Cbrt, ops::Function::Sinh, ops::Function::Cosh,
                                ops::Function::Tanh};
    const char* const names[] = {"cbrt", "sinh", "cosh", "tanh"};
    int compared = 0;
    for (int n = 0; n < 40000; ++n) {
        const int i = r.pick(4);
        const ops::Function f = fs[i];
        Interval v = r.interval();
        if (r.pick(3) == 0) v.hi = v.lo;
        if (!(std::isfinite(v.lo) && std::isfinite(v.hi))) continue;
        // Beyond the doubles the bounds are the largest double and infinity, which nothing tightens.
        if (f != ops::Function::Cbrt && f != ops::Function::Tanh && std::max(std::fabs(v.lo), std::fabs(v.hi)) > 700)
            continue;
        ValueSet out;
        kernels::function(f, v, out);
        SCOPED_TRACE(std::string(names[i]) + show(v) + " = " + show(out));
        ASSERT_EQ(out.count, 1);
        ASSERT_TRUE(out.defined && out.continuous);
        const Interval got = out.piece[0];
        Value atLo, atHi;
        ASSERT_TRUE(reference::valueOf(f, v.lo, atLo));
        ASSERT_TRUE(reference::valueOf(f, v.hi, atHi));
        ASSERT_TRUE(within(got, atLo.ball, atLo.min, atLo.max));
        ASSERT_TRUE(within(got, atHi.ball, atHi.min, atHi.max));
        if (f == ops::Function::Cosh && v.lo < 0 && v.hi > 0) {
            ASSERT_EQ(got.lo, 1);
            ASSERT_TRUE(tight(got.hi, std::fabs(v.lo) > std::fabs(v.hi) ? atLo : atHi));
        } else if (f == ops::Function::Cosh && v.hi <= 0) {
            ASSERT_TRUE(tight(got.lo, atHi));
            ASSERT_TRUE(tight(got.hi, atLo));
        } else {
            ASSERT_TRUE(tight(got.lo, atLo)) << "loose lower end";
            ASSERT_TRUE(tight(got.hi, atHi)) << "loose upper end";
        }
        ++compared;
    }
    EXPECT_GT(compared, 20000);
    // Known values, exact where they are doubles.
    const struct {
        ops::Function f;
        double x, value;
    } known[] = {{ops::Function::Cbrt, -8, -2}, {ops::Function::Cbrt, 27, 3}, {ops::Function::Cbrt, 0, 0},
                 {ops::Function::Sinh, 0, 0},   {ops::Function::Cosh, 0, 1},  {ops::Function::Tanh, 0, 0}};
    for (const auto& k : known) {
        ValueSet out;
        kernels::function(k.f, Interval{k.x, k.x}, out);
        EXPECT_TRUE(out.holds(k.value)) << static_cast<int>(k.f) << "(" << k.x << ") = " << show(out);
        EXPECT_LE(out.piece[0].hi - out.piece[0].lo, 4 * std::numeric_limits<double>::denorm_min() +
                                                         std::fabs(k.value) * 4e-16)
            << static_cast<int>(k.f) << "(" << k.x << ") = " << show(out);
    }
    // Far out the bounds are known without Arb.
    ValueSet big;
    kernels::function(ops::Function::Sinh, Interval{-1e300, 1e300}, big);
    EXPECT_TRUE(samePieces(big, {{-Inf, Inf}}));
    ValueSet flat;
    kernels::function(ops::Function::Tanh, Interval{50, 1e300}, flat);
    EXPECT_TRUE(samePieces(flat, {{std::nextafter(1.0, 0.0), 1}}));
    ValueSet far;
    kernels::function(ops::Function::Cosh, Interval{-1e300, -800}, far);
    EXPECT_TRUE(samePieces(far, {{std::numeric_limits<double>::max(), Inf}}));
}

// mod(a; b) = a - b floor(a/b) against Arb on random intervals: every value
// held, no value claimed where b holds 0, a jump wherever the quotient passes
// a whole number, and what lies between two pieces proven to be missed.
TEST(IntervalKernels, ModuloHoldsEveryValueAndSplitsAtEachWholeQuotient) {
    RandomReals r(1303);
    std::string why;
    int checked = 0;
    for (int n = 0; n < 40000; ++n) {
        Interval a = r.interval(), b = r.interval();
        if (r.pick(3) == 0) a.hi = a.lo;
        if (r.pick(2) == 0) b = {b.lo, b.lo};
        if (r.pick(4) == 0) b = {static_cast<double>(r.pick(9) - 4), static_cast<double>(r.pick(9) - 4)};
        if (b.lo > b.hi) std::swap(b.lo, b.hi);
        if ((std::isinf(a.lo) && a.lo == a.hi) || (std::isinf(b.lo) && b.lo == b.hi)) continue;  // no real in it
        ValueSet sa, sb, out;
        sa.add(a);
        sb.add(b);
        kernels::modulo(sa, sb, out);
        SCOPED_TRACE("mod(" + show(a) + "; " + show(b) + ") = " + show(out));
        ASSERT_EQ(out.defined, !holds(b, 0));
        if (holds(b, 0)) {
            ASSERT_FALSE(out.continuous);
        }
        std::vector<double> quotients;
        for (int k = 0; k < 8; ++k) {
            const double px = r.inside(a), py = r.inside(b);
            if (py == 0) continue;
            ASSERT_TRUE(holdsValue(out, [&](Value& v, slong p) { return reference::moduloOf(px, py, v, p); }, &why))
                << "misses mod(" << show(px) << "; " << show(py) << ") = " << why;
            ++checked;
            // The whole quotient, where Arb tells it.
            Ball q;
            arb_div(q, Ball(px), Ball(py), 4096);
            arb_floor(q, q, 4096);
            if (arb_is_exact(q)) quotients.push_back(arf_get_d(arb_midref(static_cast<arb_srcptr>(q)), ARF_RND_NEAR));
        }
        if (out.continuous && quotients.size() > 1) {
            for (double k : quotients) ASSERT_EQ(k, quotients[0]) << "continuous across a jump";
        }
    }
    EXPECT_GT(checked, 100000);

    const struct {
        Interval a, b;
        std::vector<double> held, missed;
        int pieces;
        bool defined, continuous;
    } cases[] = {
        {{-7, -7}, {3, 3}, {2}, {1.9999999, 2.0000001}, 1, true, true},
        {{7, 7}, {-3, -3}, {-2}, {-1.9999999, -2.0000001}, 1, true, true},
        {{2.9, 3.1}, {3, 3}, {2.9, 2.99, 0, 0.1}, {1.5, 0.2, -0.01}, 2, true, false},
        {{1, 2}, {3, 3}, {1, 1.5, 2}, {0.5, 2.5}, 1, true, true},
        {{-0.5, 0.5}, {1, 1}, {0, 0.5, 0.75, 1 - 1e-9}, {-0.1, 1.1}, 1, true, false},
        {{5, 5}, {0, 0}, {}, {0, 5}, 0, false, false},
        {{5, 5}, {-1, 1}, {0.5, -0.5}, {1.5, -1.5}, 1, false, false},
        {{6, 6}, {3, 3}, {0}, {3, -1e-300}, 1, true, true},
    };
    for (const auto& c : cases) {
        ValueSet sa, sb, out;
        sa.add(c.a);
        sb.add(c.b);
        kernels::modulo(sa, sb, out);
        SCOPED_TRACE("mod(" + show(c.a) + "; " + show(c.b) + ") = " + show(out));
        for (double y : c.held) EXPECT_TRUE(out.holds(y)) << y;
        for (double y : c.missed) EXPECT_FALSE(out.holds(y)) << y;
        EXPECT_EQ(out.count, c.pieces);
        EXPECT_EQ(out.defined, c.defined);
        EXPECT_EQ(out.continuous, c.continuous);
    }
}

// min and max of two: exact ends, continuous where both arguments are.
TEST(IntervalKernels, MinimaAndMaximaHaveExactEnds) {
    RandomReals r(1304);
    for (int n = 0; n < 40000; ++n) {
        const ValueSet a = randomSet(r), b = randomSet(r);
        ValueSet lo, hi;
        kernels::minimum(a, b, lo);
        kernels::maximum(a, b, hi);
        SCOPED_TRACE(show(a) + ", " + show(b) + " -> " + show(lo) + ", " + show(hi));
        for (const ValueSet* s : {&lo, &hi}) {
            ASSERT_EQ(s->defined, a.defined && b.defined);
            ASSERT_EQ(s->continuous, a.continuous && b.continuous && a.count == 1 && b.count == 1);
        }
        for (int k = 0; k < 6; ++k) {
            const double px = pointOf(r, a), py = pointOf(r, b);
            ASSERT_TRUE(lo.holds(std::min(px, py))) << "min(" << show(px) << "; " << show(py) << ")";
            ASSERT_TRUE(hi.holds(std::max(px, py))) << "max(" << show(px) << "; " << show(py) << ")";
        }
        // Of single pieces the result is exactly the range of the values.
        if (a.count == 1 && b.count == 1) {
            const Interval u = a.piece[0], v = b.piece[0];
            ASSERT_TRUE(samePieces(lo, {{std::min(u.lo, v.lo), std::min(u.hi, v.hi)}}));
            ASSERT_TRUE(samePieces(hi, {{std::max(u.lo, v.lo), std::max(u.hi, v.hi)}}));
        }
    }
}

TEST(IntervalKernels, EulersNumberLiesBetweenTwoNeighbouringDoubles) {
    const Interval e = kernels::euler();
    Ball one(1.0), exact;
    arb_exp(exact, one, 256);
    EXPECT_TRUE(within(e, exact)) << show(e);
    EXPECT_EQ(kernels::up(e.lo), e.hi) << show(e);
}

}  // namespace
}  // namespace qv::Recognition
