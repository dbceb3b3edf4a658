#pragma once
// The kernels of exact drawing's interval engine: each operation and function
// of the formula language over intervals of reals, with rigorous bounds. Each
// result holds every true value (the ends rounded outward, Arb for every
// elementary function) and says whether the operation is defined and
// continuous on the whole of its arguments. IntervalFormula runs a formula's
// steps through them.
//
//   ValueSet out;
//   kernels::divide(Interval{1, 1}, Interval{-1, 2}, out);  // (-inf, -1] and [0.5, +inf), not defined at 0
//
// A kernel over one interval adds its values to out (a pole or a zero divisor
// gives two pieces) and clears out's decorations where they fail; the kernels
// over value sets combine every piece of their arguments.

#include <array>
#include <cmath>
#include <limits>

namespace qv::Recognition {

namespace ops {
enum class Function : int;  // the functions of the language (expr/FormulaOps.h)
}

// A closed interval of reals; either end may be infinite.
struct Interval {
    double lo, hi;  // left unset by default: evaluation makes many and fills few
};

// Strict bounds that a value is known to keep (lo < v when hasLo, v < hi when
// hasHi), as where x stops short of a pixel's open edge. Either may be
// tighter than the closed enclosure beside it.
struct Strict {
    bool hasLo = false, hasHi = false;
    double lo = 0, hi = 0;
};

// A union of disjoint intervals, in increasing order, with the decorations of
// the computation: defined (the formula has a value at every x of the interval)
// and continuous (it is defined and continuous on the whole interval).
struct ValueSet {
    static constexpr int MaxPieces = 8;
    std::array<Interval, MaxPieces> piece;  // count of them are set
    int count = 0;  // 0: no x of the interval has a value
    bool defined = true;
    bool continuous = true;

    bool empty() const { return count == 0; }
    // Adds a piece, joining it with those it meets; beyond MaxPieces the two
    // closest pieces are joined, which only widens the set.
    void add(Interval v);
    // True when some piece holds y.
    bool holds(double y) const;
};

namespace kernels {

// One double outward. A NaN end (inf - inf, a step with no bound) becomes the
// infinite end on its side.
inline double down(double v) {
    return std::isnan(v) ? -std::numeric_limits<double>::infinity()
                         : std::nextafter(v, -std::numeric_limits<double>::infinity());
}
inline double up(double v) {
    return std::isnan(v) ? std::numeric_limits<double>::infinity()
                         : std::nextafter(v, std::numeric_limits<double>::infinity());
}

// ---- one interval or a pair -----------------------------------------------

Interval sum(Interval a, Interval b);
Interval difference(Interval a, Interval b);
Interval negation(Interval a);
Interval multiply(Interval a, Interval b);
// 1/v on an interval that does not hold 0 in its inside (an end may be 0).
Interval reciprocal(Interval v);
// a/b: two pieces when b holds 0 inside, none when b is 0 alone.
void divide(Interval a, Interval b, ValueSet& out);

// A bound of a^n for a >= 0 (finite) and a whole n, from below with lower.
double smallPower(double a, unsigned long n, bool lower);
// v^n for a whole n >= 1.
Interval wholePower(Interval v, unsigned long n);
// v^n for any whole n; 0^0 is 1.
void integerPower(Interval v, double n, ValueSet& out);
// A bound of x^y at one corner of a box of x > 0 (or its edge x = 0) and y,
// the limit where x or y is 0 or infinite.
double corner(double x, double y, bool lower);
// x^y over the real domain: x > 0, x = 0 with y >= 0, x < 0 with a whole y.
void power(Interval x, Interval y, ValueSet& out);
// One function of the language's table: sin and cos (+-1 where a peak lies
// inside), tg and ctg (two pieces round a pole), the monotone ones with their
// domains (ln and lg have no value at 0, sqrt has 0 there), cosh (1 where 0
// lies inside), and the steps floor, ceil, round and sign (one piece for each
// value reached, discontinuous where a jump lies inside).
void function(ops::Function f, Interval v, ValueSet& out);

// The same for an argument that also keeps within strict: floor, ceil, round
// and sign take their one-sided limits at a strict bound, so that a jump that
// only the left-out end reaches adds no value; the other functions ignore it.
void function(ops::Function f, Interval v, Strict strict, ValueSet& out);

// ---- value sets: every piece with every piece ------------------------------
// Each writes its result to out, which must be neither argument; out is
// defined and continuous where the arguments are and the operation is, and
// continuous only where each argument is one piece.

void sum(const ValueSet& a, const ValueSet& b, ValueSet& out);
void difference(const ValueSet& a, const ValueSet& b, ValueSet& out);
void negation(const ValueSet& a, ValueSet& out);
void multiply(const ValueSet& a, const ValueSet& b, ValueSet& out);
void divide(const ValueSet& a, const ValueSet& b, ValueSet& out);
void power(const ValueSet& x, const ValueSet& y, ValueSet& out);
void function(ops::Function f, const ValueSet& a, ValueSet& out);
// mod(a; b) = a - b*floor(a/b): no value where b is 0, one piece for each
// whole a/b reached (each within [0, b) or (b, 0]), discontinuous where a/b
// passes a whole number. min and max of two, continuous.
void modulo(const ValueSet& a, const ValueSet& b, ValueSet& out);
// The same with a strict bound of a (its lowest piece's lo, its highest's hi).
void function(ops::Function f, const ValueSet& a, Strict strict, ValueSet& out);
void modulo(const ValueSet& a, const ValueSet& b, Strict strictA, ValueSet& out);
void minimum(const ValueSet& a, const ValueSet& b, ValueSet& out);
void maximum(const ValueSet& a, const ValueSet& b, ValueSet& out);

// The constant e, enclosed.
Interval euler();

}  // namespace kernels
}  // namespace qv::Recognition
