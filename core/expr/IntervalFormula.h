#pragma once
// A formula as a function of real numbers, evaluated over whole intervals of x
// with rigorous bounds (FLINT's Arb computes every elementary function). This is
// what exact drawing proves its pixels with: no 15-digit rounding of the steps,
// no epsilon guards, and the true domains of the functions (1/x for every
// x != 0, ln for x > 0, x^y for x > 0, for x = 0 with y >= 0 and for x < 0 with
// a whole y; 0^0 is 1).
//
//   IntervalFormula f = IntervalFormula::compile(typed, sep);
//   if (!f.ok()) refuse(f.refusal());            // e.g. "x2": no real meaning
//   ValueSet v = f.evaluate(lo, hi);             // every f(x), lo <= x <= hi, lies in v
//
// A result may be the union of two or more pieces: 1/x over an interval that
// holds 0 gives (-inf, 1/lo] and [1/hi, +inf), so that what lies between the
// branches is known to be missed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "expr/IntervalKernels.h"

namespace qv::Recognition {

// Why a text has no meaning as a real function, and where.
struct IntervalRefusal {
    enum Kind : std::uint8_t {
        None,
        Joined,     // a number right after x, pi or e ("x2"), or digits a typed "#" joins to x
        Unreadable, // the text does not read as a formula at all
        TooLong,    // longer or more deeply nested than exact drawing reads
    } kind = None;
    std::size_t position = 0;  // 1-based in the text as typed; 0 when none
    std::string fragment;      // the piece of the text concerned, as typed
};

// Which ends of an interval of x are left out.
struct OpenEnds {
    bool lo = false, hi = false;
};

namespace detail {
struct IntervalProgram;
}

class IntervalFormula {
public:
    IntervalFormula();  // refuses: nothing to evaluate

    // typed: the formula as the person wrote it (not prepared).
    static IntervalFormula compile(std::string_view typed, char decimalSeparator);

    bool ok() const;
    const IntervalRefusal& refusal() const;

    // An enclosure of { f(x) : lo <= x <= hi } with its decorations.
    ValueSet evaluate(double lo, double hi) const;
    // An enclosure of { f(x) : lo <= x <= hi } without the ends that open
    // leaves out (x > lo, x < hi): a floor, ceil, round, sign or mod whose
    // argument reaches a jump only at a left-out end keeps the value before
    // the jump, so that a pixel's open edge adds no value of the next pixel.
    ValueSet evaluate(double lo, double hi, OpenEnds open) const;
    // The same with, where f is proven continuous on [lo, hi], an enclosure of
    // its derivative there (slopeKnown; unknown where a step has no rule for it).
    ValueSet evaluate(double lo, double hi, Interval& slope, bool& slopeKnown) const;

    // Its steps, for the evaluation at exact points (expr/ExactPoint.h).
    const detail::IntervalProgram& program() const { return *program_; }

private:
    std::shared_ptr<const detail::IntervalProgram> program_;
};

}  // namespace qv::Recognition
