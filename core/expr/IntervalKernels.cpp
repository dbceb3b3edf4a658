#include "expr/IntervalKernels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "expr/ArbBalls.h"
#include "expr/FormulaOps.h"

namespace qv::Recognition {

namespace kernels {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double Largest = std::numeric_limits<double>::max();
constexpr double Smallest = std::numeric_limits<double>::denorm_min();

// The elementary functions as Arb computes them at a point.
enum class Fn : std::uint8_t {
    Exp, Log, Log10, Atan, Asin, Acos, Sin, Cos, Tan, Cot, Sqrt, Cbrt, Sinh, Cosh, Tanh
};

// A rigorous enclosure of fn at the point v, as a ball.
void at(Fn fn, double v, arb_t out) {
    Balls& B = balls();
    arb_set_d(B.a, v);
    switch (fn) {
    case Fn::Exp: arb_exp(out, B.a, Precision); break;
    case Fn::Log: arb_log(out, B.a, Precision); break;
    case Fn::Log10:
        arb_log(out, B.a, Precision);
        arb_set_ui(B.b, 10);
        arb_log(B.b, B.b, Precision);
        arb_div(out, out, B.b, Precision);
        break;
    case Fn::Atan: arb_atan(out, B.a, Precision); break;
    case Fn::Asin: arb_asin(out, B.a, Precision); break;
    case Fn::Acos: arb_acos(out, B.a, Precision); break;
    case Fn::Sin: arb_sin(out, B.a, Precision); break;
    case Fn::Cos: arb_cos(out, B.a, Precision); break;
    case Fn::Tan: arb_tan(out, B.a, Precision); break;
    case Fn::Cot: arb_cot(out, B.a, Precision); break;
    case Fn::Sqrt: arb_sqrt(out, B.a, Precision); break;
    case Fn::Cbrt:
        // Arb takes roots of non-negative numbers only; the cube root is odd.
        if (v == 0) {
            arb_zero(out);
            break;
        }
        arb_abs(B.a, B.a);
        arb_root_ui(out, B.a, 3, Precision);
        if (v < 0) arb_neg(out, out);
        break;
    case Fn::Sinh: arb_sinh(out, B.a, Precision); break;
    case Fn::Cosh: arb_cosh(out, B.a, Precision); break;
    case Fn::Tanh: arb_tanh(out, B.a, Precision); break;
    }
}

// e^v where v is far outside the range of a double: Arb would work at a
// precision as large as v itself, while the bounds are known. The same holds
// for sinh and cosh, and tanh is within a rounding of +-1 long before.
constexpr double ExpHigh = 750, ExpLow = -760, TanhFlat = 40;

// The bounds of fn at v where they are known without Arb.
bool farBounds(Fn fn, double v, double& lo, double& hi) {
    switch (fn) {
    case Fn::Exp:
        if (v > ExpHigh) lo = Largest, hi = Inf;
        else if (v < ExpLow) lo = 0, hi = Smallest;
        else return false;
        return true;
    case Fn::Sinh:
        if (v > ExpHigh) lo = Largest, hi = Inf;
        else if (v < -ExpHigh) lo = -Inf, hi = -Largest;
        else return false;
        return true;
    case Fn::Cosh:
        if (std::fabs(v) <= ExpHigh) return false;
        lo = Largest, hi = Inf;
        return true;
    case Fn::Tanh:
        // 1 - tanh v < 2 e^(-2v), far below half a unit in the last place of 1.
        if (v > TanhFlat) lo = std::nextafter(1.0, 0.0), hi = 1;
        else if (v < -TanhFlat) lo = -1, hi = std::nextafter(-1.0, 0.0);
        else return false;
        return true;
    default: return false;
    }
}

double lowerAt(Fn fn, double v) {
    double lo, hi;
    if (farBounds(fn, v, lo, hi)) return lo;
    Balls& B = balls();
    at(fn, v, B.c);
    return lowerOf(B.c);
}

double upperAt(Fn fn, double v) {
    double lo, hi;
    if (farBounds(fn, v, lo, hi)) return hi;
    Balls& B = balls();
    at(fn, v, B.c);
    return upperOf(B.c);
}

Interval pointOf(Fn fn, double v) {
    double lo, hi;
    if (farBounds(fn, v, lo, hi)) return {lo, hi};
    Balls& B = balls();
    at(fn, v, B.c);
    return {lowerOf(B.c), upperOf(B.c)};
}

// Products of interval ends: 0 times an unbounded end is 0, since every value
// the interval stands for is finite.
double product(double a, double b) {
    if (a == 0 || b == 0) return 0;
    return a * b;
}

// How many points (o + k p) pi, k whole, [lo, hi] holds: 0, 1, or 2 for two
// or more. Worked in long doubles where the answer is clear from them, else
// with Arb at a precision that covers the size of lo and hi, so that a point
// just outside an end is told from one just inside it at any size of x.
int periodicPoints(double lo, double hi, double o, double p) {
    constexpr long double Pi = ops::Pi;
    const double size = std::max(std::fabs(lo), std::fabs(hi));
    if (size < 1e9) {
        const auto kLo = static_cast<double>((lo / Pi - o) / p), kHi = static_cast<double>((hi / Pi - o) / p);
        const double margin = 1e-9;
        const double first = std::ceil(kLo), last = std::floor(kHi);
        const bool clear = std::fabs(kLo - std::round(kLo)) > margin && std::fabs(kHi - std::round(kHi)) > margin;
        if (clear) return last < first ? 0 : last - first >= 2 ? 2 : static_cast<int>(last - first) + 1;
    }
    int e = 0;
    std::frexp(size, &e);
    Balls& B = balls();
    fmpz_t first, last;
    fmpz_init(first);
    fmpz_init(last);
    int count = 2;  // what is left undecided counts as there
    for (slong prec = 64 + std::max(e, 0) + 16; prec <= 4 * (64 + std::max(e, 0) + 16); prec *= 2) {
        // k = (x / pi - o) / p at each end; each end decides when its ball holds no whole number but
        // a whole number exactly.
        auto whole = [&](double x, bool up, fmpz_t k) {
            arb_const_pi(B.b, prec);
            arb_set_d(B.a, x);
            arb_div(B.a, B.a, B.b, prec);
            arb_set_d(B.b, o);
            arb_sub(B.a, B.a, B.b, prec);
            arb_set_d(B.b, p);
            arb_div(B.a, B.a, B.b, prec);
            if (up) arb_ceil(B.c, B.a, prec);
            else arb_floor(B.c, B.a, prec);
            return arb_get_unique_fmpz(k, B.c) != 0;
        };
        if (!whole(lo, true, first) || !whole(hi, false, last)) continue;
        fmpz_sub(last, last, first);
        count = fmpz_cmp_si(last, 0) < 0 ? 0 : fmpz_cmp_si(last, 1) >= 0 ? 2 : 1;
        break;
    }
    fmpz_clear(first);
    fmpz_clear(last);
    return count;
}

constexpr long double Pi = ops::Pi;

// Combines every piece of a with every piece of b into out (neither a nor b).
template <class Op>
void pairwise(const ValueSet& a, const ValueSet& b, ValueSet& out, Op op) {
    out.count = 0;
    out.defined = a.defined && b.defined;
    out.continuous = a.continuous && b.continuous && a.count <= 1 && b.count <= 1;
    for (int i = 0; i < a.count; ++i)
        for (int j = 0; j < b.count; ++j) op(a.piece[i], b.piece[j], out);
}

// Applies a one-piece function to every piece of a, into out (not a).
template <class Op>
void each(const ValueSet& a, ValueSet& out, Op op) {
    out.count = 0;
    out.defined = a.defined;
    out.continuous = a.continuous && a.count <= 1;
    for (int i = 0; i < a.count; ++i) op(a.piece[i], out);
}

}  // namespace

namespace {
// a + b rounded outward (up or down), unless it is exact: the sums of a
// step's values stay on a row's edge where they lie on it.
double sumBound(double a, double b, bool upward) {
    const double s = a + b;
    if (std::isfinite(s)) {
        const double bv = s - a, av = s - bv;
        if ((a - av) + (b - bv) == 0) return s;
    }
    return upward ? up(s) : down(s);
}
// The same for a product of finite or infinite factors (product's 0 rule).
double productBound(double a, double b, bool upward) {
    const double p = product(a, b);
    if (p == 0 && (a == 0 || b == 0)) return 0;
    // Far from underflow, where the error of a product is a double itself.
    if (std::isfinite(p) && std::fabs(p) >= 0x1p-900 && std::fma(a, b, -p) == 0) return p;
    return upward ? up(p) : down(p);
}
}  // namespace

Interval sum(Interval a, Interval b) { return {sumBound(a.lo, b.lo, false), sumBound(a.hi, b.hi, true)}; }

Interval difference(Interval a, Interval b) { return {sumBound(a.lo, -b.hi, false), sumBound(a.hi, -b.lo, true)}; }

Interval negation(Interval a) { return {-a.hi, -a.lo}; }

Interval multiply(Interval a, Interval b) {
    const double x[2] = {a.lo, a.hi}, y[2] = {b.lo, b.hi};
    double lo = Inf, hi = -Inf;
    for (double u : x)
        for (double v : y) {
            lo = std::min(lo, productBound(u, v, false));
            hi = std::max(hi, productBound(u, v, true));
        }
    return {lo, hi};
}

Interval reciprocal(Interval v) {
    const double lo = v.hi == 0 ? -Inf : down(1 / v.hi);
    const double hi = v.lo == 0 ? Inf : up(1 / v.lo);
    return {lo, hi};
}

void divide(Interval a, Interval b, ValueSet& out) {
    if (b.lo == 0 && b.hi == 0) {
        out.defined = out.continuous = false;
        return;
    }
    if (b.lo < 0 && b.hi > 0) {
        out.defined = out.continuous = false;
        out.add(multiply(a, reciprocal({b.lo, 0})));
        out.add(multiply(a, reciprocal({0, b.hi})));
        return;
    }
    if (b.lo == 0 || b.hi == 0) out.defined = out.continuous = false;
    if (b.lo != 0 && b.hi != 0 && std::isfinite(a.lo) && std::isfinite(a.hi) && std::isfinite(b.lo) &&
        std::isfinite(b.hi)) {
        // The quotients of the corners, exact where they are doubles (6/3, a
        // step's value over a whole divisor), so that a whole quotient stays whole.
        double lo = Inf, hi = -Inf;
        for (double x : {a.lo, a.hi})
            for (double y : {b.lo, b.hi}) {
                const double d = x / y;
                const bool exact = x == 0 || (std::isfinite(d) && std::fabs(d) >= 0x1p-900 &&
                                              std::fabs(x) >= 0x1p-900 && std::fma(-d, y, x) == 0);
                lo = std::min(lo, exact ? d : down(d));
                hi = std::max(hi, exact ? d : up(d));
            }
        out.add({lo, hi});
        return;
    }
    out.add(multiply(a, reciprocal(b)));
}

namespace {

// A function increasing (or, with decreasing, falling) on its domain
// [dlo, dhi]; atLo and atHi are its limits at the domain's ends where those are
// infinite or open (an infinite atLo at a finite dlo: dlo itself has no value).
void monotone(Interval v, ValueSet& out, Fn fn, double dlo, double dhi, bool decreasing, double atLo, double atHi) {
    const bool openLo = std::isfinite(dlo) && std::isinf(atLo);
    if (v.lo < dlo || v.hi > dhi || (openLo && v.lo == dlo)) out.defined = out.continuous = false;
    const double lo = std::max(v.lo, dlo), hi = std::min(v.hi, dhi);
    if (lo > hi) return;
    if (openLo && hi == dlo) return;  // only the open edge itself: no value

    // Ends at the edge of an open domain or at infinity take the limit there.
    auto value = [&](double x, bool lower) {
        if (openLo && x == dlo) return atLo;
        if (std::isinf(x)) return x < 0 ? atLo : atHi;
        return lower ? lowerAt(fn, x) : upperAt(fn, x);
    };
    if (lo == hi && std::isfinite(lo)) {
        out.add(pointOf(fn, lo));
        return;
    }
    if (!decreasing) out.add({value(lo, true), value(hi, false)});
    else out.add({value(hi, true), value(lo, false)});
}

// sin or cos.
void periodic(Interval v, ValueSet& out, Fn fn) {
    if (!std::isfinite(v.lo) || !std::isfinite(v.hi) || v.hi - v.lo >= 7) {
        out.add({-1, 1});
        return;
    }
    // The values at the ends (Arb reduces any double exactly), widened to +-1
    // where a peak lies inside.
    const double peak = fn == Fn::Sin ? 0.5 : 0;
    const Interval a = pointOf(fn, v.lo), b = v.hi == v.lo ? a : pointOf(fn, v.hi);
    double lo = std::min(a.lo, b.lo), hi = std::max(a.hi, b.hi);
    if (periodicPoints(v.lo, v.hi, peak, 2)) hi = 1;
    if (periodicPoints(v.lo, v.hi, peak + 1, 2)) lo = -1;
    out.add({std::max(lo, -1.0), std::min(hi, 1.0)});
}

// tg (poles at pi/2 + k pi, rising) or, with cot, ctg (poles at k pi, falling).
void tangent(Interval v, ValueSet& out, bool cot) {
    const Fn fn = cot ? Fn::Cot : Fn::Tan;
    const double pole = cot ? 0 : 0.5;
    if (!std::isfinite(v.lo) || !std::isfinite(v.hi) || v.hi - v.lo >= 3) {
        out.defined = out.continuous = false;
        out.add({-Inf, Inf});
        return;
    }
    // ctg at an end that is exactly its pole 0: only the other side counts.
    if (cot && v.lo == 0 && v.hi == 0) {
        out.defined = out.continuous = false;
        return;
    }
    if (cot && (v.lo == 0 || v.hi == 0) && periodicPoints(v.lo, v.hi, pole, 1) == 1) {
        out.defined = out.continuous = false;
        if (v.lo == 0) out.add({lowerAt(fn, v.hi), Inf});
        else out.add({-Inf, upperAt(fn, v.lo)});
        return;
    }
    const int poles = periodicPoints(v.lo, v.hi, pole, 1);
    if (poles >= 2) {
        out.defined = out.continuous = false;
        out.add({-Inf, Inf});
        return;
    }
    if (poles == 1) {
        out.defined = out.continuous = false;
        if (!cot) {
            out.add({lowerAt(fn, v.lo), Inf});
            out.add({-Inf, upperAt(fn, v.hi)});
        } else {
            out.add({-Inf, upperAt(fn, v.lo)});
            out.add({lowerAt(fn, v.hi), Inf});
        }
        return;
    }
    if (v.lo == v.hi) out.add(pointOf(fn, v.lo));
    else if (!cot) out.add({lowerAt(fn, v.lo), upperAt(fn, v.hi)});
    else out.add({lowerAt(fn, v.hi), upperAt(fn, v.lo)});
}

}  // namespace

// Repeated products, each rounded outward: as rigorous as Arb and much
// quicker for the squares and cubes of formulas.
double smallPower(double a, unsigned long n, bool lower) {
    double r = 1;
    for (unsigned long k = 0; k < n; ++k) r = lower ? std::max(0.0, down(r * a)) : up(r * a);
    return r;
}

Interval wholePower(Interval v, unsigned long n) {
    if (n <= 16 && std::isfinite(v.lo) && std::isfinite(v.hi)) {
        auto pw = [n](double x, bool lower) {
            const bool negative = x < 0 && n % 2 == 1;
            const double m = std::fabs(x);
            // A negative result's lower bound is minus the upper bound of its magnitude.
            return negative ? -smallPower(m, n, !lower) : smallPower(m, n, lower);
        };
        if (n % 2 == 1 || v.lo >= 0) return {pw(v.lo, true), pw(v.hi, false)};
        if (v.hi <= 0) return {pw(v.hi, true), pw(v.lo, false)};
        return {0, std::max(pw(v.lo, false), pw(v.hi, false))};
    }
    Balls& B = balls();
    auto pw = [&](double x, bool lower) {
        if (std::isinf(x)) return (n % 2 == 0 || x > 0) ? Inf : -Inf;
        if (x == 0) return 0.0;
        const bool negative = x < 0 && n % 2 == 1;
        const double t = static_cast<double>(n) * std::log(std::fabs(x));
        if (t > ExpHigh) return negative ? (lower ? -Inf : -Largest) : (lower ? Largest : Inf);
        if (t < ExpLow) return negative ? (lower ? -Smallest : 0.0) : (lower ? 0.0 : Smallest);
        arb_set_d(B.a, x);
        arb_pow_ui(B.c, B.a, n, Precision);
        return lower ? lowerOf(B.c) : upperOf(B.c);
    };
    if (v.lo == v.hi && std::isfinite(v.lo) && v.lo != 0) {
        const double t = static_cast<double>(n) * std::log(std::fabs(v.lo));
        if (t < ExpHigh && t > ExpLow) {
            arb_set_d(B.a, v.lo);
            arb_pow_ui(B.c, B.a, n, Precision);
            return {lowerOf(B.c), upperOf(B.c)};
        }
    }
    if (n % 2 == 1 || v.lo >= 0) return {pw(v.lo, true), pw(v.hi, false)};
    if (v.hi <= 0) return {pw(v.hi, true), pw(v.lo, false)};
    return {0, std::max(pw(v.lo, false), pw(v.hi, false))};
}

void integerPower(Interval v, double n, ValueSet& out) {
    if (n == 0) {
        out.add({1, 1});
        return;
    }
    // Beyond 10^18 (or no number at all) the exponent is not converted: only
    // the sign of the base is kept.
    const Interval p = !(std::fabs(n) <= 1e18) ? Interval{v.lo < 0 ? -Inf : 0, Inf}
                                               : wholePower(v, static_cast<unsigned long>(std::fabs(n)));
    if (n > 0) {
        out.add(p);
        return;
    }
    divide({1, 1}, p, out);
}

double corner(double x, double y, bool lower) {
    if (y == 0) return 1;
    if (x == 0) return y > 0 ? 0 : Inf;
    if (std::isinf(x)) return y > 0 ? Inf : 0;
    if (std::isinf(y)) {
        if (x == 1) return 1;
        return (x > 1) == (y > 0) ? Inf : 0;
    }
    // x^y = e^(y ln x): beyond the range of a double the bounds are known.
    const double t = y * std::log(x);
    if (t > ExpHigh) return lower ? Largest : Inf;
    if (t < ExpLow) return lower ? 0 : Smallest;
    Balls& B = balls();
    arb_set_d(B.a, x);
    arb_set_d(B.b, y);
    arb_pow(B.c, B.a, B.b, Precision);
    return lower ? std::max(0.0, lowerOf(B.c)) : upperOf(B.c);
}

void power(Interval x, Interval y, ValueSet& out) {
    // A whole exponent known exactly: every base has a value.
    if (y.lo == y.hi && std::isfinite(y.lo) && y.lo == std::trunc(y.lo)) {
        integerPower(x, y.lo, out);
        return;
    }
    // x > 0: x^y rises or falls in each variable, so the corners bound it.
    if (x.hi > 0) {
        const double xl = std::max(x.lo, 0.0);
        double lo = Inf, hi = -Inf;
        for (double a : {xl, x.hi})
            for (double b : {y.lo, y.hi}) {
                lo = std::min(lo, corner(a, b, true));
                hi = std::max(hi, corner(a, b, false));
            }
        if (xl == 0) {
            // At x = 0 itself only y >= 0 has a value; 0^y is 0, and 0^0 is 1.
            if (y.hi > 0 && x.lo <= 0) lo = std::min(lo, 0.0);
        }
        out.add({lo, hi});
    }
    if (x.lo <= 0 && x.hi >= 0) {
        if (y.hi > 0) out.add({0, 0});
        if (y.lo <= 0 && y.hi >= 0) out.add({1, 1});
        if (y.lo < 0) out.defined = false;
        if (y.lo <= 0 && y.hi > 0) out.continuous = false;  // 0^y jumps from 0 to 1 at y = 0
    }
    if (x.lo < 0) {
        // A negative base has a value only for whole exponents.
        out.defined = false;
        const Interval neg{x.lo, std::min(x.hi, -0.0)};
        const double first = std::ceil(y.lo), last = std::floor(y.hi);
        if (!(first <= last)) {
        } else if (!std::isfinite(first) || !std::isfinite(last) || last - first > 8 || std::fabs(first) > 1e15) {
            out.add({-Inf, Inf});
        } else {
            const int whole = static_cast<int>(last - first);
            for (int k = 0; k <= whole; ++k) integerPower(neg, first + k, out);
        }
    }
    if (!out.defined) out.continuous = false;
}

namespace {

// cosh: falls to 1 at 0, then rises.
void hyperbolicCosine(Interval v, ValueSet& out) {
    auto value = [](double x, bool lower) {
        if (std::isinf(x)) return lower ? Largest : Inf;
        return lower ? lowerAt(Fn::Cosh, x) : upperAt(Fn::Cosh, x);
    };
    if (v.lo == v.hi && std::isfinite(v.lo)) out.add(pointOf(Fn::Cosh, v.lo));
    else if (v.lo >= 0) out.add({value(v.lo, true), value(v.hi, false)});
    else if (v.hi <= 0) out.add({value(v.hi, true), value(v.lo, false)});
    else out.add({1, std::max(value(v.lo, false), value(v.hi, false))});
}

// Beyond this size every double is a whole number, and so are its neighbours
// up to 2: the whole numbers between two of them are not all doubles.
constexpr double WholeLimit = 0x1p52;

// A function that is constant between its jumps and rises by a whole number at
// each (floor, ceil, round, sign): one piece per value the interval reaches,
// so that what lies between two steps is known to be missed. A jump inside
// makes it discontinuous there.
void steps(ValueSet& out, double a, double b) {
    if (a == b) {
        out.add({a, a});
        return;
    }
    out.continuous = false;
    if (!(std::isfinite(a) && std::isfinite(b)) || b - a >= ValueSet::MaxPieces || std::fabs(a) >= WholeLimit ||
        std::fabs(b) >= WholeLimit) {
        // More values than pieces: the whole range, which the drawing splits further.
        out.add({a, b});
        return;
    }
    for (double k = a; k <= b; ++k) out.add({k, k});
}

void steps(Interval v, ValueSet& out, double (*g)(double)) { steps(out, g(v.lo), g(v.hi)); }

double floorOf(double v) { return std::floor(v); }
double ceilOf(double v) { return std::ceil(v); }
double roundOf(double v) { return std::round(v); }  // halves away from 0, as the point value
double signOf(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

bool whole(double v) { return std::fabs(v) < WholeLimit && v == std::floor(v); }
// v - floor(v) is exact below WholeLimit.
bool half(double v) { return std::fabs(v) < WholeLimit && v - std::floor(v) == 0.5; }

// The largest value of a step function over the values below h, and the
// smallest over those above l: the limits from the left and from the right.
double leftLimit(ops::Function f, double h) {
    using ops::Function;
    switch (f) {
    case Function::Floor: return whole(h) ? h - 1 : std::floor(h);
    case Function::Ceil: return std::ceil(h);
    case Function::Round: return h > 0 && half(h) ? h - 0.5 : std::round(h);
    default: return h > 0 ? 1 : -1;  // sign
    }
}
double rightLimit(ops::Function f, double l) {
    using ops::Function;
    switch (f) {
    case Function::Floor: return std::floor(l);
    case Function::Ceil: return whole(l) ? l + 1 : std::ceil(l);
    case Function::Round: return l < 0 && half(l) ? l + 0.5 : std::round(l);
    default: return l < 0 ? -1 : 1;  // sign
    }
}

// A step function of v whose values also keep within the strict bounds.
void strictSteps(ops::Function f, Interval v, Strict strict, ValueSet& out, double (*g)(double)) {
    const double a = g(v.lo), b = g(v.hi);
    double lo = a, hi = b;
    if (strict.hasLo && std::isfinite(strict.lo)) lo = std::max(lo, rightLimit(f, strict.lo));
    if (strict.hasHi && std::isfinite(strict.hi)) hi = std::min(hi, leftLimit(f, strict.hi));
    // Bounds that leave no value say nothing a value could keep to.
    if (lo > hi) lo = a, hi = b;
    steps(out, lo, hi);
}

// x/y for a y other than 0, exact where the quotient is a double (as 6/3 is):
// the remainder of the rounded quotient says on which side the true one lies.
// An infinite end gives the limit there.
Interval quotient(double x, double y) {
    const double d = x / y;
    if (std::isnan(d)) return {-Inf, Inf};
    if (std::isinf(x) || std::isinf(y)) return {d, d};
    if (!std::isfinite(d) || std::fabs(d) < 0x1p-900 || std::fabs(x) < 0x1p-900) return {down(d), up(d)};
    const double rest = std::fma(-d, y, x);  // x - d y, exactly
    if (rest == 0) return {d, d};
    return (rest > 0) == (y > 0) ? Interval{d, up(d)} : Interval{down(d), d};
}

// a - b floor(a/b) for a b of one sign (an end may be 0, where there is no
// value): for b > 0 the values lie in [0, b), for b < 0 in (b, 0]. Each whole
// quotient k the box reaches gives the piece a - b k cut to that range.
void moduloOfOneSign(Interval a, Interval b, ValueSet& out, Strict strictA = {}) {
    const bool positive = b.hi > 0;
    const Interval range = positive ? Interval{0, b.hi} : Interval{b.lo, 0};
    if (b.lo == 0 || b.hi == 0) {
        // b comes as near 0 as it likes: the values fill the range.
        out.defined = out.continuous = false;
        out.add(range);
        return;
    }
    // a/b over the box lies between its values at the corners.
    double qlo = Inf, qhi = -Inf;
    for (double x : {a.lo, a.hi})
        for (double y : {b.lo, b.hi}) {
            const Interval q = quotient(x, y);
            qlo = std::min(qlo, q.lo);
            qhi = std::max(qhi, q.hi);
        }
    double first = std::floor(qlo), last = std::floor(qhi);
    // a/b stays below the quotient of a's strict bound (its upper one for
    // b > 0, its lower one for b < 0) by each end of b: a whole number that
    // only the left-out end reaches is no quotient.
    const bool strict = positive ? strictA.hasHi : strictA.hasLo;
    const double edge = positive ? strictA.hi : strictA.lo;
    if (strict && std::isfinite(edge)) {
        double bound = -Inf;
        for (double y : {b.lo, b.hi}) bound = std::max(bound, quotient(edge, y).hi);
        const double below = whole(bound) ? bound - 1 : std::floor(bound);
        if (below >= first) last = std::min(last, below);
    }
    if (first != last) out.continuous = false;
    if (!(std::isfinite(first) && std::isfinite(last)) || last - first >= ValueSet::MaxPieces ||
        std::fabs(first) >= WholeLimit || std::fabs(last) >= WholeLimit) {
        out.add(range);
        return;
    }
    for (double k = first; k <= last; ++k) {
        const Interval r = difference(a, multiply(b, {k, k}));
        const Interval cut{std::max(r.lo, range.lo), std::min(r.hi, range.hi)};
        if (cut.lo <= cut.hi) out.add(cut);
    }
}

void modulo(Interval a, Interval b, ValueSet& out, Strict strictA = {}) {
    if (b.lo == 0 && b.hi == 0) {
        out.defined = out.continuous = false;
        return;
    }
    if (b.lo < 0 && b.hi > 0) {
        moduloOfOneSign(a, {b.lo, -0.0}, out);
        moduloOfOneSign(a, {0.0, b.hi}, out);
        return;
    }
    moduloOfOneSign(a, b, out, strictA);
}

}  // namespace

void function(ops::Function f, Interval v, ValueSet& out) {
    using ops::Function;
    switch (f) {
    case Function::Sin: periodic(v, out, Fn::Sin); break;
    case Function::Cos: periodic(v, out, Fn::Cos); break;
    case Function::Tg: tangent(v, out, false); break;
    case Function::Ctg: tangent(v, out, true); break;
    case Function::Arcsin: monotone(v, out, Fn::Asin, -1, 1, false, 0, 0); break;
    case Function::Arccos: monotone(v, out, Fn::Acos, -1, 1, true, 0, 0); break;
    case Function::Arctg: monotone(v, out, Fn::Atan, -Inf, Inf, false, down(-Pi / 2), up(Pi / 2)); break;
    case Function::Arcctg: {
        // pi/2 - arctg: falls from pi to 0.
        ValueSet t;
        monotone(v, t, Fn::Atan, -Inf, Inf, false, down(-Pi / 2), up(Pi / 2));
        for (int i = 0; i < t.count; ++i) {
            const double lo = down(lowerPi() / 2 - t.piece[i].hi), hi = up(upperPi() / 2 - t.piece[i].lo);
            out.add({std::max(lo, 0.0), hi});
        }
        break;
    }
    case Function::Abs:
        if (v.lo >= 0) out.add(v);
        else if (v.hi <= 0) out.add({-v.hi, -v.lo});
        else out.add({0, std::max(-v.lo, v.hi)});
        break;
    // The domain edges of ln and lg are open: 0 itself has no value.
    case Function::Ln: monotone(v, out, Fn::Log, 0, Inf, false, -Inf, Inf); break;
    case Function::Lg: monotone(v, out, Fn::Log10, 0, Inf, false, -Inf, Inf); break;
    // sqrt(v) is v^(1/2): no value below 0, 0 at 0.
    case Function::Sqrt: monotone(v, out, Fn::Sqrt, 0, Inf, false, 0, Inf); break;
    case Function::Exp: monotone(v, out, Fn::Exp, -Inf, Inf, false, 0, Inf); break;
    case Function::Floor: steps(v, out, floorOf); break;
    case Function::Ceil: steps(v, out, ceilOf); break;
    case Function::Round: steps(v, out, roundOf); break;
    case Function::Sign: steps(v, out, signOf); break;
    case Function::Cbrt: monotone(v, out, Fn::Cbrt, -Inf, Inf, false, -Inf, Inf); break;
    case Function::Sinh: monotone(v, out, Fn::Sinh, -Inf, Inf, false, -Inf, Inf); break;
    case Function::Cosh: hyperbolicCosine(v, out); break;
    case Function::Tanh: monotone(v, out, Fn::Tanh, -Inf, Inf, false, -1, 1); break;
    }
}

void function(ops::Function f, Interval v, Strict strict, ValueSet& out) {
    using ops::Function;
    switch (f) {
    case Function::Floor: strictSteps(f, v, strict, out, floorOf); break;
    case Function::Ceil: strictSteps(f, v, strict, out, ceilOf); break;
    case Function::Round: strictSteps(f, v, strict, out, roundOf); break;
    case Function::Sign: strictSteps(f, v, strict, out, signOf); break;
    default: function(f, v, out); break;
    }
}

namespace {
// The strict bounds that concern piece i of count: the lowest piece's lo, the highest's hi.
Strict strictOf(Strict s, int i, int count) {
    if (i != 0) s.hasLo = false;
    if (i != count - 1) s.hasHi = false;
    return s;
}
}  // namespace

void function(ops::Function f, const ValueSet& a, Strict strict, ValueSet& out) {
    int i = 0;
    each(a, out, [&](Interval u, ValueSet& o) { function(f, u, strictOf(strict, i++, a.count), o); });
}

void modulo(const ValueSet& a, const ValueSet& b, Strict strictA, ValueSet& out) {
    out.count = 0;
    out.defined = a.defined && b.defined;
    out.continuous = a.continuous && b.continuous && a.count <= 1 && b.count <= 1;
    for (int i = 0; i < a.count; ++i)
        for (int j = 0; j < b.count; ++j) modulo(a.piece[i], b.piece[j], out, strictOf(strictA, i, a.count));
}

void sum(const ValueSet& a, const ValueSet& b, ValueSet& out) {
    pairwise(a, b, out, [](Interval u, Interval v, ValueSet& o) { o.add(sum(u, v)); });
}

void difference(const ValueSet& a, const ValueSet& b, ValueSet& out) {
    pairwise(a, b, out, [](Interval u, Interval v, ValueSet& o) { o.add(difference(u, v)); });
}

void negation(const ValueSet& a, ValueSet& out) {
    each(a, out, [](Interval u, ValueSet& o) { o.add(negation(u)); });
}

void multiply(const ValueSet& a, const ValueSet& b, ValueSet& out) {
    pairwise(a, b, out, [](Interval u, Interval v, ValueSet& o) { o.add(multiply(u, v)); });
}

void divide(const ValueSet& a, const ValueSet& b, ValueSet& out) {
    pairwise(a, b, out, [](Interval u, Interval v, ValueSet& o) { divide(u, v, o); });
}

void modulo(const ValueSet& a, const ValueSet& b, ValueSet& out) {
    pairwise(a, b, out, [](Interval u, Interval v, ValueSet& o) { modulo(u, v, o); });
}

// Both exact: the ends of the smaller or larger of two intervals are ends of theirs.
void minimum(const ValueSet& a, const ValueSet& b, ValueSet& out) {
    pairwise(a, b, out, [](Interval u, Interval v, ValueSet& o) {
        o.add({std::min(u.lo, v.lo), std::min(u.hi, v.hi)});
    });
}

void maximum(const ValueSet& a, const ValueSet& b, ValueSet& out) {
    pairwise(a, b, out, [](Interval u, Interval v, ValueSet& o) {
        o.add({std::max(u.lo, v.lo), std::max(u.hi, v.hi)});
    });
}

Interval euler() {
    Balls& B = balls();
    arb_const_e(B.c, Precision);
    return {lowerOf(B.c), upperOf(B.c)};
}

void power(const ValueSet& x, const ValueSet& y, ValueSet& out) {
    pairwise(x, y, out, [](Interval u, Interval v, ValueSet& o) { power(u, v, o); });
}

void function(ops::Function f, const ValueSet& a, ValueSet& out) {
    each(a, out, [f](Interval u, ValueSet& o) { function(f, u, o); });
}

}  // namespace kernels

void ValueSet::add(Interval v) {
    constexpr double Inf = std::numeric_limits<double>::infinity();
    if (std::isnan(v.lo)) v.lo = -Inf;
    if (std::isnan(v.hi)) v.hi = Inf;
    if (v.lo > v.hi || (std::isinf(v.lo) && v.lo == v.hi)) return;
    // Insert in order, then join every pair that meets.
    int i = count;
    if (count == MaxPieces) {
        // Join the two closest neighbours to make room.
        int best = 0;
        double gap = Inf;
        for (int k = 0; k + 1 < count; ++k) {
            const double g = piece[k + 1].lo - piece[k].hi;
            if (g < gap) {
                gap = g;
                best = k;
            }
        }
        piece[best].hi = std::max(piece[best].hi, piece[best + 1].hi);
        for (int k = best + 1; k + 1 < count; ++k) piece[k] = piece[k + 1];
        --count;
        i = count;
    }
    while (i > 0 && piece[i - 1].lo > v.lo) {
        piece[i] = piece[i - 1];
        --i;
    }
    piece[i] = v;
    ++count;
    int out = 0;
    for (int k = 1; k < count; ++k) {
        if (piece[k].lo <= piece[out].hi) piece[out].hi = std::max(piece[out].hi, piece[k].hi);
        else piece[++out] = piece[k];
    }
    count = out + 1;
}

bool ValueSet::holds(double y) const {
    for (int k = 0; k < count; ++k)
        if (piece[k].lo <= y && y <= piece[k].hi) return true;
    return false;
}

}  // namespace qv::Recognition
