/*
 * Turns a typed formula into a list of steps and evaluates that list over an interval of x,
 * keeping for each step a set that encloses its values. compile has detail::readExact read the
 * text, then buildSteps turns the operations into steps whose operands are indices of earlier
 * steps, the result last. Each evaluation walks the list once from front to back: one with values
 * alone, one that also carries strict bounds for left-out ends of x, one that also carries
 * derivative enclosures. Copies of a formula share one read-only program; when it holds a refusal,
 * the evaluations return an undefined set.
 */
#include "expr/IntervalFormula.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdint>
#include <string>
#include <vector>

#include "expr/ArbBalls.h"
#include "expr/IntervalProgram.h"
#include "expr/FormulaOps.h"
#include "expr/FormulaProgram.h"
#include "expr/IntervalKernels.h"

namespace qv::Recognition {

namespace {

// What reading the constants of a text needs of Arb.
using kernels::Balls;
using kernels::balls;
using kernels::lowerOf;
using kernels::lowerPi;
using kernels::Precision;
using kernels::upperOf;
using kernels::upperPi;

}  // namespace


namespace {

using detail::IntervalProgram;
using detail::Node;
using detail::Step;
using ops::Function;

// Exact drawing reads formulas of a size a person writes; longer ones are
// refused rather than read slowly.
constexpr std::size_t MaxExactLength = 4096;

// ---- evaluating -------------------------------------------------------------

// out becomes the one interval v, defined and continuous.
void single(Interval v, ValueSet& out) {
    // out may be a reused entry of a thread_local array that still holds the pieces of an earlier
    // call, so the count goes back to 0 before the new piece is added.
    out.count = 0;
    out.defined = out.continuous = true;
    out.add(v);
}

// The answer when there is nothing to evaluate, with the same flags that the evaluations give to a
// step whose set came out empty.
ValueSet none() {
    ValueSet s;
    s.defined = s.continuous = false;
    return s;
}

}  // namespace

namespace {

// mod, min or max of two value sets.
void several(const Step& s, const ValueSet& a, const ValueSet& b, ValueSet& out) {
    // s.fn is a number of ops::Several here, while for Node::Function the same field is an index
    // into ops::FunctionOf.
    switch (static_cast<ops::Several>(s.fn)) {
    case ops::Several::Mod: kernels::modulo(a, b, out); break;
    case ops::Several::Min: kernels::minimum(a, b, out); break;
    case ops::Several::Max: kernels::maximum(a, b, out); break;
    }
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
    if (n.e) {
        out = kernels::euler();
        return true;
    }
    Balls& B = balls();
    // arb_set_str returns nonzero for a text it cannot read. The ball is then widened to two
    // doubles, so that 0.1, which no double equals, still lies inside the interval.
    if (arb_set_str(B.c, n.digits.c_str(), Precision) != 0) return false;
    out = {lowerOf(B.c), upperOf(B.c)};
    return true;
}

// The steps of the exact reading's operations, in their order; the result
// comes last. False when Arb does not read a number (it reads every decimal text).
bool buildSteps(const detail::Program& read, IntervalProgram& p) {
    // Appends a step and returns its index. Operands are pushed before the step that uses them, so
    // an index always points backwards and one pass from the front can evaluate the list.
    auto push = [&](Step s) {
        p.steps.push_back(s);
        return static_cast<int>(p.steps.size()) - 1;
    };
    // Maps each slot of the reading to the step that computes it; -1 until an operation has
    // written the slot.
    std::vector<int> slotStep(static_cast<std::size_t>(read.slotCount), -1);
    bool readable = true;
    // x and each number get a step of their own where they are used.
    auto operand = [&](detail::Ref r) {
        if (r == detail::XSlot) return push({Node::X});
        if (r >= 0) return slotStep[static_cast<std::size_t>(r)];
        Step s{Node::Constant};
        // A negative ref is the complement of an index: -1 is numbers[0], -2 is numbers[1].
        const detail::ExactNumber& n = read.numbers[static_cast<std::size_t>(~r)];
        // numberInterval stands first so that it runs even after an earlier failure; one
        // unreadable number keeps readable false to the end.
        readable = numberInterval(n, s.constant) && readable;
        // The interval no longer tells which number it came from, so the identity of pi and e and
        // the decimal text travel with the step for evaluation at exact points.
        s.pi = n.pi;
        s.e = n.e;
        s.digits = n.digits;
        return push(s);
    };
    int acc = -1;
    for (const detail::Op& op : read.ops) {
        using detail::Code;
        switch (op.code) {
        case Code::Function:
            slotStep[static_cast<std::size_t>(op.dst)] = push({Node::Function, op.fn, operand(op.a)});
            break;
        case Code::Several: {
            const int a = operand(op.a), b = operand(op.b);
            slotStep[static_cast<std::size_t>(op.dst)] = push({Node::Several, op.fn, a, b});
            break;
        }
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
            // A sum needs no step to begin unless its first term is negated. SumBegin of x with fn
            // 1 and then SumAdd of 2 give step 0 X, step 1 Negate of 0, step 2 Constant 2, step 3
            // Add of 1 and 2.
            acc = op.fn ? push({Node::Negate, 0, a}) : a;
            break;
        }
        case Code::SumAdd:
        case Code::SumSub: {
            const int a = operand(op.a);
            acc = push({op.code == Code::SumAdd ? Node::Add : Node::Subtract, 0, acc, a});
            break;
        }
        // Adds no step: the slot simply names the step that holds the sum so far.
        case Code::SumEnd: slotStep[static_cast<std::size_t>(op.dst)] = acc; break;
        case Code::Read:
        case Code::Fail:
        case Code::Throw: return false;  // not in an exact reading
        }
    }
    // Called for what it pushes: a formula that is just x or a number has no operation and gets
    // its one step here. For a computed slot nothing is pushed, so its step must already be the
    // last, which is the one the evaluations return.
    if (read.result == detail::Program::Result::Slot) operand(read.resultSlot);
    return readable;
}

// The public kinds have no separate value for nesting, so TooDeep is reported as TooLong.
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
    // f sees the program as const while p stays writable, so the steps and refusals stored below
    // through p show up in f.
    f.program_ = p;
    if (typed.size() > MaxExactLength) {
        // The position is that of the first character beyond the limit: a text of 5000 characters
        // is refused at 4097, and one of exactly 4096 is still read.
        p->refusal = {IntervalRefusal::TooLong, MaxExactLength + 1, std::string(typed.substr(MaxExactLength, 1))};
        return f;
    }
    const detail::Program read = detail::readExact(typed, sep);
    if (read.refusal.kind != detail::Refusal::Kind::None) {
        // Positions change from 0-based to 1-based here; a refusal at the end of the text, given
        // as its length, becomes length + 1.
        p->refusal = {refusalKind(read.refusal.kind), read.refusal.position + 1, read.refusal.fragment};
        return f;
    }
    if (!buildSteps(read, *p)) {
        // buildSteps may have pushed part of the formula before it gave up; those steps must not
        // pass for a program.
        p->steps.clear();
        p->refusal = {IntervalRefusal::Unreadable, 1, ""};
    }
    return f;
}

// A moved-from formula has a null program_, which counts as not ok.
bool IntervalFormula::ok() const { return program_ && program_->refusal.kind == IntervalRefusal::None; }

const IntervalRefusal& IntervalFormula::refusal() const { return program_->refusal; }

ValueSet IntervalFormula::evaluate(double lo, double hi) const {
    if (!ok() || program_->steps.empty()) return none();
    const auto& steps = program_->steps;
    // Up to 32 steps use the array on the stack; a longer formula moves to a vector, and v points
    // at whichever is in use.
    constexpr std::size_t SmallSteps = 32;
    ValueSet small[SmallSteps];
    std::vector<ValueSet> large;
    ValueSet* v = small;
    if (steps.size() > SmallSteps) {
        large.resize(steps.size());
        v = large.data();
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        switch (s.node) {
        case Node::X: single({lo, hi}, v[i]); break;
        case Node::Constant: single(s.constant, v[i]); break;
        case Node::Negate: kernels::negation(v[s.a], v[i]); break;
        case Node::Add: kernels::sum(v[s.a], v[s.b], v[i]); break;
        case Node::Subtract: kernels::difference(v[s.a], v[s.b], v[i]); break;
        case Node::Multiply: kernels::multiply(v[s.a], v[s.b], v[i]); break;
        case Node::Divide: kernels::divide(v[s.a], v[s.b], v[i]); break;
        case Node::Power: kernels::power(v[s.a], v[s.b], v[i]); break;
        case Node::Function: kernels::function(ops::FunctionOf[s.fn], v[s.a], v[i]); break;
        case Node::Several: several(s, v[s.a], v[s.b], v[i]); break;
        }
        // Keeps two rules for every step whatever the kernel set: defined implies at least one
        // piece, and continuous implies defined. Callers can therefore test continuous alone.
        if (v[i].empty()) v[i].defined = v[i].continuous = false;
        if (!v[i].defined) v[i].continuous = false;
    }
    return v[steps.size() - 1];
}

namespace {



// a + b rounded up (up) or down, and whether that is its exact value.
double roundedSum(double a, double b, bool up, bool& exact) {
    const double s = a + b;
    // bv and av are the parts of b and a that arrived in s, so what is left of each adds up to the
    // rounding error. For 1 + 2^-60, s is 1 and 2^-60 is left over: not exact, so s is moved
    // outward.
    const double bv = s - a, av = s - bv;
    exact = std::isfinite(s) && (a - av) + (b - bv) == 0;
    return exact ? s : up ? kernels::up(s) : kernels::down(s);
}

double roundedProduct(double a, double c, bool up, bool& exact) {
    const double p = a * c;
    // fma gives the rounding error of p in one rounding, but near the bottom of the double range
    // that error can itself vanish. 1e-200 * 1e-200 gives p = 0 and an fma of 0, which would look
    // exact; the bound on p rules this out.
    exact = (a == 0 || c == 0) || (std::isfinite(p) && std::fabs(p) >= 0x1p-900 && std::fma(a, c, -p) == 0);
    return exact ? p : up ? kernels::up(p) : kernels::down(p);
}

double roundedQuotient(double a, double c, bool up, bool& exact) {
    const double q = a / c;
    // The remainder a - q c is 0 exactly when q is the true quotient: 1/4 passes, 1/3 is moved
    // outward. It is much smaller than a, so a needs a lower bound too, or the remainder could
    // underflow to 0. c is not 0, since scaled returns early for it.
    exact = a == 0 || (std::isfinite(q) && std::fabs(q) >= 0x1p-900 && std::fabs(a) >= 0x1p-900 &&
                       std::fma(-q, c, a) == 0);
    return exact ? q : up ? kernels::up(q) : kernels::down(q);
}

// The closed point c of a constant step, when s is one.
bool pointOf(const ValueSet& s, const Strict& strict, double& c) {
    // A constant whose enclosure has two different ends fails here, and the product or quotient
    // then carries no strict bounds, which is wider but still correct.
    if (s.count != 1 || s.piece[0].lo != s.piece[0].hi || strict.hasLo || strict.hasHi) return false;
    c = s.piece[0].lo;
    return std::isfinite(c);
}

// The strict bounds of a value times c (or over c), from those of the value.
Strict scaled(const Strict& a, double c, bool divide) {
    Strict out;
    // Times 0 every value becomes 0 itself, so no strict bound survives.
    if (c == 0) return out;
    bool exact = false;
    auto at = [&](double v, bool up) {
        return divide ? roundedQuotient(v, c, up, exact) : roundedProduct(v, c, up, exact);
    };
    if (c > 0) {
        if ((out.hasLo = a.hasLo)) out.lo = at(a.lo, false);
        if ((out.hasHi = a.hasHi)) out.hi = at(a.hi, true);
    } else {
        // A negative factor swaps the ends: a value below 3 times -2 stays above -6, so a.hi
        // supplies out.lo. Lower bounds round down and upper ones up, as in the other branch.
        if ((out.hasLo = a.hasHi)) out.lo = at(a.hi, false);
        if ((out.hasHi = a.hasLo)) out.hi = at(a.lo, true);
    }
    return out;
}

// The strict bounds of a + b (of a - b when subtract): a sum stays below the
// sum of the bounds when one of them is strict.
Strict combined(const ValueSet& a, const Strict& sa, const ValueSet& b, const Strict& sb, bool subtract) {
    Strict out;
    if (a.empty() || b.empty()) return out;
    const double aLo = sa.hasLo ? sa.lo : a.piece[0].lo, aHi = sa.hasHi ? sa.hi : a.piece[a.count - 1].hi;
    const double bLo = sb.hasLo ? sb.lo : b.piece[0].lo, bHi = sb.hasHi ? sb.hi : b.piece[b.count - 1].hi;
    // Subtracting b turns its upper bound into a lower one. For 5 - x with x < 3, bl is -3 and
    // strict, so the difference stays above 2.
    const bool bStrictLo = subtract ? sb.hasHi : sb.hasLo, bStrictHi = subtract ? sb.hasLo : sb.hasHi;
    const double bl = subtract ? -bHi : bLo, bh = subtract ? -bLo : bHi;
    bool exact = false;
    if ((out.hasLo = sa.hasLo || bStrictLo)) out.lo = roundedSum(aLo, bl, false, exact);
    if ((out.hasHi = sa.hasHi || bStrictHi)) out.hi = roundedSum(aHi, bh, true, exact);
    return out;
}

}  // namespace

ValueSet IntervalFormula::evaluate(double lo, double hi, OpenEnds open) const {
    if (!open.lo && !open.hi) return evaluate(lo, hi);
    if (!ok() || program_->steps.empty()) return none();
    const auto& steps = program_->steps;
    thread_local std::vector<ValueSet> v;
    thread_local std::vector<Strict> strict;
    v.resize(steps.size());
    // assign and not resize, because several kinds of step write no strict bounds and would
    // otherwise inherit those of an earlier call. v needs no clearing, as each step overwrites its
    // entry before a later one reads it.
    strict.assign(steps.size(), Strict{});
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        Strict& out = strict[i];
        double c = 0;
        switch (s.node) {
        case Node::X:
            single({lo, hi}, v[i]);
            out = {open.lo, open.hi, lo, hi};
            break;
        case Node::Constant: single(s.constant, v[i]); break;
        case Node::Negate:
            kernels::negation(v[s.a], v[i]);
            // x < 3 becomes -x > -3: flags and bounds both change sides.
            out = {strict[s.a].hasHi, strict[s.a].hasLo, -strict[s.a].hi, -strict[s.a].lo};
            break;
        case Node::Add:
        case Node::Subtract:
            if (s.node == Node::Add) kernels::sum(v[s.a], v[s.b], v[i]);
            else kernels::difference(v[s.a], v[s.b], v[i]);
            out = combined(v[s.a], strict[s.a], v[s.b], strict[s.b], s.node == Node::Subtract);
            break;
        case Node::Multiply:
            kernels::multiply(v[s.a], v[s.b], v[i]);
            // Strict bounds pass through a product only when one factor is a single point. With
            // two varying factors out stays without bounds, and the closed set alone counts.
            if (pointOf(v[s.b], strict[s.b], c)) out = scaled(strict[s.a], c, false);
            else if (pointOf(v[s.a], strict[s.a], c)) out = scaled(strict[s.b], c, false);
            break;
        case Node::Divide:
            kernels::divide(v[s.a], v[s.b], v[i]);
            if (pointOf(v[s.b], strict[s.b], c)) out = scaled(strict[s.a], c, true);
            break;
        case Node::Power: kernels::power(v[s.a], v[s.b], v[i]); break;
        case Node::Function: kernels::function(ops::FunctionOf[s.fn], v[s.a], strict[s.a], v[i]); break;
        case Node::Several:
            // For mod the strict bounds of the dividend matter, since it may reach a jump just at
            // a left-out end; min and max have no jumps and take the closed sets.
            if (static_cast<ops::Several>(s.fn) == ops::Several::Mod) kernels::modulo(v[s.a], v[s.b], strict[s.a], v[i]);
            else several(s, v[s.a], v[s.b], v[i]);
            break;
        }
        if (v[i].empty()) v[i].defined = v[i].continuous = false;
        if (!v[i].defined) v[i].continuous = false;
        // Infinite bounds can add up to inf - inf, which is NaN. Dropping the bound falls back on
        // the closed set.
        if (std::isnan(out.lo)) out.hasLo = false;
        if (std::isnan(out.hi)) out.hasHi = false;
    }
    return v[steps.size() - 1];
}

namespace {

// Interval arithmetic on one piece for the derivatives, outward as the kernels'.
using kernels::multiply;
using kernels::sum;
using kernels::difference;
using kernels::negation;

// The hull of a set of one piece or more.
Interval hull(const ValueSet& s) { return {s.piece[0].lo, s.piece[s.count - 1].hi}; }

// Gives one interval for use in a derivative, covering any gaps between pieces. An empty result
// becomes the whole line, which claims nothing and avoids reading a piece that is not there.
Interval fn(Function f, Interval u) {
    ValueSet out;
    kernels::function(f, u, out);
    constexpr double Inf = std::numeric_limits<double>::infinity();
    if (out.empty()) return {-Inf, Inf};
    return hull(out);
}

// a / b for a b that holds no 0; false otherwise.
bool quotient(Interval a, Interval b, Interval& out) {
    // Written as a negation so that NaN ends are refused too; an interval that merely touches 0,
    // such as [0, 1], is refused as well.
    if (!(b.lo > 0 || b.hi < 0)) return false;
    ValueSet q;
    kernels::divide(a, b, q);
    if (q.count != 1) return false;
    out = q.piece[0];
    return true;
}

constexpr Interval One{1, 1};
// ln 10 within one double either side.
const Interval LnTen{kernels::down(2.302585092994046), kernels::up(2.302585092994046)};

// The slope of mod, min or max where it is continuous. mod(a; b) with a
// constant b is a - b k for one whole k there, of slope a'. min and max have
// corners where a and b cross: there the slope lies between a' and b' (the
// slopes of the piece that is the smaller, or larger, one either side), which
// is what deciding whether they rise or fall needs.
bool severalSlope(const Step& s, Interval a, Interval b, Interval da, Interval db, Interval& out) {
    const auto which = static_cast<ops::Several>(s.fn);
    if (which == ops::Several::Mod) {
        // Jumps are not tested here: the caller discards the slope of a step that is not
        // continuous on the interval.
        if (!(db.lo == 0 && db.hi == 0)) return false;
        out = da;
        return true;
    }
    const bool aBelow = a.hi < b.lo, bBelow = b.hi < a.lo;
    // min(x; 5) on [0, 1] has a below b and takes a' = 1; on [4, 6] the two overlap and the slope
    // is the hull of 1 and 0, [0, 1].
    if (which == ops::Several::Min ? aBelow : bBelow) out = da;
    else if (which == ops::Several::Min ? bBelow : aBelow) out = db;
    else out = {std::min(da.lo, db.lo), std::max(da.hi, db.hi)};
    return true;
}

bool isStep(Function f) {
    return f == Function::Floor || f == Function::Ceil || f == Function::Round || f == Function::Sign;
}

// The derivative of f at u (one piece, f continuous there) times du.
bool chain(Function f, Interval u, Interval v, Interval du, Interval& out) {
    Interval d{};
    switch (f) {
    case Function::Sin: d = fn(Function::Cos, u); break;
    case Function::Cos: d = negation(fn(Function::Sin, u)); break;
    case Function::Tg: d = sum(One, kernels::wholePower(v, 2)); break;
    case Function::Ctg: d = negation(sum(One, kernels::wholePower(v, 2))); break;
    case Function::Arcsin:
    case Function::Arccos: {
        // The slope grows without bound at -1 and 1, so both must lie outside u. Close to them
        // outward rounding may still bring 0 into r, and quotient then refuses.
        if (!(u.lo > -1 && u.hi < 1)) return false;
        const Interval r = fn(Function::Sqrt, difference(One, kernels::wholePower(u, 2)));
        if (!quotient(One, r, d)) return false;
        if (f == Function::Arccos) d = negation(d);
        break;
    }
    case Function::Arctg:
    case Function::Arcctg:
        if (!quotient(One, sum(One, kernels::wholePower(u, 2)), d)) return false;
        if (f == Function::Arcctg) d = negation(d);
        break;
    case Function::Abs:
        if (u.lo > 0) d = One;
        else if (u.hi < 0) d = {-1, -1};
        else return false;
        break;
    case Function::Ln:
        if (!quotient(One, u, d)) return false;
        break;
    case Function::Lg:
        if (!quotient(One, multiply(u, LnTen), d)) return false;
        break;
    case Function::Exp: d = v; break;
    case Function::Sinh: d = fn(Function::Cosh, u); break;
    case Function::Cosh: d = fn(Function::Sinh, u); break;
    case Function::Tanh: d = difference(One, kernels::wholePower(v, 2)); break;
    case Function::Cbrt:
        if (!quotient(One, multiply({3, 3}, kernels::wholePower(v, 2)), d)) return false;
        break;
    // Steps that are continuous on a whole interval are constant there,
    // whatever their argument does: exactly 0, not 0 times du.
    case Function::Floor:
    case Function::Ceil:
    case Function::Round:
    case Function::Sign: out = {0, 0}; return true;
    case Function::Sqrt:
        // On [1, 4] v is [1, 2] and the slope about [0.25, 0.5]; on [0, 1] v reaches 0 and the
        // slope stays unknown.
        if (!quotient(One, multiply({2, 2}, v), d)) return false;
        break;
    default: return false;
    }
    out = multiply(d, du);
    return true;
}

}  // namespace

ValueSet IntervalFormula::evaluate(double lo, double hi, Interval& slope, bool& slopeKnown) const {
    // Set before the early return, so that slope is to be read only when this comes back true.
    slopeKnown = false;
    if (!ok() || program_->steps.empty()) return none();
    const auto& steps = program_->steps;
    // Kept between calls: a column evaluates its pieces by the thousand.
    thread_local std::vector<ValueSet> v;
    // Not cleared between calls: d[i] has a meaning only where known[i] is set.
    thread_local std::vector<Interval> d;
    thread_local std::vector<char> known;
    v.resize(steps.size());
    d.resize(steps.size());
    known.assign(steps.size(), 0);
    auto zero = [&](int j) { return known[j] && d[j].lo == 0 && d[j].hi == 0; };
    // The b of other steps names no operand, so its slope must not be consulted.
    auto hasB = [](const Step& s) {
        return s.node == Node::Add || s.node == Node::Subtract || s.node == Node::Multiply || s.node == Node::Divide ||
               s.node == Node::Power || s.node == Node::Several;
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        bool k = false;
        switch (s.node) {
        case Node::X:
            single({lo, hi}, v[i]);
            d[i] = One;
            k = true;
            break;
        case Node::Constant:
            single(s.constant, v[i]);
            d[i] = {0, 0};
            k = true;
            break;
        case Node::Negate:
            kernels::negation(v[s.a], v[i]);
            if ((k = known[s.a])) d[i] = negation(d[s.a]);
            break;
        case Node::Add:
            kernels::sum(v[s.a], v[s.b], v[i]);
            if ((k = known[s.a] && known[s.b])) d[i] = sum(d[s.a], d[s.b]);
            break;
        case Node::Subtract:
            kernels::difference(v[s.a], v[s.b], v[i]);
            if ((k = known[s.a] && known[s.b])) d[i] = difference(d[s.a], d[s.b]);
            break;
        case Node::Multiply:
            kernels::multiply(v[s.a], v[s.b], v[i]);
            if ((k = known[s.a] && known[s.b]))
                d[i] = sum(multiply(d[s.a], v[s.b].piece[0]), multiply(v[s.a].piece[0], d[s.b]));
            break;
        case Node::Divide:
            kernels::divide(v[s.a], v[s.b], v[i]);
            if (known[s.a] && known[s.b]) {
                // (a'b - ab') / b^2
                const Interval a = v[s.a].piece[0], b = v[s.b].piece[0];
                // For 1/x on [1, 2] this is (0 - 1) / [1, 4], about [-1, -0.25]. Where b holds 0
                // its square does too, and the slope stays unknown.
                k = quotient(difference(multiply(d[s.a], b), multiply(a, d[s.b])), kernels::wholePower(b, 2), d[i]);
            }
            break;
        case Node::Power:
            kernels::power(v[s.a], v[s.b], v[i]);
            if (known[s.a] && known[s.b]) {
                const Interval a = v[s.a].piece[0], b = v[s.b].piece[0];
                // The rule for whole exponents also covers bases that are negative or 0, where the
                // logarithm below has no value: x^3 on [-1, 2] gives 3 [0, 4] = [0, 12].
                if (d[s.b].lo == 0 && d[s.b].hi == 0 && b.lo == b.hi && b.lo == std::trunc(b.lo) &&
                    std::fabs(b.lo) < 1e9) {
                    // A whole exponent n: n a^(n-1) a'.
                    const double n = b.lo;
                    // a^0 is constant; going on would need a^-1, which has no bound at 0.
                    if (n == 0) {
                        d[i] = {0, 0};
                        k = true;
                    } else {
                        ValueSet p;
                        kernels::integerPower(a, n - 1, p);
                        if (p.count == 1) {
                            d[i] = multiply(multiply({n, n}, p.piece[0]), d[s.a]);
                            k = true;
                        }
                    }
                } else if (a.lo > 0 && v[i].count == 1) {
                    // a^b (b a'/a + ln(a) b')
                    Interval r{};
                    // For x^x on [1, 2], r is [0.5, 2], ln(a) b' is about [0, 0.69] and the power
                    // [1, 4], so the slope lies in about [0.5, 10.8].
                    if (quotient(multiply(b, d[s.a]), a, r)) {
                        d[i] = multiply(v[i].piece[0], sum(r, multiply(fn(Function::Ln, a), d[s.b])));
                        k = true;
                    }
                }
            }
            break;
        case Node::Function: {
            const Function f = ops::FunctionOf[s.fn];
            kernels::function(f, v[s.a], v[i]);
            // known[s.a] implies that the argument is one piece. Step functions go ahead without
            // it because chain returns 0 for them before it looks at u or du, which may be left
            // over from an earlier call.
            if (v[i].count == 1 && (known[s.a] || isStep(f))) k = chain(f, v[s.a].piece[0], v[i].piece[0], d[s.a], d[i]);
            break;
        }
        case Node::Several:
            several(s, v[s.a], v[s.b], v[i]);
            if (known[s.a] && known[s.b]) k = severalSlope(s, v[s.a].piece[0], v[s.b].piece[0], d[s.a], d[s.b], d[i]);
            break;
        }
        // A continuous step of operands that are all constant on the interval
        // is constant too: exactly 0, where the rules would round it outward.
        if (s.node != Node::X && s.node != Node::Constant && zero(s.a) && (!hasB(s) || zero(s.b))) {
            d[i] = {0, 0};
            k = true;
        }
        if (v[i].empty()) v[i].defined = v[i].continuous = false;
        if (!v[i].defined) v[i].continuous = false;
        // A derivative means something only where the step is continuous.
        known[i] = k && v[i].continuous && v[i].count == 1 && !std::isnan(d[i].lo) && !std::isnan(d[i].hi);
    }
    const std::size_t last = steps.size() - 1;
    slopeKnown = known[last];
    // Copied even when slopeKnown is false, and may then be a leftover value.
    slope = d[last];
    return v[last];
}

}  // namespace qv::Recognition
