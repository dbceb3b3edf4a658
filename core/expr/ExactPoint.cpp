/*
 * Evaluates a formula at one rational point, keeping each step's value as an exact rational while
 * it can and as an Arb ball otherwise. The constructor reads the decimal constants once and tries
 * to turn the whole formula into one quotient N / D of polynomials in lowest terms. at() runs the
 * program step by step through steps() and falls back on N / D where a step has no value;
 * reduced() bounds N / D and its slope over an interval. A false result means that there is no
 * value or that a ball was too wide to tell, so a higher precision may still succeed. Calls on one
 * object share values_ as working storage and must not overlap.
 */
#include "expr/ExactPoint.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "expr/ArbBalls.h"
#include "expr/FormulaOps.h"
#include "expr/IntervalProgram.h"

namespace qv::Recognition {

namespace {

using detail::Node;
using detail::Step;
using ops::Function;

// A rational of more bits than this is carried on as a ball: whole powers of
// long decimals would otherwise grow without end.
constexpr flint_bitcnt_t MaxExactBits = 1 << 16;

// A decimal text with "." as its point into q.
void readDecimal(const std::string& digits, fmpq_t q) {
    // Collects the digits without the point and counts those behind it: "12.50" gives 1250 and
    // scale 2, so 1250 / 10^2, stored in lowest terms as 25/2. Other characters, a sign among
    // them, are skipped.
    std::string whole;
    slong scale = 0;
    bool point = false;
    for (char ch : digits) {
        if (ch == '.') point = true;
        else if (ch >= '0' && ch <= '9') {
            whole += ch;
            if (point) ++scale;
        }
    }
    fmpz_t n, d;
    fmpz_init(n);
    fmpz_init(d);
    // A text without digits reads as 0; the denominator is then 10^0 = 1 or a power of ten, never
    // 0.
    if (whole.empty() || fmpz_set_str(n, whole.c_str(), 10) != 0) fmpz_zero(n);
    fmpz_ui_pow_ui(d, 10, static_cast<ulong>(scale));
    fmpq_set_fmpz_frac(q, n, d);
    fmpz_clear(n);
    fmpz_clear(d);
}

// Switches v to its ball form in place. q keeps its old rational, which no longer counts once
// exact is false.
void toBall(PointValue& v, slong prec) {
    if (v.exact) {
        arb_set_fmpq(v.ball, v.q, prec);
        v.exact = false;
    }
}

// The ball of v without changing v.
void ballOf(const PointValue& v, slong prec, arb_t out) {
    if (v.exact) arb_set_fmpq(out, v.q, prec);
    else arb_set(out, v.ball);
}

// The balls of two operands, for the steps that are not exact.
struct OperandBalls {
    // Both operands are brought to ball form here, whichever form each has, so that a mixed pair
    // such as 1/3 and pi needs no case of its own. The destructor releases them on early returns
    // too.
    arb_t p, q;
    OperandBalls(const PointValue& a, const PointValue& b, slong prec) {
        arb_init(p);
        arb_init(q);
        ballOf(a, prec, p);
        ballOf(b, prec, q);
    }
    ~OperandBalls() {
        arb_clear(p);
        arb_clear(q);
    }
    // arb_t owns memory, so a copied pair would be cleared twice.
    OperandBalls(const OperandBalls&) = delete;
    OperandBalls& operator=(const OperandBalls&) = delete;
};

// Holds only when the whole ball lies above 0; a ball that touches or straddles 0 fails.
bool positive(const arb_t b) { return arb_is_positive(b); }

// floor, ceil, round or sign of a ball, exact when the ball holds no jump
// of it; false when it does. t is scratch.
bool stepOfBall(Function f, const arb_t a, arb_t t, PointValue& out) {
    // An infinite or undefined ball has no whole part to read off.
    if (!arb_is_finite(a)) return false;
    slong sign = 0;
    if (f == Function::Sign || f == Function::Round) {
        if (arb_is_positive(a)) sign = 1;
        else if (arb_is_negative(a)) sign = -1;
        else if (!arb_is_zero(a)) {
            // Round: the ball within (-1/2, 1/2) rounds to 0 all through.
            if (f != Function::Round) return false;
            arb_abs(t, a);
            // Tests 2|a| < 1 in place of |a| < 1/2. out.ball only lends its space for the 1: the
            // result is exact, so its ball is not read.
            arb_mul_2exp_si(t, t, 1);
            arb_one(out.ball);
            if (!arb_lt(t, out.ball)) return false;
            fmpq_zero(out.q);
            out.exact = true;
            return true;
        }
    }
    if (f == Function::Sign) {
        // A ball that is exactly 0 passes the tests above with sign still 0, and so gives 0.
        fmpq_set_si(out.q, sign, 1);
        out.exact = true;
        return true;
    }
    // Taken from the midpoint's own length, not from the caller's precision: rounding a long
    // midpoint would add a radius and fail the exactness test below.
    const slong prec = arf_bits(arb_midref(a)) + 64;
    if (f == Function::Round) {
        // Halves away from 0: the sign times floor(|a| + 1/2).
        arb_abs(t, a);
        arb_set_d(out.ball, 0.5);
        arb_add(t, t, out.ball, prec);
        arb_floor(t, t, prec);
    } else if (f == Function::Floor) {
        arb_floor(t, a, prec);
    } else {
        arb_ceil(t, a, prec);
    }
    // A ball across a jump comes out with a radius: 2.9 ± 0.2 has floors 2 and 3 and is refused,
    // while 2.5 ± 0.2 gives exactly 2.
    if (!arb_is_exact(t) || !arb_is_finite(t)) return false;
    fmpz_t z;
    fmpz_init(z);
    arf_get_fmpz(z, arb_midref(t), ARF_RND_DOWN);  // exact: t is whole
    // The floor was taken of |a| + 1/2, so a negative argument gets its sign back here.
    if (f == Function::Round && sign < 0) fmpz_neg(z, z);
    fmpq_set_fmpz(out.q, z);
    fmpz_clear(z);
    out.exact = true;
    return true;
}

bool function(Function f, const PointValue& u, PointValue& out, slong prec) {
    // The steps exact on rationals.
    if (u.exact) {
        // Only these five take a rational to a rational every time. The others go through a ball
        // even where the result happens to be rational, as for sqrt(4).
        switch (f) {
        case Function::Abs:
            fmpq_abs(out.q, u.q);
            out.exact = true;
            return true;
        case Function::Sign:
            fmpq_set_si(out.q, fmpq_sgn(u.q), 1);
            out.exact = true;
            return true;
        case Function::Floor:
        case Function::Ceil:
        case Function::Round: {
            fmpz_t z;
            fmpz_init(z);
            // fdiv rounds towards minus infinity and cdiv towards plus infinity, so -7/2 gives -4
            // and -3; a plain truncation would be wrong below 0.
            if (f == Function::Floor) fmpz_fdiv_q(z, fmpq_numref(u.q), fmpq_denref(u.q));
            else if (f == Function::Ceil) fmpz_cdiv_q(z, fmpq_numref(u.q), fmpq_denref(u.q));
            else {
                // Halves away from 0: the sign times floor(|u| + 1/2).
                fmpq_t h;
                fmpq_init(h);
                fmpq_abs(h, u.q);
                fmpq_t half;
                fmpq_init(half);
                fmpq_set_si(half, 1, 2);
                fmpq_add(h, h, half);
                fmpz_fdiv_q(z, fmpq_numref(h), fmpq_denref(h));
                // For u = -5/2, h is 5/2 + 1/2 = 3, its floor is 3 and the result is -3.
                if (fmpq_sgn(u.q) < 0) fmpz_neg(z, z);
                fmpq_clear(half);
                fmpq_clear(h);
            }
            fmpq_set_fmpz(out.q, z);
            fmpz_clear(z);
            out.exact = true;
            return true;
        }
        default: break;
        }
    }
    arb_t a, t;
    arb_init(a);
    arb_init(t);
    ballOf(u, prec, a);
    // out still holds the form of an earlier evaluation, so it is set before the ball rules run;
    // stepOfBall sets it back to true when it succeeds.
    out.exact = false;
    bool ok = true;
    if (f == Function::Floor || f == Function::Ceil || f == Function::Round || f == Function::Sign) {
        // A ball that holds no jump gives the step's value exactly.
        ok = stepOfBall(f, a, t, out);
        arb_clear(a);
        arb_clear(t);
        return ok;
    }
    switch (f) {
    case Function::Sin: arb_sin(out.ball, a, prec); break;
    case Function::Cos: arb_cos(out.ball, a, prec); break;
    case Function::Tg:
        // The tangent has its poles where the cosine is 0. A cosine ball that contains 0 may hide
        // one, so no value is given.
        arb_cos(t, a, prec);
        ok = !arb_contains_zero(t);
        if (ok) arb_tan(out.ball, a, prec);
        break;
    case Function::Ctg:
        arb_sin(t, a, prec);
        ok = !arb_contains_zero(t);
        if (ok) arb_cot(out.ball, a, prec);
        break;
    case Function::Arcsin:
    case Function::Arccos:
        // The whole ball must lie in [-1, 1], tested as |a| - 1 <= 0. An argument of exactly 1
        // passes, since its ball has no radius; a ball around 1 with any radius does not.
        arb_abs(t, a);
        arb_sub_ui(t, t, 1, prec);
        ok = arb_is_nonpositive(t);
        if (ok) (f == Function::Arcsin ? arb_asin : arb_acos)(out.ball, a, prec);
        break;
    case Function::Arctg: arb_atan(out.ball, a, prec); break;
    case Function::Arcctg:
        arb_atan(t, a, prec);
        arb_const_pi(out.ball, prec);
        // Halves pi by its exponent, which is exact. pi/2 - arctg(a) puts the result between 0 and
        // pi: for a = -1 it is pi/2 + pi/4 = 3pi/4.
        arb_mul_2exp_si(out.ball, out.ball, -1);
        arb_sub(out.ball, out.ball, t, prec);
        break;
    case Function::Abs: arb_abs(out.ball, a); break;
    case Function::Ln:
    case Function::Lg:
        ok = positive(a);
        if (!ok) break;
        arb_log(out.ball, a, prec);
        if (f == Function::Lg) {
            arb_log_ui(t, 10, prec);
            arb_div(out.ball, out.ball, t, prec);
        }
        break;
    case Function::Exp: arb_exp(out.ball, a, prec); break;
    case Function::Sqrt:
        // A ball that reaches below 0 gives no value, even when the true argument may be 0 or
        // more.
        ok = arb_is_nonnegative(a);
        if (ok) arb_sqrt(out.ball, a, prec);
        break;
    case Function::Sinh: arb_sinh(out.ball, a, prec); break;
    case Function::Cosh: arb_cosh(out.ball, a, prec); break;
    case Function::Tanh: arb_tanh(out.ball, a, prec); break;
    case Function::Cbrt:
        // The real cube root: -cbrt(-a) below 0.
        if (arb_is_nonnegative(a)) arb_root_ui(out.ball, a, 3, prec);
        else if (arb_is_negative(a)) {
            // arb_root_ui has no finite result for a negative ball, hence the detour over -a. A
            // ball with points on both sides of 0 takes neither branch and gives no value.
            arb_neg(t, a);
            arb_root_ui(out.ball, t, 3, prec);
            arb_neg(out.ball, out.ball);
        } else ok = false;
        break;
    default: ok = false; break;  // no ball rule: the piece is decided another way
    }
    // Catches results that passed the domain tests but came out infinite or undefined. The cases
    // leave by break, not by return, so that a and t are cleared below.
    ok = ok && arb_is_finite(out.ball);
    arb_clear(a);
    arb_clear(t);
    return ok;
}

// mod(a; b) = a - b floor(a/b): exact for rationals; for balls where the
// quotient's ball holds no whole number. No value where b is or may be 0.
bool modulo(const PointValue& a, const PointValue& b, PointValue& out, slong prec) {
    if (a.exact && b.exact) {
        if (fmpq_is_zero(b.q)) return false;
        fmpq_t k;
        fmpq_init(k);
        fmpq_div(k, a.q, b.q);
        fmpz_t z;
        fmpz_init(z);
        // For a = -7 and b = 3 the quotient -7/3 has the floor -3, and -7 - 3 * -3 = 2. The result
        // thus takes the sign of b, not of a.
        fmpz_fdiv_q(z, fmpq_numref(k), fmpq_denref(k));
        fmpq_mul_fmpz(k, b.q, z);
        fmpq_sub(out.q, a.q, k);
        fmpz_clear(z);
        fmpq_clear(k);
        out.exact = true;
        return true;
    }
    arb_t p, q, t;
    arb_init(p);
    arb_init(q);
    arb_init(t);
    ballOf(a, prec, p);
    ballOf(b, prec, q);
    bool ok = !arb_contains_zero(q);
    if (ok) {
        arb_div(t, p, q, prec);
        arb_floor(t, t, prec);
        // A floor with a radius means that the quotient's ball spans a jump, where mod itself
        // jumps between b and 0.
        ok = arb_is_exact(t) && arb_is_finite(t);
        if (ok) {
            arb_mul(t, t, q, prec);
            arb_sub(out.ball, p, t, prec);
            ok = arb_is_finite(out.ball);
        }
    }
    arb_clear(p);
    arb_clear(q);
    arb_clear(t);
    out.exact = false;
    return ok;
}

bool power(const PointValue& x, const PointValue& y, PointValue& out, slong prec) {
    // Whole exponents are handled apart because they also allow x <= 0. One too large for an slong
    // falls through to the general rule below, which wants x > 0 unless x is exactly 0.
    if (y.exact && fmpz_is_one(fmpq_denref(y.q)) && fmpz_fits_si(fmpq_numref(y.q))) {
        const slong n = fmpz_get_si(fmpq_numref(y.q));
        // Decided before x is looked at, so the result is exact even when x is a ball that may
        // contain 0.
        if (n == 0) {  // 0^0 is 1
            fmpq_one(out.q);
            out.exact = true;
            return true;
        }
        if (x.exact) {
            if (fmpq_is_zero(x.q)) {
                if (n < 0) return false;
                fmpq_zero(out.q);
                out.exact = true;
                return true;
            }
            const flint_bitcnt_t bits = fmpq_height_bits(x.q);
            // Estimates the size of the result before computing it; the product is taken in double
            // so that it cannot overflow. 0.1 is 1/10 with 4 bits: the power 16383 needs about
            // 65532 bits and stays exact, the power 16384 reaches 65536 and becomes a ball.
            if (static_cast<double>(bits) * static_cast<double>(n < 0 ? -n : n) < MaxExactBits) {
                fmpq_pow_si(out.q, x.q, n);
                out.exact = true;
                return true;
            }
        }
        arb_t a;
        arb_init(a);
        ballOf(x, prec, a);
        // A negative power divides by x, so a ball that may contain 0 gives no value; a positive
        // power takes any ball.
        bool ok = n > 0 || !arb_contains_zero(a);
        if (ok) {
            fmpz_t e;
            fmpz_init_set_si(e, n);
            arb_pow_fmpz(out.ball, a, e, prec);
            fmpz_clear(e);
        }
        arb_clear(a);
        out.exact = false;
        return ok && arb_is_finite(out.ball);
    }
    // Any other exponent: x > 0 only, and 0^y = 0 for y > 0.
    arb_t a, b;
    arb_init(a);
    arb_init(b);
    ballOf(x, prec, a);
    ballOf(y, prec, b);
    bool ok = false;
    out.exact = false;
    // Only an exact 0 counts as the base 0. A ball around 0 could hold negative points, which have
    // no value here, and is refused by both branches.
    if (x.exact && fmpq_is_zero(x.q) && arb_is_positive(b)) {
        fmpq_zero(out.q);
        out.exact = true;
        ok = true;
    } else if (arb_is_positive(a)) {
        arb_pow(out.ball, a, b, prec);
        ok = arb_is_finite(out.ball);
    }
    arb_clear(a);
    arb_clear(b);
    return ok;
}

}  // namespace

// Rational functions of a size a person writes; beyond it the holes are left to the intervals.
constexpr slong MaxDegree = 64;

// Gives every step a numerator and a denominator polynomial in x, built from those of its
// operands; the last step's pair is the formula. Returns false for pi, e, functions, min, max and
// mod, exponents that are not whole constants, division by the zero polynomial, and degrees above
// MaxDegree.
bool ExactPoint::buildRational() {
    const auto& steps = f_.program().steps;
    const std::size_t n = steps.size();
    if (n == 0) return false;
    std::vector<fmpq_poly_struct> num(n), den(n);
    for (std::size_t i = 0; i < n; ++i) {
        fmpq_poly_init(&num[i]);
        fmpq_poly_init(&den[i]);
    }
    bool ok = true;
    fmpq_poly_t t;
    fmpq_poly_init(t);
    // A refusal ends the loop through ok rather than by a return, since the polynomials of all n
    // steps are initialised and must be cleared at the end.
    for (std::size_t i = 0; i < n && ok; ++i) {
        const Step& s = steps[i];
        fmpq_poly_struct *N = &num[i], *D = &den[i];
        fmpq_poly_one(D);
        switch (s.node) {
        case Node::X: fmpq_poly_set_coeff_si(N, 1, 1); break;
        case Node::Constant:
            if (s.pi || s.e) ok = false;
            else fmpq_poly_set_fmpq(N, &constants_[i]);
            break;
        case Node::Negate:
            fmpq_poly_neg(N, &num[s.a]);
            fmpq_poly_set(D, &den[s.a]);
            break;
        case Node::Add:
        case Node::Subtract:
            // a/b + c/d = (ad + cb) / bd
            fmpq_poly_mul(N, &num[s.a], &den[s.b]);
            fmpq_poly_mul(t, &num[s.b], &den[s.a]);
            if (s.node == Node::Add) fmpq_poly_add(N, N, t);
            else fmpq_poly_sub(N, N, t);
            fmpq_poly_mul(D, &den[s.a], &den[s.b]);
            break;
        case Node::Multiply:
            fmpq_poly_mul(N, &num[s.a], &num[s.b]);
            fmpq_poly_mul(D, &den[s.a], &den[s.b]);
            break;
        case Node::Divide:
            // Only a divisor that is 0 for every x is refused here; one with single zeros, such as
            // x - 1, stays in the denominator.
            if (fmpq_poly_is_zero(&num[s.b])) ok = false;
            fmpq_poly_mul(N, &num[s.a], &den[s.b]);
            fmpq_poly_mul(D, &den[s.a], &num[s.b]);
            break;
        case Node::Power: {
            // A whole constant exponent only.
            if (fmpq_poly_degree(&num[s.b]) > 0 || fmpq_poly_degree(&den[s.b]) > 0) {
                ok = false;
                break;
            }
            fmpq_t e, d;
            fmpq_init(e);
            fmpq_init(d);
            fmpq_poly_get_coeff_fmpq(e, &num[s.b], 0);
            fmpq_poly_get_coeff_fmpq(d, &den[s.b], 0);
            fmpq_div(e, e, d);
            // Bounding the exponent first bounds the work of the power: a base of degree 64 to the
            // power 64 reaches degree 4096 at most before the degree check below refuses it.
            if (!fmpz_is_one(fmpq_denref(e)) || !fmpz_fits_si(fmpq_numref(e)) || std::labs(fmpz_get_si(fmpq_numref(e))) > MaxDegree) ok = false;
            else {
                const slong k = fmpz_get_si(fmpq_numref(e));
                const ulong m = static_cast<ulong>(k < 0 ? -k : k);
                if (k < 0 && fmpq_poly_is_zero(&num[s.a])) ok = false;
                // A negative exponent swaps the two parts: x^-2 has k = -2 and m = 2, which gives
                // D = x^2 and N = 1. For k = 0 both parts become 1, so 0^0 is 1 here as in
                // power().
                fmpq_poly_pow(k < 0 ? D : N, &num[s.a], m);
                fmpq_poly_pow(k < 0 ? N : D, &den[s.a], m);
            }
            fmpq_clear(e);
            fmpq_clear(d);
            break;
        }
        case Node::Function:
        case Node::Several: ok = false; break;
        }
        if (ok && (fmpq_poly_degree(N) > MaxDegree || fmpq_poly_degree(D) > MaxDegree)) ok = false;
        // Lowest terms as it goes, so that the degrees stay small.
        if (ok && !fmpq_poly_is_zero(N)) {
            // (x^2 - 1) / (x - 1) has the common divisor x - 1 and becomes (x + 1) / 1. This
            // removes the zero of the divisor at x = 1, which is what lets at() find a value
            // there.
            fmpq_poly_gcd(t, N, D);
            if (fmpq_poly_degree(t) > 0) {
                fmpq_poly_div(N, N, t);
                fmpq_poly_div(D, D, t);
            }
        } else if (ok) {
            // A zero numerator needs no denominator but 1, which keeps the degree down in later
            // steps.
            fmpq_poly_one(D);
        }
    }
    if (ok) {
        fmpq_poly_set(num_, &num[n - 1]);
        fmpq_poly_set(den_, &den[n - 1]);
        constexpr slong prec = 64;
        // reduced() evaluates at balls and needs the coefficients as balls; they are rounded once
        // here instead of on every call.
        arb_poly_set_fmpq_poly(numBall_, num_, prec);
        arb_poly_set_fmpq_poly(denBall_, den_, prec);
    }
    fmpq_poly_clear(t);
    for (std::size_t i = 0; i < n; ++i) {
        fmpq_poly_clear(&num[i]);
        fmpq_poly_clear(&den[i]);
    }
    return ok;
}

// Encloses N / D and its derivative for all x in [lo, hi], rounded outward to doubles. Returns
// false, with value and slope untouched, when the formula is not rational, the ends are out of
// order or NaN, or D may be 0 in the interval.
bool ExactPoint::reduced(double lo, double hi, Interval& value, Interval& slope) {
    if (!rational_ || !(lo <= hi)) return false;
    constexpr slong prec = 64;
    arb_t x, n, dn, d, dd, t;
    arb_init(x);
    arb_init(n);
    arb_init(dn);
    arb_init(d);
    arb_init(dd);
    arb_init(t);
    arf_t a, b;
    arf_init(a);
    arf_init(b);
    arf_set_d(a, lo);
    arf_set_d(b, hi);
    // Needs the lower end at or below the upper one, which the test at the top ensures.
    arb_set_interval_arf(x, a, b, prec);
    arb_poly_evaluate2(n, dn, numBall_, x, prec);
    arb_poly_evaluate2(d, dd, denBall_, x, prec);
    // D is in lowest terms, so a divisor that cancelled does not stop the bounds: (x^2 - 1) / (x -
    // 1) is bounded across x = 1 too.
    const bool ok = !arb_contains_zero(d);
    if (ok) {
        arb_div(t, n, d, prec);
        value = {kernels::lowerOf(t), kernels::upperOf(t)};
        // (N'D - ND') / D^2
        arb_mul(dn, dn, d, prec);
        arb_mul(dd, dd, n, prec);
        arb_sub(dn, dn, dd, prec);
        // Squared last, because both the value and N'D need D itself. The ball of D^2 can reach 0
        // though that of D does not; the slope then runs from -inf to +inf and the call still
        // succeeds.
        arb_mul(d, d, d, prec);
        arb_div(t, dn, d, prec);
        slope = {kernels::lowerOf(t), kernels::upperOf(t)};
    }
    arf_clear(a);
    arf_clear(b);
    arb_clear(x);
    arb_clear(n);
    arb_clear(dn);
    arb_clear(d);
    arb_clear(dd);
    arb_clear(t);
    return ok;
}

ExactPoint::ExactPoint(const IntervalFormula& f) : f_(f) {
    const auto& steps = f_.program().steps;
    constants_.resize(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Every entry is initialised, constant step or not, so that the destructor can clear them
        // all alike. Entries of pi and e stay 0 and must not be read as values.
        fmpq_init(&constants_[i]);
        if (steps[i].node == Node::Constant && !steps[i].pi && !steps[i].e) readDecimal(steps[i].digits, &constants_[i]);
    }
    values_ = std::vector<PointValue>(steps.size());
    fmpq_poly_init(num_);
    fmpq_poly_init(den_);
    arb_poly_init(numBall_);
    arb_poly_init(denBall_);
    arb_poly_init(numSlope_);
    arb_poly_init(denSlope_);
    // Comes last: buildRational() reads constants_ and writes into the polynomials initialised
    // above.
    rational_ = f_.ok() && buildRational();
}

ExactPoint::~ExactPoint() {
    for (fmpq& q : constants_) fmpq_clear(&q);
    fmpq_poly_clear(num_);
    fmpq_poly_clear(den_);
    arb_poly_clear(numBall_);
    arb_poly_clear(denBall_);
    arb_poly_clear(numSlope_);
    arb_poly_clear(denSlope_);
}

namespace {
// N(x) / D(x) exactly into out; false where D(x) is 0.
bool quotientAt(const fmpq_poly_t num, const fmpq_poly_t den, const fmpq_t x, PointValue& out) {
    fmpq_t d;
    fmpq_init(d);
    fmpq_poly_evaluate_fmpq(d, den, x);
    // With common factors cancelled, a zero of D here is a true pole, not a hole that could be
    // filled.
    const bool ok = !fmpq_is_zero(d);
    if (ok) {
        fmpq_poly_evaluate_fmpq(out.q, num, x);
        fmpq_div(out.q, out.q, d);
        out.exact = true;
    }
    fmpq_clear(d);
    return ok;
}
}  // namespace

// Returns true with the value at x in result. hole tells that the formula itself has no value
// there and that the number comes from the reduced quotient.
bool ExactPoint::at(const fmpq_t x, slong prec, PointValue& result) {
    result.hole = false;
    if (!f_.ok()) return false;
    if (rational_) {
        // No value where a divisor on the way is 0, though N / D may have one there.
        if (!steps(x, prec, result)) {
            if (!quotientAt(num_, den_, x, result)) return false;
            // For (x^2 - 1) / (x - 1) at x = 1 the division step meets the divisor 0 and steps()
            // fails; N / D = (x + 1) / 1 then gives 2, marked as a hole.
            result.hole = true;
        }
        return true;
    }
    return steps(x, prec, result);
}

// Runs the program once in order, step i writing values_[i] from the values of earlier steps. Each
// step must set exact along with its value, since the entries still hold the previous call's
// results.
bool ExactPoint::steps(const fmpq_t x, slong prec, PointValue& result) {
    const auto& steps = f_.program().steps;
    if (steps.empty()) return false;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        PointValue& v = values_[i];
        // Operands must come before the step that uses them: an index that is negative or not
        // smaller than i gives null, and the nodes with operands read them without a test.
        const PointValue* a = s.a >= 0 && static_cast<std::size_t>(s.a) < i ? &values_[s.a] : nullptr;
        const PointValue* b = s.b >= 0 && static_cast<std::size_t>(s.b) < i ? &values_[s.b] : nullptr;
        const bool both = a && b && a->exact && b->exact;
        switch (s.node) {
        case Node::X:
            fmpq_set(v.q, x);
            v.exact = true;
            break;
        case Node::Constant:
            if (s.pi || s.e) {
                if (s.pi) arb_const_pi(v.ball, prec);
                else arb_const_e(v.ball, prec);
                v.exact = false;
            } else {
                fmpq_set(v.q, &constants_[i]);
                v.exact = true;
            }
            break;
        case Node::Negate:
            if (a->exact) fmpq_neg(v.q, a->q);
            else arb_neg(v.ball, a->ball);
            v.exact = a->exact;
            break;
        case Node::Add:
        case Node::Subtract:
        case Node::Multiply:
        case Node::Divide: {
            if (both) {
                if (s.node == Node::Divide && fmpq_is_zero(b->q)) return false;
                switch (s.node) {
                case Node::Add: fmpq_add(v.q, a->q, b->q); break;
                case Node::Subtract: fmpq_sub(v.q, a->q, b->q); break;
                case Node::Multiply: fmpq_mul(v.q, a->q, b->q); break;
                default: fmpq_div(v.q, a->q, b->q); break;
                }
                v.exact = true;
                // Long chains of exact steps are cut off here: above 65536 bits the value is
                // rounded to prec bits and later steps work with balls. exact must already be
                // true, or toBall would do nothing.
                if (fmpq_height_bits(v.q) > MaxExactBits) toBall(v, prec);
                break;
            }
            const OperandBalls balls(*a, *b, prec);
            const auto& p = balls.p;
            const auto& q = balls.q;
            bool ok = true;
            switch (s.node) {
            case Node::Add: arb_add(v.ball, p, q, prec); break;
            case Node::Subtract: arb_sub(v.ball, p, q, prec); break;
            case Node::Multiply: arb_mul(v.ball, p, q, prec); break;
            default:
                // A divisor's ball that contains 0 may stand for a divisor that is not 0; a higher
                // precision can narrow it and settle the question.
                ok = !arb_contains_zero(q);
                if (ok) arb_div(v.ball, p, q, prec);
                break;
            }
            v.exact = false;
            if (!ok) return false;
            break;
        }
        case Node::Power:
            // v can serve as working space in these calls, because the operands are entries before
            // i and never v itself.
            if (!power(*a, *b, v, prec)) return false;
            break;
        case Node::Function:
            if (!function(ops::FunctionOf[s.fn], *a, v, prec)) return false;
            break;
        case Node::Several: {
            const auto which = static_cast<ops::Several>(s.fn);
            if (which == ops::Several::Mod) {
                if (!modulo(*a, *b, v, prec)) return false;
                break;
            }
            const bool takeMin = which == ops::Several::Min;
            if (both) {
                const int c = fmpq_cmp(a->q, b->q);
                // For a = 2 and b = 5, c is negative: min compares true with true and takes a, max
                // compares true with false and takes b. On a tie either one is right.
                fmpq_set(v.q, (c <= 0) == takeMin ? a->q : b->q);
                v.exact = true;
                break;
            }
            const OperandBalls balls(*a, *b, prec);
            const auto& p = balls.p;
            const auto& q = balls.q;
            // Where the balls tell which is smaller, that one is the value as
            // it is (exact, when it is), so that a graph along x stays exact.
            const PointValue* pick = arb_le(p, q) ? (takeMin ? a : b) : arb_le(q, p) ? (takeMin ? b : a) : nullptr;
            // For min(x; pi) at x = 1 the balls lie apart, so the result is the rational 1 and not
            // a ball around it.
            if (pick) {
                v.exact = pick->exact;
                if (pick->exact) fmpq_set(v.q, pick->q);
                else arb_set(v.ball, pick->ball);
            } else {
                // The balls overlap, so neither operand can be singled out; the result is a ball
                // that encloses the smaller or larger value whichever it is.
                if (takeMin) arb_min(v.ball, p, q, prec);
                else arb_max(v.ball, p, q, prec);
                v.exact = false;
            }
            break;
        }
        }
    }
    // The last step is the whole formula. Its value is copied out, since the next call overwrites
    // values_.
    const PointValue& last = values_[steps.size() - 1];
    result.exact = last.exact;
    if (last.exact) fmpq_set(result.q, last.q);
    else arb_set(result.ball, last.ball);
    return true;
}

}  // namespace qv::Recognition
