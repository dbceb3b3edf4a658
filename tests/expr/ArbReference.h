#pragma once
// The yardstick of the interval tests: true values at 256 bits (or exact) in
// Arb's balls, the check that an enclosure holds a whole ball with no slack,
// and random reals and intervals of every size and sign.

#include <arb.h>
#include <flint/fmpz.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "expr/FormulaOps.h"
#include "expr/IntervalKernels.h"

namespace qv::reference {

using Recognition::Interval;
using Recognition::ValueSet;
using Recognition::ops::Function;

constexpr slong Bits = 256;
constexpr double Inf = std::numeric_limits<double>::infinity();

// One Arb ball, passed to Arb's functions as it stands.
class Ball {
public:
    Ball() { arb_init(v_); }
    explicit Ball(double d) : Ball() { arb_set_d(v_, d); }
    Ball(const Ball& o) : Ball() { arb_set(v_, o.v_); }
    Ball& operator=(const Ball& o) {
        arb_set(v_, o.v_);
        return *this;
    }
    ~Ball() { arb_clear(v_); }
    operator arb_ptr() { return v_; }
    operator arb_srcptr() const { return v_; }

private:
    arb_t v_;
};

// Whether every point of the ball v that lies in [min, max] (where the true
// value is known to be) lies in [lo, hi], decided exactly.
inline bool within(Interval s, arb_srcptr v, double min = -Inf, double max = Inf) {
    if (std::isnan(s.lo) || std::isnan(s.hi) || !arb_is_finite(v)) return false;
    arf_t bound, end;
    arf_init(bound);
    arf_init(end);
    // The ball's ends, rounded outward (which only makes the check stricter) to
    // more bits than any ball here has.
    arb_get_lbound_arf(bound, v, 65536);
    arf_set_d(end, min);
    if (arf_cmp(bound, end) < 0) arf_set(bound, end);
    arf_set_d(end, s.lo);
    bool ok = arf_cmp(end, bound) <= 0;
    arb_get_ubound_arf(bound, v, 65536);
    arf_set_d(end, max);
    if (arf_cmp(bound, end) > 0) arf_set(bound, end);
    arf_set_d(end, s.hi);
    ok = ok && arf_cmp(bound, end) <= 0;
    arf_clear(bound);
    arf_clear(end);
    return ok;
}

// Whether one piece of s holds the whole ball v.
inline bool within(const ValueSet& s, arb_srcptr v, double min = -Inf, double max = Inf) {
    for (int i = 0; i < s.count; ++i)
        if (within(s.piece[i], v, min, max)) return true;
    return false;
}

// A true value: in the ball, and in [min, max] where that is known (|sin| <= 1,
// e^x >= 0), so that a ball round 1 or 0 is not taken for a value beyond a
// kernel's bound.
struct Value {
    Ball ball;
    double min = -Inf, max = Inf;
};

inline std::string show(double d) {
    std::ostringstream o;
    o << std::setprecision(17) << d << " (" << std::hexfloat << d << ")";
    return o.str();
}

inline std::string show(Interval v) { return "[" + show(v.lo) + ", " + show(v.hi) + "]"; }

inline std::string show(const ValueSet& s) {
    std::string t = "{";
    for (int i = 0; i < s.count; ++i) t += (i ? " " : "") + show(s.piece[i]);
    return t + (s.defined ? "} defined" : "} undefined") + (s.continuous ? ", continuous" : "");
}

inline std::string show(arb_srcptr v) {
    char* c = arb_get_str(v, 30, 0);
    std::string s = c;
    flint_free(c);
    return s;
}

// A function of the language at a point, at prec bits (256 unless a check
// needs more to decide); false where x is outside its domain (no ball then).
inline bool valueOf(Function f, double x, Value& v, slong prec = Bits) {
    Ball a(x), t;
    arb_ptr out = v.ball;
    switch (f) {
    case Function::Sin: arb_sin(out, a, prec);
        v.min = -1, v.max = 1;
        return true;
    case Function::Cos: arb_cos(out, a, prec);
        v.min = -1, v.max = 1;
        return true;
    case Function::Tg: arb_tan(out, a, prec); return true;  // no double is a pole
    case Function::Ctg:
        if (x == 0) return false;
        arb_cot(out, a, prec);
        return true;
    case Function::Arcsin:
        if (!(x >= -1 && x <= 1)) return false;
        arb_asin(out, a, prec);
        return true;
    case Function::Arccos:
        if (!(x >= -1 && x <= 1)) return false;
        arb_acos(out, a, prec);
        return true;
    case Function::Arctg: arb_atan(out, a, prec); return true;
    case Function::Arcctg:
        // pi/2 - arctg x, as arctg(1/x) (and pi more below 0): no cancellation for large x.
        if (x == 0) {
            arb_const_pi(out, prec);
            arb_mul_2exp_si(out, out, -1);
            return true;
        }
        arb_inv(t, a, prec);
        arb_atan(out, t, prec);
        if (x < 0) {
            arb_const_pi(t, prec);
            arb_add(out, out, t, prec);
        }
        return true;
    case Function::Abs: arb_abs(out, a); return true;
    case Function::Ln:
        if (!(x > 0)) return false;
        arb_log(out, a, prec);
        return true;
    case Function::Lg:
        if (!(x > 0)) return false;
        arb_log(out, a, prec);
        arb_set_ui(t, 10);
        arb_log(t, t, prec);
        arb_div(out, out, t, prec);
        return true;
    case Function::Exp: arb_exp(out, a, prec);
        v.min = 0;
        return true;
    case Function::Sqrt:
        if (!(x >= 0)) return false;
        arb_sqrt(out, a, prec);
        return true;
    // The steps of a double are exact: its floor, ceil and sign are whole
    // numbers that Arb finds without rounding.
    case Function::Floor: arb_floor(out, a, prec); return true;
    case Function::Ceil: arb_ceil(out, a, prec); return true;
    case Function::Round:
        // Halves away from 0: the floor of |x| + 1/2, with the sign of x.
        arb_abs(t, a);
        arb_set_d(out, 0.5);
        arb_add(t, t, out, ARF_PREC_EXACT);
        arb_floor(out, t, prec);
        if (x < 0) arb_neg(out, out);
        return true;
    case Function::Sign: arb_sgn(out, a); return true;
    case Function::Cbrt:
        if (x == 0) {
            arb_zero(out);
            return true;
        }
        arb_abs(t, a);
        arb_root_ui(out, t, 3, prec);
        if (x < 0) arb_neg(out, out);
        return true;
    case Function::Sinh: arb_sinh(out, a, prec); return true;
    case Function::Cosh: arb_cosh(out, a, prec);
        v.min = 1;
        return true;
    case Function::Tanh: arb_tanh(out, a, prec);
        v.min = -1, v.max = 1;
        return true;
    }
    return false;
}

// mod(x; y) = x - y floor(x/y) at prec bits; false for y = 0. Where the
// quotient's ball reaches a whole number the floor's ball holds both
// neighbours, and the verdict takes more bits.
inline bool moduloOf(double x, double y, Value& v, slong prec = Bits) {
    if (y == 0) return false;
    Ball a(x), b(y), q;
    arb_div(q, a, b, prec);
    arb_floor(q, q, prec);
    arb_mul(q, q, b, prec);
    arb_sub(v.ball, a, q, prec);
    if (y > 0) v.min = 0, v.max = y;
    else v.min = y, v.max = 0;
    return true;
}

// x^y over the reals at prec bits: x > 0, x = 0 with y >= 0 (0^0 = 1), x < 0
// with a whole y; false elsewhere.
inline bool powerOf(double x, double y, Value& v, slong prec = Bits) {
    arb_ptr out = v.ball;
    if (y == 0) {
        arb_one(out);
        return true;
    }
    if (x == 0) {
        if (y < 0) return false;
        arb_zero(out);
        return true;
    }
    Ball a(x), b(y);
    if (x > 0) {
        arb_pow(out, a, b, prec);
        v.min = 0;
        return true;
    }
    if (y != std::trunc(y)) return false;
    if (std::fabs(y) > 0x1p53) {  // an even power: |x|^y, by logarithms rather than thousands of squarings
        arb_neg(a, a);
        arb_pow(out, a, b, prec);
        v.min = 0;
        return true;
    }
    fmpz_t n;
    fmpz_init(n);
    fmpz_set_d(n, y);  // exact: a whole double
    arb_pow_fmpz(out, a, n, prec);
    fmpz_clear(n);
    return true;
}

// Whether the ball v (within [min, max]) lies wholly outside s: a proven miss.
inline bool outside(Interval s, arb_srcptr v, double min, double max) {
    if (std::isnan(s.lo) || std::isnan(s.hi)) return true;
    if (!arb_is_finite(v)) return false;
    arf_t bound, end;
    arf_init(bound);
    arf_init(end);
    arb_get_ubound_arf(bound, v, 65536);
    arf_set_d(end, max);
    if (arf_cmp(bound, end) > 0) arf_set(bound, end);
    arf_set_d(end, s.lo);
    bool out = arf_cmp(bound, end) < 0;
    arb_get_lbound_arf(bound, v, 65536);
    arf_set_d(end, min);
    if (arf_cmp(bound, end) < 0) arf_set(bound, end);
    arf_set_d(end, s.hi);
    out = out || arf_cmp(bound, end) > 0;
    arf_clear(bound);
    arf_clear(end);
    return out;
}

inline bool outside(const ValueSet& s, arb_srcptr v, double min, double max) {
    for (int i = 0; i < s.count; ++i)
        if (!outside(s.piece[i], v, min, max)) return false;
    return true;
}

// Holds: s holds the true value. Misses: the true value is proven to lie
// outside s. Undecided: the value lies so near an end of s (closer than 2^-16384
// of itself, as e^y of a y below 2^-16384 lies next to 1) that no ball tells.
enum class Verdict { Holds, Misses, Undecided };

// The verdict on the true value that value(v, prec) gives: at 256 bits, and
// where that ball still reaches past an end of s, at more bits until it lies
// inside or outside (a true value may lie next to a bound, as e^x of a tiny x
// lies next to 1). value returns false where there is no value, which s need
// not hold. On a miss, why tells the value.
template <class Set, class Get>
Verdict verdict(const Set& s, Get value, std::string* why = nullptr) {
    for (slong prec : {Bits, slong{1024}, slong{4096}, slong{16384}}) {
        Value v;
        if (!value(v, prec)) return Verdict::Holds;
        if (within(s, v.ball, v.min, v.max)) return Verdict::Holds;
        if (why) *why = show(static_cast<arb_srcptr>(v.ball));
        if (outside(s, v.ball, v.min, v.max)) return Verdict::Misses;
    }
    return Verdict::Undecided;
}

// Whether s is shown to hold the true value, with no undecided case allowed.
template <class Set, class Get>
bool holdsValue(const Set& s, Get value, std::string* why = nullptr) {
    return verdict(s, value, why) == Verdict::Holds;
}

// Whether [lo, hi] holds a point offset + k pi (offset 0 or pi/2): 1 yes, 0 no,
// -1 not decided.
inline int holdsMultipleOfPi(double lo, double hi, bool halfOffset) {
    if (std::isinf(lo) || std::isinf(hi)) return 1;
    constexpr slong P = 4096;  // beyond any double's exponent
    Ball pi, q, n, off;
    arb_const_pi(pi, P);
    if (halfOffset) arb_mul_2exp_si(off, pi, -1);
    Ball l(lo), h(hi);
    arb_sub(l, l, off, P);
    arb_div(l, l, pi, P);
    arb_sub(h, h, off, P);
    arb_div(h, h, pi, P);
    arb_floor(n, h, P);  // the last k with offset + k pi <= hi
    if (!arb_is_exact(n)) return -1;
    if (arb_ge(n, l)) return 1;
    if (arb_lt(n, l)) return 0;  // the last k below hi is below lo too
    return -1;
}

// Random reals of every size and sign, and intervals of them.
class RandomReals {
public:
    explicit RandomReals(std::uint64_t seed) : rng_(seed) {}

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    double unit() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    double sign() { return pick(2) ? 1.0 : -1.0; }

    // The nearest double to k pi / 2.
    static double halfPiMultiple(long k) {
        Ball v;
        arb_const_pi(v, 256);
        arb_mul_si(v, v, k, 256);
        arb_mul_2exp_si(v, v, -1);
        return arf_get_d(arb_midref(static_cast<arb_srcptr>(v)), ARF_RND_NEAR);
    }

    // A peak or pole of the periodic functions: small k, or k up to the size
    // where the kernels give up on the period.
    double halfPiPoint() {
        const long k = pick(3) ? pick(41) - 20 : static_cast<long>(sign() * pick(600000000));
        return halfPiMultiple(k);
    }

    double finite() {
        switch (pick(20)) {
        case 0: return pick(2) ? 0.0 : -0.0;
        case 1: return sign() * std::numeric_limits<double>::denorm_min() * (1 + pick(1 << 20));
        case 2: return sign() * std::numeric_limits<double>::min() * (1 + unit());
        case 3: return sign() * std::numeric_limits<double>::max() * (pick(2) ? 1 : unit());
        case 4: return pick(21) - 10;
        case 5: return (pick(161) - 80) / 8.0;
        case 6: return std::nextafter(halfPiPoint(), pick(2) ? Inf : -Inf);
        case 7: return halfPiPoint();
        case 8: return sign() * (1 + sign() * std::ldexp(1.0, -1 - pick(60)));
        case 9:
        case 10:
        case 11: return 20 * unit() - 10;
        default: {
            // Any exponent, any mantissa.
            const std::uint64_t exponent = static_cast<std::uint64_t>(pick(2047));
            const std::uint64_t mantissa = rng_() & ((std::uint64_t{1} << 52) - 1);
            const std::uint64_t s = static_cast<std::uint64_t>(pick(2)) << 63;
            return std::bit_cast<double>(s | exponent << 52 | mantissa);
        }
        }
    }

    double any() { return pick(12) == 0 ? sign() * Inf : finite(); }

    Interval interval() {
        for (;;) {
            Interval v = make();
            if (v.lo > v.hi) std::swap(v.lo, v.hi);
            if (std::isinf(v.lo) && v.lo == v.hi) continue;  // no real in it
            return v;
        }
    }

    // A finite point of v, often a telling one: an end, next to an end, 0, +-1,
    // a peak or pole of the periodic functions.
    double inside(Interval v) {
        for (int tries = 0; tries < 64; ++tries) {
            const double x = candidate(v);
            if (std::isfinite(x) && v.lo <= x && x <= v.hi) return x;
        }
        if (std::isfinite(v.lo)) return v.lo;
        if (std::isfinite(v.hi)) return v.hi;
        return 0;
    }

private:
    std::mt19937_64 rng_;

    Interval make() {
        switch (pick(12)) {
        case 0: {
            const double a = finite();
            return {a, a};
        }
        case 1:
        case 2: return {any(), any()};
        case 3: {
            const double a = finite();
            return {a, std::nextafter(a, Inf)};
        }
        case 4: {
            const double a = finite();
            const double w = std::ldexp(std::max(1.0, std::fabs(a)), -pick(60));
            return {a, a + w};
        }
        case 5:
        case 6: {
            // Across a peak or a pole, or with one at an end.
            const double c = halfPiPoint(), m = std::max(1.0, std::fabs(c));
            const double l = pick(4) ? std::ldexp(m, -1 - pick(55)) * unit() : 0;
            const double r = pick(4) ? std::ldexp(m, -1 - pick(55)) * unit() : 0;
            return {c - l, c + r};
        }
        case 7: {
            const double a = any();
            return pick(2) ? Interval{0, a} : Interval{a, 0};
        }
        case 8: {
            const double a = finite();
            return pick(2) ? Interval{-Inf, a} : Interval{a, Inf};
        }
        case 9: return {-Inf, Inf};
        default: return {20 * unit() - 10, 20 * unit() - 10};
        }
    }

    double candidate(Interval v) {
        switch (pick(12)) {
        case 0: return v.lo;
        case 1: return v.hi;
        case 2: return std::nextafter(v.lo, Inf);
        case 3: return std::nextafter(v.hi, -Inf);
        case 4: return pick(3) - 1.0;
        case 5: {
            // The double nearest the peak or pole nearest the middle.
            const double mid = std::isfinite(v.lo) && std::isfinite(v.hi) ? v.lo / 2 + v.hi / 2 : 0;
            if (!(std::fabs(mid) < 1e12)) return NAN;
            return halfPiMultiple(std::lround(mid / 1.5707963267948966));
        }
        case 6:
        case 7: return finite();
        default: {
            if (!std::isfinite(v.lo) || !std::isfinite(v.hi)) return finite();
            const double t = unit();
            return std::clamp(v.lo * (1 - t) + v.hi * t, v.lo, v.hi);
        }
        }
    }
};

}  // namespace qv::reference
