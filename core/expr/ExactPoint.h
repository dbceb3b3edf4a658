#pragma once
// A formula's value at one exact rational x: exactly (a rational) when every
// step is rational arithmetic (x, decimal numbers, + - * /, whole powers),
// else as an Arb ball at the precision asked for. Exact drawing decides with
// it on which side of a pixel's edge a value lies, so that a value on the
// edge itself is decided too. Only the engine's sources include this (flint).

#include <vector>

#include <arb.h>
#include <arb_poly.h>
#include <flint/fmpq.h>
#include <flint/fmpq_poly.h>

#include "expr/IntervalFormula.h"
#include "expr/IntervalKernels.h"

namespace qv::Recognition {

// One value: the rational q when exact, else the ball.
struct PointValue {
    bool exact = false;
    bool hole = false;  // f has no value there; this is the limit of its neighbours
    fmpq_t q;
    arb_t ball;
    PointValue() {
        fmpq_init(q);
        arb_init(ball);
    }
    ~PointValue() {
        fmpq_clear(q);
        arb_clear(ball);
    }
    PointValue(const PointValue&) = delete;
    PointValue& operator=(const PointValue&) = delete;
};

class ExactPoint {
public:
    explicit ExactPoint(const IntervalFormula& f);
    ~ExactPoint();
    ExactPoint(const ExactPoint&) = delete;
    ExactPoint& operator=(const ExactPoint&) = delete;

    // f(x) into out; false where x has no value or the ball cannot tell (a
    // divisor or a domain edge the ball holds). A rational f gives at a
    // removable hole the value of its continuous extension, marked hole.
    bool at(const fmpq_t x, slong precision, PointValue& out);

    // A rational f in lowest terms N / D: where D has no zero on [lo, hi], f
    // is N / D there but for the finitely many x where it has no value
    // (removable holes), and this gives the enclosures of N / D and of its
    // derivative. False when f is not rational or D may vanish.
    bool reduced(double lo, double hi, Interval& value, Interval& slope);

private:
    bool rational_ = false;
    fmpq_poly_t num_, den_;       // in lowest terms
    arb_poly_t numBall_, denBall_, numSlope_, denSlope_;
    bool buildRational();
    bool steps(const fmpq_t x, slong precision, PointValue& out);

    const IntervalFormula f_;
    std::vector<fmpq> constants_;  // the decimal numbers of the steps, exactly (pi: unused)
    std::vector<PointValue> values_;
};

}  // namespace qv::Recognition
