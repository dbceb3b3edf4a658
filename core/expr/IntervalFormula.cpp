#include "expr/IntervalFormula.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <arb.h>

#include "expr/FormulaOps.h"
#include "expr/FormulaProgram.h"
#include "expr/Recognition.h"

namespace qv::Recognition {

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr slong Precision = 64;

double down(double v) { return std::isnan(v) ? -Inf : std::nextafter(v, -Inf); }
double up(double v) { return std::isnan(v) ? Inf : std::nextafter(v, Inf); }

// Arb's balls for one thread, made once: every function value goes through them.
struct Balls {
    arb_t a, b, c;
    arf_t f;
    Balls() {
        arb_init(a);
        arb_init(b);
        arb_init(c);
        arf_init(f);
    }
    ~Balls() {
        arb_clear(a);
        arb_clear(b);
        arb_clear(c);
        arf_clear(f);
        flint_cleanup();
    }
    Balls(const Balls&) = delete;
    Balls& operator=(const Balls&) = delete;
};

Balls& balls() {
    thread_local Balls b;
    return b;
}

double lowerOf(const arb_t v) {
    if (!arb_is_finite(v)) return -Inf;
    Balls& B = balls();
    arb_get_lbound_arf(B.f, v, Precision);
    return arf_get_d(B.f, ARF_RND_FLOOR);
}

double upperOf(const arb_t v) {
    if (!arb_is_finite(v)) return Inf;
    Balls& B = balls();
    arb_get_ubound_arf(B.f, v, Precision);
    return arf_get_d(B.f, ARF_RND_CEIL);
}

enum class Fn : std::uint8_t { Exp, Log, Log10, Atan, Asin, Acos, Sin, Cos, Tan, Cot, Sqrt };

constexpr double Largest = std::numeric_limits<double>::max();
constexpr double Smallest = std::numeric_limits<double>::denorm_min();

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
    }
}

// e^v where v is far outside the range of a double: Arb would work at a
// precision as large as v itself, while the bounds are known.
constexpr double ExpHigh = 750, ExpLow = -760;

double lowerAt(Fn fn, double v) {
    if (fn == Fn::Exp && v > ExpHigh) return Largest;
    if (fn == Fn::Exp && v < ExpLow) return 0;
    Balls& B = balls();
    at(fn, v, B.c);
    return lowerOf(B.c);
}

double upperAt(Fn fn, double v) {
    if (fn == Fn::Exp && v > ExpHigh) return Inf;
    if (fn == Fn::Exp && v < ExpLow) return Smallest;
    Balls& B = balls();
    at(fn, v, B.c);
    return upperOf(B.c);
}

Interval pointOf(Fn fn, double v) {
    Balls& B = balls();
    at(fn, v, B.c);
    return {lowerOf(B.c), upperOf(B.c)};
}

double lowerPi() {
    Balls& B = balls();
    arb_const_pi(B.c, Precision);
    return lowerOf(B.c);
}
double upperPi() {
    Balls& B = balls();
    arb_const_pi(B.c, Precision);
    return upperOf(B.c);
}

// Products of interval ends: 0 times an unbounded end is 0, since every value
// the interval stands for is finite.
double product(double a, double b) {
    if (a == 0 || b == 0) return 0;
    return a * b;
}

Interval multiply(Interval a, Interval b) {
    const double p[4] = {product(a.lo, b.lo), product(a.lo, b.hi), product(a.hi, b.lo), product(a.hi, b.hi)};
    double lo = p[0], hi = p[0];
    for (double v : p) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return {down(lo), up(hi)};
}

// 1/v on an interval that does not hold 0 in its inside (an end may be 0).
Interval reciprocal(Interval v) {
    const double lo = v.hi == 0 ? -Inf : down(1 / v.hi);
    const double hi = v.lo == 0 ? Inf : up(1 / v.lo);
    return {lo, hi};
}

// Whether [lo, hi] may hold a point p0 + k * period; true also when it only
// comes very near one, which widens a result and never loses a value.
int periodicPoints(double lo, double hi, long double p0, long double period) {
    // The quotients in long double, their floors in double (quicker than the
    // x87's), with a margin that covers the conversion.
    const auto kLo = static_cast<double>((lo - p0) / period), kHi = static_cast<double>((hi - p0) / period);
    const double first = std::ceil(kLo - 1e-9 - std::fabs(kLo) * 1e-15);
    const double last = std::floor(kHi + 1e-9 + std::fabs(kHi) * 1e-15);
    if (last < first) return 0;
    return last - first >= 2 ? 2 : static_cast<int>(last - first) + 1;
}

constexpr long double Pi = ops::Pi;
// Beyond this size the position of x within a period is not known well
// enough; the periodic functions then take their whole range.
constexpr double PeriodicLimit = 1e9;

}  // namespace

void ValueSet::add(Interval v) {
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

namespace detail {

enum class Node : std::uint8_t { X, Constant, Negate, Add, Subtract, Multiply, Divide, Power, Function };

struct Step {
    Node node;
    std::uint8_t fn = 0;  // ops::Function for Node::Function
    int a = 0, b = 0;     // operand steps
    Interval constant{};
};

struct IntervalProgram {
    std::vector<Step> steps;  // in evaluation order; the last is the result
    IntervalRefusal refusal;
};

}  // namespace detail

namespace {

using detail::IntervalProgram;
using detail::Node;
using detail::Step;
using ops::Function;

// Exact drawing reads formulas of a size a person writes; longer ones are
// refused rather than read slowly.
constexpr std::size_t MaxExactLength = 4096;

// ---- evaluating -------------------------------------------------------------

using Set = ValueSet;

Set single(Interval v, bool defined = true) {
    Set s;
    s.add(v);
    s.defined = s.continuous = defined;
    return s;
}

Set none() {
    Set s;
    s.defined = s.continuous = false;
    return s;
}

// Combines every piece of a with every piece of b.
template <class Op>
Set pairwise(const Set& a, const Set& b, Op op) {
    Set out;
    out.defined = a.defined && b.defined;
    out.continuous = a.continuous && b.continuous;
    for (int i = 0; i < a.count; ++i)
        for (int j = 0; j < b.count; ++j) op(a.piece[i], b.piece[j], out);
    if (a.count > 1 || b.count > 1) out.continuous = false;
    return out;
}

// Applies a one-piece function to every piece of a.
template <class Op>
Set each(const Set& a, Op op) {
    Set out;
    out.defined = a.defined;
    out.continuous = a.continuous && a.count <= 1;
    for (int i = 0; i < a.count; ++i) op(a.piece[i], out);
    return out;
}

void divide(Interval a, Interval b, Set& out) {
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
    out.add(multiply(a, reciprocal(b)));
}

// A function increasing (or, with decreasing, falling) on its domain [dlo, dhi].
void monotone(Interval v, Set& out, Fn fn, double dlo, double dhi, bool decreasing, double atLo, double atHi) {
    if (v.lo < dlo || v.hi > dhi) out.defined = out.continuous = false;
    const double lo = std::max(v.lo, dlo), hi = std::min(v.hi, dhi);
    if (lo > hi) return;
    if (hi == dlo && std::isinf(atLo)) return;  // only the open edge itself: no value

    // Ends at the edge of an open domain or at infinity take the limit there.
    auto value = [&](double x, bool lower) {
        if (x == dlo && std::isinf(atLo)) return atLo;
        if (std::isinf(x)) return x < 0 ? atLo : atHi;
        return lower ? lowerAt(fn, x) : upperAt(fn, x);
    };
    if (lo == hi && std::isfinite(lo) && !(lo == dlo && std::isinf(atLo))) {
        out.add(pointOf(fn, lo));
        return;
    }
    if (!decreasing) out.add({value(lo, true), value(hi, false)});
    else out.add({value(hi, true), value(lo, false)});
}

// sin or cos: the values at the ends, widened to +-1 where a peak lies inside.
void periodic(Interval v, Set& out, Fn fn) {
    if (std::fabs(v.lo) > PeriodicLimit || std::fabs(v.hi) > PeriodicLimit || v.hi - v.lo >= 7) {
        out.add({-1, 1});
        return;
    }
    const long double peak = fn == Fn::Sin ? Pi / 2 : 0;
    const Interval a = pointOf(fn, v.lo), b = v.hi == v.lo ? a : pointOf(fn, v.hi);
    double lo = std::min(a.lo, b.lo), hi = std::max(a.hi, b.hi);
    if (periodicPoints(v.lo, v.hi, peak, 2 * Pi)) hi = 1;
    if (periodicPoints(v.lo, v.hi, peak + Pi, 2 * Pi)) lo = -1;
    out.add({std::max(lo, -1.0), std::min(hi, 1.0)});
}

// tg (poles at pi/2 + k pi, rising) and ctg (poles at k pi, falling).
void tangent(Interval v, Set& out, bool cot) {
    const Fn fn = cot ? Fn::Cot : Fn::Tan;
    const long double pole = cot ? 0 : Pi / 2;
    if (std::fabs(v.lo) > PeriodicLimit || std::fabs(v.hi) > PeriodicLimit || v.hi - v.lo >= 3) {
        out.defined = out.continuous = false;
        out.add({-Inf, Inf});
        return;
    }
    // ctg at an end that is exactly its pole 0: only the other side counts.
    if (cot && v.lo == 0 && v.hi == 0) {
        out.defined = out.continuous = false;
        return;
    }
    if (cot && (v.lo == 0 || v.hi == 0) && periodicPoints(v.lo, v.hi, pole, Pi) == 1) {
        out.defined = out.continuous = false;
        if (v.lo == 0) out.add({lowerAt(fn, v.hi), Inf});
        else out.add({-Inf, upperAt(fn, v.lo)});
        return;
    }
    const int poles = periodicPoints(v.lo, v.hi, pole, Pi);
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

// a^n for a >= 0 and a small n by repeated products, each rounded outward:
// as rigorous as Arb and much quicker for the squares and cubes of formulas.
double smallPower(double a, unsigned long n, bool lower) {
    double r = 1;
    for (unsigned long k = 0; k < n; ++k) r = lower ? std::max(0.0, down(r * a)) : up(r * a);
    return r;
}

// v^n for a whole n >= 1.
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

// v^n for any whole n, 0^0 being 1.
void integerPower(Interval v, double n, Set& out) {
    if (n == 0) {
        out.add({1, 1});
        return;
    }
    const auto m = static_cast<unsigned long>(std::fabs(n));
    const Interval p = std::fabs(n) > 1e18 ? Interval{v.lo < 0 ? -Inf : 0, Inf} : wholePower(v, m);
    if (n > 0) {
        out.add(p);
        return;
    }
    divide({1, 1}, p, out);
}

// x^y at one corner of the box of x > 0 (or its edge x = 0) and y.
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

void power(Interval x, Interval y, Set& out) {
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

Set function(int fn, const Set& a) {
    return each(a, [fn](Interval v, Set& out) {
        // A row of the table names its function: "tan" is tg, "atan" arctg.
        switch (ops::FunctionOf[fn]) {
        case Function::Sin: periodic(v, out, Fn::Sin); break;
        case Function::Cos: periodic(v, out, Fn::Cos); break;
        case Function::Tg: tangent(v, out, false); break;
        case Function::Ctg: tangent(v, out, true); break;
        case Function::Arcsin: monotone(v, out, Fn::Asin, -1, 1, false, 0, 0); break;
        case Function::Arccos: monotone(v, out, Fn::Acos, -1, 1, true, 0, 0); break;
        case Function::Arctg: monotone(v, out, Fn::Atan, -Inf, Inf, false, down(-Pi / 2), up(Pi / 2)); break;
        case Function::Arcctg: {
            // pi/2 - arctg: falls from pi to 0.
            Set t;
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
        case Function::Ln: monotone(v, out, Fn::Log, 0, Inf, false, -Inf, Inf); break;
        case Function::Lg: monotone(v, out, Fn::Log10, 0, Inf, false, -Inf, Inf); break;
        // sqrt(v) is v^(1/2): no value below 0, 0 at 0.
        case Function::Sqrt: monotone(v, out, Fn::Sqrt, 0, Inf, false, 0, Inf); break;
        case Function::Exp:
        default: monotone(v, out, Fn::Exp, -Inf, Inf, false, 0, Inf); break;
        }
    });
}

// The domain edges of ln and lg are open: 0 itself has no value.
Set logarithm(int fn, const Set& a) {
    Set s = function(fn, a);
    for (int i = 0; i < a.count; ++i)
        if (a.piece[i].lo <= 0) s.defined = s.continuous = false;
    return s;
}

}  // namespace

IntervalFormula::IntervalFormula() {
    auto p = std::make_shared<IntervalProgram>();
    p->refusal = {IntervalRefusal::Unreadable, 1, ""};
    program_ = std::move(p);
}

namespace {

// The interval of a number of the exact reading, from its text.
bool numberInterval(const detail::ExactNumber& n, Interval& out) {
    if (n.pi) {
        out = {lowerPi(), upperPi()};
        return true;
    }
    Balls& B = balls();
    if (arb_set_str(B.c, n.digits.c_str(), Precision) != 0) return false;
    out = {lowerOf(B.c), upperOf(B.c)};
    return true;
}

// The steps of the exact reading's operations, in their order; the result
// comes last. False when Arb does not read a number (it reads every decimal text).
bool buildSteps(const detail::Program& read, IntervalProgram& p) {
    auto push = [&](Step s) {
        p.steps.push_back(s);
        return static_cast<int>(p.steps.size()) - 1;
    };
    std::vector<int> slotStep(static_cast<std::size_t>(read.slotCount), -1);
    bool readable = true;
    // x and each number get a step of their own where they are used.
    auto operand = [&](detail::Ref r) {
        if (r == detail::XSlot) return push({Node::X});
        if (r >= 0) return slotStep[static_cast<std::size_t>(r)];
        Step s{Node::Constant};
        readable = numberInterval(read.numbers[static_cast<std::size_t>(~r)], s.constant) && readable;
        return push(s);
    };
    int acc = -1;
    for (const detail::Op& op : read.ops) {
        using detail::Code;
        switch (op.code) {
        case Code::Function:
            slotStep[static_cast<std::size_t>(op.dst)] = push({Node::Function, op.fn, operand(op.a)});
            break;
        case Code::Power:
        case Code::Multiply:
        case Code::Divide: {
            const Node node = op.code == Code::Power ? Node::Power : op.code == Code::Multiply ? Node::Multiply : Node::Divide;
            const int a = operand(op.a), b = operand(op.b);
            slotStep[static_cast<std::size_t>(op.dst)] = push({node, 0, a, b});
            break;
        }
        case Code::SumBegin: {
            const int a = operand(op.a);
            acc = op.fn ? push({Node::Negate, 0, a}) : a;
            break;
        }
        case Code::SumAdd:
        case Code::SumSub: {
            const int a = operand(op.a);
            acc = push({op.code == Code::SumAdd ? Node::Add : Node::Subtract, 0, acc, a});
            break;
        }
        case Code::SumEnd: slotStep[static_cast<std::size_t>(op.dst)] = acc; break;
        case Code::Read:
        case Code::Fail:
        case Code::Throw: return false;  // not in an exact reading
        }
    }
    if (read.result == detail::Program::Result::Slot) operand(read.resultSlot);
    return readable;
}

IntervalRefusal::Kind refusalKind(detail::Refusal::Kind k) {
    switch (k) {
    case detail::Refusal::Kind::None: return IntervalRefusal::None;
    case detail::Refusal::Kind::Joined: return IntervalRefusal::Joined;
    case detail::Refusal::Kind::Unreadable: return IntervalRefusal::Unreadable;
    case detail::Refusal::Kind::TooDeep: return IntervalRefusal::TooLong;
    }
    return IntervalRefusal::Unreadable;
}

}  // namespace

IntervalFormula IntervalFormula::compile(std::string_view typed, char sep) {
    auto p = std::make_shared<IntervalProgram>();
    IntervalFormula f;
    f.program_ = p;
    if (typed.size() > MaxExactLength) {
        p->refusal = {IntervalRefusal::TooLong, MaxExactLength + 1, std::string(typed.substr(MaxExactLength, 1))};
        return f;
    }
    const detail::Program read = detail::readExact(typed, sep);
    if (read.refusal.kind != detail::Refusal::Kind::None) {
        p->refusal = {refusalKind(read.refusal.kind), read.refusal.position + 1, read.refusal.fragment};
        return f;
    }
    if (!buildSteps(read, *p)) {
        p->steps.clear();
        p->refusal = {IntervalRefusal::Unreadable, 1, ""};
    }
    return f;
}

bool IntervalFormula::ok() const { return program_ && program_->refusal.kind == IntervalRefusal::None; }

const IntervalRefusal& IntervalFormula::refusal() const { return program_->refusal; }

ValueSet IntervalFormula::evaluate(double lo, double hi) const {
    if (!ok() || program_->steps.empty()) return none();
    const auto& steps = program_->steps;
    constexpr std::size_t SmallSteps = 32;
    Set small[SmallSteps];
    std::vector<Set> large;
    Set* v = small;
    if (steps.size() > SmallSteps) {
        large.resize(steps.size());
        v = large.data();
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        switch (s.node) {
        case Node::X: v[i] = single({lo, hi}); break;
        case Node::Constant: v[i] = single(s.constant); break;
        case Node::Negate:
            v[i] = each(v[s.a], [](Interval a, Set& out) { out.add({-a.hi, -a.lo}); });
            break;
        case Node::Add:
            v[i] = pairwise(v[s.a], v[s.b], [](Interval a, Interval b, Set& out) {
                out.add({down(a.lo + b.lo), up(a.hi + b.hi)});
            });
            break;
        case Node::Subtract:
            v[i] = pairwise(v[s.a], v[s.b], [](Interval a, Interval b, Set& out) {
                out.add({down(a.lo - b.hi), up(a.hi - b.lo)});
            });
            break;
        case Node::Multiply:
            v[i] = pairwise(v[s.a], v[s.b], [](Interval a, Interval b, Set& out) { out.add(multiply(a, b)); });
            break;
        case Node::Divide: v[i] = pairwise(v[s.a], v[s.b], divide); break;
        case Node::Power: v[i] = pairwise(v[s.a], v[s.b], power); break;
        case Node::Function:
            v[i] = (ops::FunctionOf[s.fn] == Function::Ln || ops::FunctionOf[s.fn] == Function::Lg)
                       ? logarithm(s.fn, v[s.a])
                       : function(s.fn, v[s.a]);
            break;
        }
        if (v[i].empty()) v[i].defined = v[i].continuous = false;
        if (!v[i].defined) v[i].continuous = false;
    }
    return v[steps.size() - 1];
}

}  // namespace qv::Recognition
