// The interval form of a formula: enclosures that hold every true value,
// the unions at poles and zero divisors, the real domains, and the refusal of
// texts that only the text rules give a meaning.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "ArbReference.h"
#include "FormulaSamples.h"
#include "expr/IntervalFormula.h"
#include "expr/Recognition.h"

namespace qv::Recognition {
namespace {

// A refusal is reported with EXPECT, so the test runs on and the refused formula is returned.
// Evaluating one gives the empty set, and the checks after it then fail as well, below the message
// that names the real cause.
IntervalFormula compiled(const std::string& text) {
    IntervalFormula f = IntervalFormula::compile(text, ',');
    EXPECT_TRUE(f.ok()) << text << " refused at " << f.refusal().position;
    return f;
}

ValueSet over(const std::string& text, double lo, double hi) { return compiled(text).evaluate(lo, hi); }

// The value of a formula at one x as the text evaluator computes it.
std::optional<long double> plainValue(const std::string& typed, long double x) {
    // PrepareFormula rewrites its argument in place, so it works on a copy and the caller keeps
    // the typed text for its messages.
    std::string prepared = typed;
    PrepareFormula(prepared, "x", ',');
    try {
        CalcResult r = CalcFormula(PutX(prepared, x, ','), ',');
        if (r.ok) return r.value;
    } catch (const ArithmeticError&) {
    }
    // A plain failure and a thrown ArithmeticError both end here. Callers take the missing value
    // as "nothing to compare at this x", not as a mismatch.
    return std::nullopt;
}

// The tolerance is absolute near zero and relative for large values: 1e-6 at v = 0 and about 1 at
// v = 1e6, the largest size the random tests pass in. Values between two pieces are refused unless
// they lie within the tolerance of an end, so a gap at a pole is still checked.
bool holdsNear(const ValueSet& s, long double v) {
    // The text route rounds every step to 15 digits, and steep steps such as
    // ^31.5 magnify that; a wrong bound or a misread formula is far larger.
    const long double tol = 1e-6L * (1 + std::fabs(v));
    // An empty set has no pieces, so it holds no value and a formula that does have one is
    // reported as missed.
    for (int i = 0; i < s.count; ++i)
        if (s.piece[i].lo - tol <= v && v <= s.piece[i].hi + tol) return true;
    return false;
}

// A random formula as a tree, written out with every operand in brackets so
// that its meaning does not hang on the reading rules, and its true value at a
// point at any precision.
class RandomFormula {
public:
    explicit RandomFormula(reference::RandomReals& r) : r_(r) { root_ = make(0); }

    std::string text() const { return write(root_); }

    // The true value at x at prec bits: Value; None where the formula has
    // none at x (proven: a zero divisor, ln of a negative); Unknown where the
    // ball cannot tell (a divisor's ball round 0).
    enum Status { Value, None, Unknown };
    // Where the value is known to lie (|cos| <= 1, e^y >= 0) goes with it.
    Status valueAt(double x, reference::Value& out, slong prec) const { return at(root_, x, out, prec); }

private:
    enum class Kind { X, Number, Pi, E, Negate, Add, Subtract, Multiply, Divide, Power, Function, Several };
    struct Node {
        Kind kind;
        int a = -1, b = -1;
        std::string number = {};  // as typed, with the decimal comma
        int row = 0;              // of the function table
    };
    reference::RandomReals& r_;
    std::vector<Node> nodes_;
    int root_ = 0;

    int add(Node n) {
        nodes_.push_back(std::move(n));
        return static_cast<int>(nodes_.size()) - 1;
    }

    int make(int depth) {
        const int leafOdds = depth >= 4 ? 10 : 3;
        if (r_.pick(10) < leafOdds) {
            switch (r_.pick(7)) {
            case 0:
            case 1:
            case 2: return add({Kind::X});
            case 3: return add({Kind::Pi});
            case 4: return add({Kind::E});
            default: {
                static const char* const numbers[] = {"2", "3", "0,5", "10", "0,1", "1", "0", "2,75", "1000", "0,001",
                                                      "1e-3", "2,5E2"};
                return add({Kind::Number, -1, -1, numbers[r_.pick(12)]});
            }
            }
        }
        const int k = r_.pick(10);
        if (k < 5) {
            static const Kind binary[] = {Kind::Add, Kind::Subtract, Kind::Multiply, Kind::Divide, Kind::Power};
            const int a = make(depth + 1);
            // Powers mostly of the kinds people write: whole, halves, a formula now and then.
            int b;
            if (binary[k] == Kind::Power && r_.pick(3)) {
                static const char* const exponents[] = {"2", "3", "0,5", "4", "1,5", "7"};
                b = add({Kind::Number, -1, -1, exponents[r_.pick(6)]});
                if (r_.pick(4) == 0) b = add({Kind::Negate, b});
            } else {
                b = make(depth + 1);
            }
            return add({binary[k], a, b});
        }
        if (k == 5) return add({Kind::Negate, make(depth + 1)});
        if (k == 6 && r_.pick(2)) {
            Node f{Kind::Several, make(depth + 1), make(depth + 1)};
            f.row = r_.pick(ops::SeveralCount);
            return add(f);
        }
        Node f{Kind::Function, make(depth + 1)};
        f.row = r_.pick(ops::FunctionCount);
        return add(f);
    }

    std::string write(int i) const {
        const Node& n = nodes_[static_cast<std::size_t>(i)];
        auto w = [this](int j) { return "(" + write(j) + ")"; };
        switch (n.kind) {
        case Kind::X: return "x";
        case Kind::Number: return n.number;
        case Kind::Pi: return "pi";
        case Kind::E: return "e";
        case Kind::Negate: return "(-" + w(n.a) + ")";
        case Kind::Add: return "(" + w(n.a) + "+" + w(n.b) + ")";
        case Kind::Subtract: return "(" + w(n.a) + "-" + w(n.b) + ")";
        case Kind::Multiply: return "(" + w(n.a) + "*" + w(n.b) + ")";
        case Kind::Divide: return "(" + w(n.a) + "/" + w(n.b) + ")";
        case Kind::Power: return "(" + w(n.a) + "^" + w(n.b) + ")";
        case Kind::Function: return std::string(ops::FunctionName[n.row]) + w(n.a);
        case Kind::Several: return std::string(ops::SeveralName[n.row]) + "(" + write(n.a) + ";" + write(n.b) + ")";
        }
        return "";
    }

    Status at(int i, double x, reference::Value& v, slong p) const {
        const Node& n = nodes_[static_cast<std::size_t>(i)];
        reference::Value va, vb;
        if (n.a >= 0) {
            const Status s = at(n.a, x, va, p);
            if (s != Value) return s;
        }
        if (n.b >= 0) {
            const Status s = at(n.b, x, vb, p);
            if (s != Value) return s;
        }
        arb_ptr out = v.ball;
        arb_srcptr a = va.ball, b = vb.ball;
        switch (n.kind) {
        case Kind::X: arb_set_d(out, x); break;
        case Kind::Number: {
            std::string t = n.number;
            for (char& c : t)
                if (c == ',') c = '.';
            arb_set_str(out, t.c_str(), p);
            break;
        }
        case Kind::Pi: arb_const_pi(out, p); break;
        case Kind::E: arb_const_e(out, p); break;
        case Kind::Negate:
            arb_neg(out, a);
            v.min = -va.max, v.max = -va.min;
            break;
        case Kind::Add: arb_add(out, a, b, p); break;
        case Kind::Subtract: arb_sub(out, a, b, p); break;
        case Kind::Multiply: arb_mul(out, a, b, p); break;
        case Kind::Divide:
            if (arb_is_zero(b)) return None;
            if (arb_contains_zero(b)) return Unknown;
            arb_div(out, a, b, p);
            break;
        case Kind::Power:
            if (Status s = power(a, b, out, p); s != Value) return s;
            if (arb_is_positive(a)) v.min = 0;
            break;
        case Kind::Function: {
            const ops::Function f = ops::FunctionOf[n.row];
            if (Status s = function(f, a, out, p); s != Value) return s;
            if (f == ops::Function::Sin || f == ops::Function::Cos) v.min = -1, v.max = 1;
            if (f == ops::Function::Exp || f == ops::Function::Sqrt || f == ops::Function::Arcctg) v.min = 0;
            if (f == ops::Function::Tanh) v.min = -1, v.max = 1;
            if (f == ops::Function::Cosh) v.min = 1;
            if (f == ops::Function::Abs) {
                v.min = va.min >= 0 ? va.min : va.max <= 0 ? -va.max : 0;
                v.max = std::max(-va.min, va.max);
            }
            break;
        }
        case Kind::Several:
            switch (static_cast<ops::Several>(n.row)) {
            case ops::Several::Mod: {
                if (arb_is_zero(b)) return None;
                if (arb_contains_zero(b)) return Unknown;
                reference::Ball q;
                arb_div(q, a, b, p);
                arb_floor(q, q, p);
                arb_mul(q, q, b, p);
                arb_sub(out, a, q, p);
                break;
            }
            case ops::Several::Min: arb_min(out, a, b, p); break;
            case ops::Several::Max: arb_max(out, a, b, p); break;
            }
            break;
        }
        return arb_is_finite(out) ? Value : Unknown;
    }

    // x^y over the reals: x > 0; x = 0 with y >= 0 (0^0 = 1); x < 0 with a whole y.
    static Status power(arb_srcptr x, arb_srcptr y, arb_ptr out, slong p) {
        if (arb_is_zero(y)) {
            arb_one(out);
            return Value;
        }
        if (arb_is_exact(y) && arb_is_int(y)) {
            fmpz_t e;
            fmpz_init(e);
            arb_get_unique_fmpz(e, y);
            Status s = Value;
            if (arb_is_zero(x)) {
                if (fmpz_sgn(e) < 0) s = None;
                else arb_zero(out);
            } else if (fmpz_sgn(e) < 0 && arb_contains_zero(x)) {
                s = Unknown;
            } else if (fmpz_bits(e) > 20) {
                s = Unknown;
            } else {
                arb_pow_fmpz(out, x, e, p);
            }
            fmpz_clear(e);
            return s;
        }
        if (arb_is_positive(x)) {
            arb_pow(out, x, y, p);
            return Value;
        }
        if (arb_is_zero(x)) {
            if (arb_is_positive(y)) {
                arb_zero(out);
                return Value;
            }
            return arb_is_negative(y) ? None : Unknown;
        }
        // A negative base and an exponent that holds no whole number: no value.
        if (arb_is_negative(x) && !arb_contains_int(y)) return None;
        return Unknown;
    }

    static Status function(ops::Function f, arb_srcptr a, arb_ptr out, slong p) {
        using ops::Function;
        reference::Ball t;
        switch (f) {
        case Function::Sin: arb_sin(out, a, p); break;
        case Function::Cos: arb_cos(out, a, p); break;
        case Function::Tg: arb_tan(out, a, p); break;  // a ball round a pole gives no finite value
        case Function::Ctg:
            if (arb_is_zero(a)) return None;
            arb_cot(out, a, p);
            break;
        case Function::Arcsin:
        case Function::Arccos:
            arb_abs(t, a);
            arb_sub_ui(t, t, 1, p);
            if (arb_is_positive(t)) return None;
            if (!arb_is_nonpositive(t)) return Unknown;
            if (f == Function::Arcsin) arb_asin(out, a, p);
            else arb_acos(out, a, p);
            break;
        case Function::Arctg: arb_atan(out, a, p); break;
        case Function::Arcctg:
            arb_atan(t, a, p);
            arb_const_pi(out, p);
            arb_mul_2exp_si(out, out, -1);
            arb_sub(out, out, t, p);
            break;
        case Function::Abs: arb_abs(out, a); break;
        case Function::Ln:
        case Function::Lg:
            if (arb_is_nonpositive(a)) return None;
            if (!arb_is_positive(a)) return Unknown;
            arb_log(out, a, p);
            if (f == Function::Lg) {
                arb_set_ui(t, 10);
                arb_log(t, t, p);
                arb_div(out, out, t, p);
            }
            break;
        case Function::Exp: arb_exp(out, a, p); break;
        case Function::Sqrt:
            if (arb_is_negative(a)) return None;
            if (!arb_is_nonnegative(a)) return Unknown;
            arb_sqrt(out, a, p);
            break;
        // A step's value is known where the ball holds no jump, or is one exactly.
        case Function::Floor:
        case Function::Ceil:
            if (arb_is_exact(a) && arb_is_int(a)) arb_set(out, a);
            else if (arb_contains_int(a)) return Unknown;
            else if (f == Function::Floor) arb_floor(out, a, p);
            else arb_ceil(out, a, p);
            break;
        case Function::Round:
            // Halves away from 0: the floor of |a| + 1/2, with the sign of a.
            arb_abs(t, a);
            arb_set_d(out, 0.5);
            arb_add(t, t, out, p);
            if (!(arb_is_exact(t) && arb_is_int(t)) && arb_contains_int(t)) return Unknown;
            arb_floor(out, t, p);
            if (arb_is_negative(a)) arb_neg(out, out);
            break;
        case Function::Sign:
            if (arb_is_zero(a)) arb_zero(out);
            else if (arb_is_positive(a)) arb_one(out);
            else if (arb_is_negative(a)) arb_set_si(out, -1);
            else return Unknown;
            break;
        case Function::Cbrt:
            if (arb_is_zero(a)) {
                arb_zero(out);
                break;
            }
            if (arb_contains_zero(a)) return Unknown;
            arb_abs(t, a);
            arb_root_ui(out, t, 3, p);
            if (arb_is_negative(a)) arb_neg(out, out);
            break;
        case Function::Sinh: arb_sinh(out, a, p); break;
        case Function::Cosh: arb_cosh(out, a, p); break;
        case Function::Tanh: arb_tanh(out, a, p); break;
        }
        return Value;
    }
};

// An x interval as the plotter asks for one (a column's width somewhere on the
// screen) or of any size and sign.
Interval randomX(reference::RandomReals& r) {
    if (r.pick(3) == 0) return r.interval();
    const double lo = 20 * r.unit() - 10;
    return {lo, lo + std::ldexp(r.unit(), -r.pick(30))};
}

TEST(IntervalFormula, EnclosesTheTrueValueAtEverySampledPointOfRandomFormulasAndIntervals) {
    reference::RandomReals r(2512);
    int checked = 0, undefined = 0, undecided = 0;
    std::string why;
    for (int n = 0; n < 4000; ++n) {
        const RandomFormula formula(r);
        const std::string text = formula.text();
        const IntervalFormula f = IntervalFormula::compile(text, ',');
        ASSERT_TRUE(f.ok()) << text << " refused at " << f.refusal().position;
        const Interval xs = randomX(r);
        const ValueSet s = f.evaluate(xs.lo, xs.hi);
        for (int k = 0; k < 9; ++k) {
            const double x = r.inside(xs);
            reference::Value probe;
            const auto status = formula.valueAt(x, probe, reference::Bits);
            if (status == RandomFormula::Unknown) continue;
            if (status == RandomFormula::None) {
                // A point of the interval without a value: the result must not claim one everywhere.
                ++undefined;
                ASSERT_FALSE(s.defined) << text << " over " << reference::show(xs) << " has no value at "
                                        << reference::show(x);
                continue;
            }
            ++checked;
            const reference::Verdict v = reference::verdict(
                s, [&](reference::Value& y, slong p) { return formula.valueAt(x, y, p) == RandomFormula::Value; },
                &why);
            ASSERT_TRUE(v != reference::Verdict::Misses) << text << " over " << reference::show(xs) << " = "
                                                     << reference::show(s) << " misses " << why
                                                     << " at x = " << reference::show(x);
            if (v == reference::Verdict::Undecided) ++undecided;
        }
    }
    EXPECT_GT(checked, 10000);
    EXPECT_GT(undefined, 500);
    // Only a true value on a bound or closer to one than 16384 bits tell is
    // undecided: tg(pi)^4 = 0, or e^(x^60) at a tiny x.
    EXPECT_LT(undecided, checked / 500);
}

// Left-out ends take away only the values of the ends themselves: every
// point strictly inside keeps its value in the enclosure. Ends on whole and
// half numbers, where the steps jump, come often.
TEST(IntervalFormula, LeftOutEndsKeepEveryValueInside) {
    reference::RandomReals r(733);
    int checked = 0;
    std::string why;
    for (int n = 0; n < 4000; ++n) {
        const RandomFormula formula(r);
        const std::string text = formula.text();
        const IntervalFormula f = IntervalFormula::compile(text, ',');
        ASSERT_TRUE(f.ok()) << text;
        Interval xs = randomX(r);
        if (r.pick(2) == 0) {
            const double lo = std::floor(8 * r.unit() - 4) / 2;
            xs = {lo, lo + (1 + r.pick(4)) / 2.0};
        }
        const OpenEnds open{r.pick(2) == 0, r.pick(2) == 0};
        const ValueSet s = f.evaluate(xs.lo, xs.hi, open);
        for (int k = 0; k < 9; ++k) {
            const double x = r.inside(xs);
            if ((open.lo && x == xs.lo) || (open.hi && x == xs.hi)) continue;
            reference::Value probe;
            if (formula.valueAt(x, probe, reference::Bits) != RandomFormula::Value) continue;
            ++checked;
            const reference::Verdict v = reference::verdict(
                s, [&](reference::Value& y, slong p) { return formula.valueAt(x, y, p) == RandomFormula::Value; },
                &why);
            ASSERT_TRUE(v != reference::Verdict::Misses)
                << text << " over " << (open.lo ? "(" : "[") << reference::show(xs) << (open.hi ? ")" : "]") << " = "
                << reference::show(s) << " misses " << why << " at x = " << reference::show(x);
        }
    }
    EXPECT_GT(checked, 10000);
}

TEST(IntervalFormula, PointValuesAgreeWithTheTextEvaluatorOnRandomFormulas) {
    samples::FormulaSource source(31);
    int compared = 0;
    for (int n = 0; n < 8000; ++n) {
        const std::string text = source.next();
        // pi as the text route knows it is 3e-15 off, which steps such as
        // sin(8pi) carry into the result and later steps magnify beyond any
        // tolerance; the interval form's pi has its own tests.
        if (text.find("pi") != std::string::npos || text.find("Pi") != std::string::npos) continue;
        const IntervalFormula f = IntervalFormula::compile(text, ',');
        if (!f.ok()) continue;
        // The text route keeps 15 digits of a number: from 10^9 on that moves
        // a sine's argument by more than the tolerance, while the intervals
        // reduce the number as written (the reference test above holds them to it).
        if (std::regex_search(text, std::regex("[0-9]{10}"))) continue;
        const long double x = static_cast<long double>(source.pick(4001) - 2000) / 64;  // exact as text too
        const auto v = plainValue(text, x);
        if (!v || std::fabs(*v) > 1e6L) continue;
        // Where a step is so steep that the text route's 15-digit rounding
        // moves the value beyond the tolerance (tg of 5e8), the two cannot be
        // compared: x moved by 1e-12 of itself, some 2000 such roundings,
        // shows it.
        const auto nudged = plainValue(text, x * (1 + 1e-12L));
        if (!nudged || std::fabs(*nudged - *v) > 1e-5L * (1 + std::fabs(*v))) continue;
        const ValueSet s = f.evaluate(static_cast<double>(x), static_cast<double>(x));
        if (s.empty()) continue;  // an argument the text route rounded into a domain
        ++compared;
        ASSERT_TRUE(holdsNear(s, *v)) << text << " at " << static_cast<double>(x) << ": " << *v << " not in ["
                                      << s.piece[0].lo << ", " << s.piece[s.count - 1].hi << "]";
    }
    EXPECT_GT(compared, 500);
}

// Where a divisor passes through zero the values run off to both infinities and leave a gap
// between. One piece would have to cover that gap, so these checks look at values inside it as
// well as far out on both sides.
TEST(IntervalFormula, PolesAndZeroDivisorsGiveTwoPiecesMarkedDiscontinuous) {
    const ValueSet tg = over("tg(x)", 1.5, 1.7);  // holds pi/2
    EXPECT_EQ(tg.count, 2);
    EXPECT_FALSE(tg.defined);
    EXPECT_FALSE(tg.continuous);
    EXPECT_TRUE(tg.holds(1e6));
    EXPECT_TRUE(tg.holds(-1e6));
    EXPECT_FALSE(tg.holds(0));  // between tg(1.7) = -7.70 and tg(1.5) = 14.1
    EXPECT_TRUE(tg.holds(14.2));
    EXPECT_FALSE(tg.holds(14.0));

    // 1.5 is still below pi/2 = 1.5708, so no pole lies inside and the set must stay in one piece.
    const ValueSet smooth = over("tg(x)", 1.4, 1.5);
    EXPECT_EQ(smooth.count, 1);
    EXPECT_TRUE(smooth.continuous);

    // ctg(0.5) is 1.83, so the pieces end at -1.83 and start at 1.83, with 0 in the gap.
    const ValueSet ctg = over("ctg(x)", -0.5, 0.5);  // holds 0
    EXPECT_EQ(ctg.count, 2);
    EXPECT_FALSE(ctg.continuous);
    EXPECT_FALSE(ctg.holds(0));

    // x in [-1, 0) gives values up to -1 and x in (0, 2] gives values from 0.5. The pieces stand
    // in ascending order, and the 1e-12 leaves room for bounds rounded outwards.
    const ValueSet inv = over("1/x", -1, 2);
    ASSERT_EQ(inv.count, 2);
    EXPECT_LE(inv.piece[0].hi, -1 + 1e-12);
    EXPECT_GE(inv.piece[1].lo, 0.5 - 1e-12);
    EXPECT_FALSE(inv.holds(0));

    // The union goes on through the rest of the formula.
    const ValueSet shifted = over("3+1/(x-1)", 0, 2);
    // x - 1 spans [-1, 1], so its reciprocal is at most -1 or at least 1. Adding 3 moves the
    // pieces to "at most 2" and "at least 4", and 3 falls between them.
    EXPECT_EQ(shifted.count, 2);
    EXPECT_FALSE(shifted.holds(3));
    EXPECT_TRUE(shifted.holds(1e9));
    const ValueSet squared = over("(1/x)^2", -1, 1);  // both pieces fold onto [1, inf)
    EXPECT_FALSE(squared.holds(0.5));
    EXPECT_TRUE(squared.holds(1e9));
}

TEST(IntervalFormula, UsesTheRealDomainsOfEveryFunction) {
    struct Case {
        const char* text;
        double lo, hi;
        // empty says that no x of the interval has a value, defined that every x has one. ln(x)
        // over [-1, 1] is neither: the part above 0 gives values, the rest does not.
        bool empty, defined;
        double inside, outside;  // a value the set holds and one it does not (NAN: no check)
    };
    // Only the part of the interval inside the domain counts: x^0,5 over [-1, 4] is the root over
    // [0, 4], so 2 is held and 2.1 is not. arcsin(x) over [0.5, 2] likewise ends at pi/2, between
    // 1.57 and 1.58. exp(-1000) is too small for a double, so there the set must reach down to 0.
    const Case cases[] = {
        {"ln(x)", -2, -1, true, false, NAN, NAN},
        {"ln(x)", -1, 1, false, false, -50, 0.5},
        {"ln(x)", 0.000001, 0.000002, false, true, -13.5, -12},  // below the text route's epsilon
        {"lg(x)", 10, 100, false, true, 1.5, 2.5},
        {"x^0,5", -1, 4, false, false, 2, 2.1},
        {"x^0,5", -3, -1, true, false, NAN, NAN},
        {"x^0", -1, 1, false, true, 1, 0},
        {"0^x", 0, 0, false, true, 1, 0},                // 0^0 is 1
        {"0^x", 0, 1, false, true, 0, 0.5},              // 0 for y > 0, 1 at y = 0
        {"x^(-1)", -1, 1, false, false, 5, 0.5},
        {"(-2)^x", 3, 3, false, true, -8, 8},
        {"(-8)^(1/3)", 0, 0, true, false, NAN, NAN},
        {"x^3", -2, 1, false, true, -7.9, -8.1},
        {"x^2", -2, 1, false, true, 0, -0.1},
        {"arcsin(x)", 0.5, 2, false, false, 1.57, 1.58},
        {"arccos(x)", 2, 3, true, false, NAN, NAN},
        {"1/x", 0.00000001, 0.00000001, false, true, 1e8, 1e5},  // no epsilon guard
        {"tg(x)", 1.5707963, 1.5707963, false, true, NAN, 3.7e7},
        {"sin(x)", 1.5, 1.7, false, true, 1, 0.99},        // the peak lies inside
        {"cos(x)", -0.1, 0.1, false, true, 1, 0.99},
        {"arcctg(x)", -1e300, 1e300, false, true, 3.14, 3.2},
        {"abs(x-1)", 0, 3, false, true, 0, -0.01},
        {"exp(x)", -1000, -999, false, true, 0, 1e-300},
    };
    for (const Case& c : cases) {
        const ValueSet s = over(c.text, c.lo, c.hi);
        // std::to_string prints six decimals, so the ends of the 1/x case appear as 0.000000 in a
        // failure message; the formula text identifies the case.
        SCOPED_TRACE(c.text + std::string(" over [") + std::to_string(c.lo) + ", " + std::to_string(c.hi) + "]");
        EXPECT_EQ(s.empty(), c.empty);
        EXPECT_EQ(s.defined, c.defined);
        if (!std::isnan(c.inside)) {
            EXPECT_TRUE(s.holds(c.inside));
        }
        if (!std::isnan(c.outside)) {
            EXPECT_FALSE(s.holds(c.outside));
        }
    }
}

TEST(IntervalFormula, ReadsTheFormulaLanguageAsTheTextEvaluatorDoes) {
    struct Case {
        const char* text;
        double x, value;
    };
    const Case cases[] = {
        {"2(3)", 0, 6},           {"2sin(x)", 1, 1.682941969615793}, {"-2^2", 0, -4}, {"2^3^2", 0, 64},
        {"2x", 1.5, 3},           {"2pi", 0, 6.283185307179586},  {"(x+1)(x-1)", 3, 8}, {"3x^2", 2, 12},
        {"1/2x", 4, 2},           {"sin2x^2", 1, 0.826821810431806}, {"xsin(x)", 1, 0.8414709848078965},
        {"e", 0, 2.718281828459045}, {"2e-x", 1, 4.43656365691809}, {"1e5", 0, 1e5},  {"2,5E-3", 0, 0.0025},
        {"||x|-1|", -3, 2},       {"|x||x-1|", 3, 6},
        {"8/2/2", 0, 2},          {"sin x^2", 2, 0.826821810431806},           {"|x-1|", -2, 3},
        {"sin(x", 0, 0},          {"pi/2", 0, 1.5707963267948966},             {"3*pi", 0, 9.42477796076938},
        {"exp(-x)", 0, 1},        {"1,5^x", 2, 2.25},       {"1.5*X", 2, 3},    {"10:4", 0, 2.5},
        {"--x", 3, 3},            {"sinarcsin(1)", 0, 1},   {"|x-3", 0, 3},     {",5*x+5,", 2, 6},
        {"-x+2-x", 1, 0},
    };
    for (const Case& c : cases) {
        const ValueSet s = over(c.text, c.x, c.x);
        ASSERT_EQ(s.count, 1) << c.text;
        EXPECT_NEAR(s.piece[0].lo, c.value, 1e-12) << c.text;
        EXPECT_NEAR(s.piece[0].hi, c.value, 1e-12) << c.text;
    }
    // The functions added to the language read with their arguments; how
    // tight their enclosures are is the kernels' matter.
    const Case added[] = {
        {"floor(x)", -1.5, -2},  {"round(x)", -2.5, -3}, {"sign(x)", -3, -1},     {"cbrt(x)", -8, -2},
        {"tanh(0)", 0, 0},       {"cosh x", 0, 1},       {"2sinh(x)", 1, 2.3504023872876028},
        {"ceil2x", 0.7, 2},      {"mod(-7;3)", 0, 2},    {"max(1;x;3)", 5, 5},    {"min(1;x;3)", 5, 1},
        {"2max(x;1)^2", 3, 18},
    };
    for (const Case& c : added) {
        const ValueSet s = over(c.text, c.x, c.x);
        EXPECT_TRUE(s.holds(c.value)) << c.text;
        EXPECT_TRUE(holdsNear(s, *plainValue(c.text, c.x))) << c.text;
    }
}

TEST(IntervalFormula, RefusesWhatOnlyTheTextRulesGiveAMeaningWithThePlace) {
    struct Case {
        const char* text;
        IntervalRefusal::Kind kind;
        std::size_t position;
        const char* fragment;
    };
    const Case cases[] = {
        {"x2", IntervalRefusal::Joined, 2, "2"},
        {"1+pi2", IntervalRefusal::Joined, 5, "2"},
        {"sin(x2)", IntervalRefusal::Joined, 6, "2"},
        {"3 * e 2", IntervalRefusal::Joined, 7, "2"},
        {"max(1,5)", IntervalRefusal::Unreadable, 1, "m"},
        {"mod(x;2;3)", IntervalRefusal::Unreadable, 1, "m"},
        {"sin(", IntervalRefusal::Unreadable, 4, "("},
        {"1e5y", IntervalRefusal::Unreadable, 4, "y"},
        {"2*-3", IntervalRefusal::Unreadable, 2, "*"},
        {"", IntervalRefusal::Unreadable, 1, ""},
        {"()", IntervalRefusal::Unreadable, 2, ")"},
        {"1,2,3", IntervalRefusal::Unreadable, 1, "1,2,3"},
        {"#exp", IntervalRefusal::Joined, 2, "exp"},
        // A missing number is refused at the end of the text after a sign and
        // at the ")" or the end that closes an empty part; an operator or a
        // name without its number where it stands.
        {"1+", IntervalRefusal::Unreadable, 3, ""},
        {"(1+)*2", IntervalRefusal::Unreadable, 7, ""},
        {"(", IntervalRefusal::Unreadable, 1, "("},
        {"(x)(", IntervalRefusal::Unreadable, 4, "("},
        {")(", IntervalRefusal::Unreadable, 2, "("},
        {"1)", IntervalRefusal::Unreadable, 2, ")"},
        {"sin", IntervalRefusal::Unreadable, 1, "s"},
        {"sin-x", IntervalRefusal::Unreadable, 1, "s"},
        {"x^^2", IntervalRefusal::Unreadable, 2, "^"},
        {"/x", IntervalRefusal::Unreadable, 1, "/"},
        {"2 @ 3", IntervalRefusal::Unreadable, 3, "@"},
        // A typed "#" pairs with the next mark; what it encloses is a number
        // only when it is one (Arb alone would read "inf" and "nan").
        {"2#3", IntervalRefusal::Unreadable, 3, ""},
        {"#inf", IntervalRefusal::Unreadable, 2, "inf"},
        {"1+#nan", IntervalRefusal::Unreadable, 4, "nan"},
    };
    for (const Case& c : cases) {
        const IntervalFormula f = IntervalFormula::compile(c.text, ',');
        ASSERT_FALSE(f.ok()) << c.text;
        EXPECT_EQ(f.refusal().kind, c.kind) << c.text;
        EXPECT_EQ(f.refusal().position, c.position) << c.text;
        EXPECT_EQ(f.refusal().fragment, c.fragment) << c.text;
        EXPECT_TRUE(f.evaluate(0, 1).empty());
    }
    EXPECT_EQ(IntervalFormula::compile(std::string(5000, '1'), ',').refusal().kind, IntervalRefusal::TooLong);
    EXPECT_EQ(IntervalFormula::compile(std::string(300, '(') + "x", ',').refusal().kind, IntervalRefusal::TooLong);
    // The 201st nested "(" is refused at what follows it.
    EXPECT_TRUE(IntervalFormula::compile(std::string(200, '(') + "x", ',').ok());
    for (const char* rest : {"x", "", ")"}) {
        const IntervalFormula deep = IntervalFormula::compile(std::string(201, '(') + rest, ',');
        EXPECT_EQ(deep.refusal().kind, IntervalRefusal::TooLong) << rest;
        EXPECT_EQ(deep.refusal().position, 202u) << rest;
        EXPECT_EQ(deep.refusal().fragment, rest);
    }
}

TEST(IntervalFormula, EveryPrefixOfATypedFormulaEitherReadsOrIsRefused) {
    // Cutting this text at each length leaves open brackets and bars, half-typed names and
    // operators without operands, as happens while someone is typing. Only a clean return is
    // required, so the value of the evaluation is dropped.
    const std::string typed = "2*sin(x)^2+|x-1|/(tg(x)-ctg(pi*x))+ln(x^0,5)-arcctg(1,5e)";
    for (std::size_t n = 0; n <= typed.size(); ++n) {
        const IntervalFormula f = IntervalFormula::compile(typed.substr(0, n), ',');
        if (!f.ok()) {
            EXPECT_GE(f.refusal().position, 1u);
            continue;
        }
        (void)f.evaluate(-1, 1);
    }
}

}  // namespace
}  // namespace qv::Recognition

namespace qv::Recognition {
namespace {

// The other spellings name the same functions in exact drawing; sqrt is the
// real square root, with no value below 0.
// A derivative is claimed only where the formula is continuous on the whole
// closed interval: a step is constant (slope exactly 0, whatever its argument
// does) between its jumps, and a jump at either end of the interval, or
// inside it, leaves the slope unknown.
TEST(IntervalFormula, StepsClaimASlopeOnlyWhereNoJumpLies) {
    struct Case {
        const char* formula;
        double lo, hi;
        bool known;
        double slopeLo, slopeHi;  // what the slope must lie within, when known
    };
    const Case cases[] = {
        {"floor(x)", 0.25, 0.75, true, 0, 0},
        {"floor(x)", 0.5, 1, false},
        {"floor(x)", 1, 1.5, true, 0, 0},  // floor is 1 from 1 on
        {"ceil(x)", 1, 1.5, false},
        {"ceil(x)", 0.5, 1, true, 0, 0},
        {"round(x)", 0.5, 0.75, true, 0, 0},
        {"round(x)", 0.25, 0.5, false},
        {"round(x)", -0.75, -0.5, true, 0, 0},  // halves away from 0: -1 up to -0,5
        {"round(x)", -0.5, -0.25, false},
        {"sign(x)", 0, 1, false},
        {"sign(x)", -1, 0, false},
        {"sign(x)*5-x", 1, 2, true, -1, -1},
        {"floor(x)+x", 0.25, 0.75, true, 1, 1},
        {"floor(x)+x", 0.5, 1, false},
        {"floor(x)*x^2", 2, 2.5, true, 8 - 1e-9, 10 + 1e-9},
        {"floor(sin(x))", 0.25, 1.25, true, 0, 0},  // sin stays in (0, 1)
        {"floor(sin(x))", 1, 2, false},           // sin reaches 1 at pi/2
        {"floor(x/3)*2", 3, 5.5, true, 0, 0},
        {"floor(x/3)*2", 1, 3, false},
        {"mod(x;2)", 0.5, 1.5, true, 1, 1},
        {"mod(x;2)", 1.5, 2.5, false},
        {"mod(x;2)", 1.5, 2, false},
        {"mod(x;x+3)", 1, 1.5, false},  // a divisor that moves: no rule
        {"min(x;2)", 0, 1, true, 1, 1},
        {"min(x;2)", 2.5, 3, true, 0, 0},
        {"max(x;2*x)", 1, 2, true, 1, 2},  // the two meet at x = 1: either slope
        {"min(x;x^2)", 0.5, 2, true, 1 - 1e-9, 4 + 1e-9},  // x^2 below 1, x above: between the two slopes
        {"min(floor(x);x)", 0.5, 1.5, false},
        {"exp(floor(x))", 0.25, 0.75, true, 0, 0},
        {"sqrt(floor(x))", 0.25, 0.75, true, 0, 0},  // sqrt has no slope at 0, but its argument is constant
    };
    for (const Case& k : cases) {
        Interval slope{};
        bool known = false;
        const ValueSet v = compiled(k.formula).evaluate(k.lo, k.hi, slope, known);
        EXPECT_EQ(known, k.known) << k.formula << " over [" << k.lo << ", " << k.hi << "]";
        if (!known || !k.known) continue;
        EXPECT_TRUE(v.continuous) << k.formula;
        EXPECT_LE(k.slopeLo, slope.lo) << k.formula;
        EXPECT_GE(k.slopeHi, slope.hi) << k.formula;
        if (k.slopeLo == 0 && k.slopeHi == 0) EXPECT_TRUE(slope.lo == 0 && slope.hi == 0) << k.formula << " is constant";
    }
}

// An end that is left out adds no value of a jump that lies just there: the
// value before the jump stays, and so does every value the rest reaches.
TEST(IntervalFormula, LeftOutEndsAddNoValueOfAJumpThere) {
    struct Case {
        const char* formula;
        double lo, hi;
        OpenEnds open;
        std::vector<double> values;  // the whole values it reaches, each a piece of its own
    };
    const Case cases[] = {
        {"floor(x)", 0.5, 1, {false, true}, {0}},
        {"floor(x)", 0.5, 1, {false, false}, {0, 1}},
        {"floor(x)", -1, 1, {true, true}, {-1, 0}},
        {"ceil(x)", 1, 1.5, {true, false}, {2}},
        {"ceil(x)", 1, 1.5, {false, false}, {1, 2}},
        {"round(x)", -1.5, 1.5, {false, true}, {-2, -1, 0, 1}},
        {"round(x)", -1.5, 1.5, {true, false}, {-1, 0, 1, 2}},
        {"sign(x)", 0, 1, {true, false}, {1}},
        {"sign(x)", -1, 0, {false, true}, {-1}},
        {"sign(x)*5", -1, 0, {false, true}, {-5}},
        {"floor(x/3)*2", 1.5, 3, {false, true}, {0}},
        {"floor(x*2+1)", 0, 0.5, {false, true}, {1}},
        {"floor(-x)", -1, -0.5, {true, false}, {0}},
        {"floor(3-x)", 1, 2, {true, false}, {1}},
        {"round(x/2+1)", -1, 1, {false, true}, {1}},
        {"round(x/2+1)", -1, 1, {false, false}, {1, 2}},
        {"round(x/2-1)", -1, 1, {false, true}, {-2, -1}},  // -0,5 rounds to -1 from either side
    };
    for (const Case& k : cases) {
        const ValueSet v = compiled(k.formula).evaluate(k.lo, k.hi, k.open);
        std::vector<double> values;
        for (int i = 0; i < v.count; ++i) {
            EXPECT_EQ(v.piece[i].lo, v.piece[i].hi) << k.formula;
            values.push_back(v.piece[i].lo);
        }
        EXPECT_EQ(values, k.values) << k.formula << " over " << (k.open.lo ? "(" : "[") << k.lo << ", " << k.hi
                                    << (k.open.hi ? ")" : "]");
    }
    // mod(x; 2) over [1, 2) stays within [1, 2): no value 0 from x = 2.
    const ValueSet m = compiled("mod(x;2)").evaluate(1, 2, OpenEnds{false, true});
    ASSERT_EQ(m.count, 1);
    EXPECT_GE(m.piece[0].lo, 1 - 1e-15);
    const ValueSet closed = compiled("mod(x;2)").evaluate(1, 2);
    EXPECT_TRUE(closed.holds(0));
}

// The other spellings name the same functions in exact drawing; sqrt is the
// real square root, with no value below 0.
TEST(IntervalFormula, OtherSpellingsNameTheSameFunctions) {
    const struct {
        const char* spelled;
        const char* base;
    } pairs[] = {{"tan(x)", "tg(x)"},       {"cot(x)", "ctg(x)"},     {"asin(x/2)", "arcsin(x/2)"},
                 {"acos(x/2)", "arccos(x/2)"}, {"atan(x)", "arctg(x)"}, {"arctan(x)", "arctg(x)"},
                 {"arccot(x)", "arcctg(x)"}};
    for (const auto& p : pairs) {
        // The three intervals avoid the poles: the last ends at 1.5, short of pi/2, and x/2 stays
        // inside the domain of arcsin and arccos.
        for (double lo : {-1.3, 0.2, 1.4}) {
            const ValueSet a = IntervalFormula::compile(p.spelled, ',').evaluate(lo, lo + 0.1);
            const ValueSet b = IntervalFormula::compile(p.base, ',').evaluate(lo, lo + 0.1);
            ASSERT_EQ(a.count, b.count) << p.spelled << " at " << lo;
            for (int i = 0; i < a.count; ++i) {
                // The bounds are compared for equality, not nearness: another spelling must select
                // the same function and so repeat the same arithmetic.
                EXPECT_EQ(a.piece[i].lo, b.piece[i].lo) << p.spelled;
                EXPECT_EQ(a.piece[i].hi, b.piece[i].hi) << p.spelled;
            }
            EXPECT_EQ(a.defined, b.defined) << p.spelled;
        }
    }
    const ValueSet root = IntervalFormula::compile("sqrt(x)", ',').evaluate(4, 9);
    ASSERT_EQ(root.count, 1);
    // Each end is held from both sides. The set must contain 2 and 3 themselves, yet be no looser
    // than 0.01.
    EXPECT_LE(root.piece[0].lo, 2.0);
    EXPECT_GE(root.piece[0].hi, 3.0);
    EXPECT_GT(root.piece[0].lo, 1.99);
    EXPECT_LT(root.piece[0].hi, 3.01);
    EXPECT_TRUE(root.defined);
    EXPECT_TRUE(IntervalFormula::compile("sqrt(x)", ',').evaluate(-2, -1).empty());
    // Only the end point x = 0 lies in the domain, so the set holds 0 while defined is false for
    // the rest of the interval.
    const ValueSet edge = IntervalFormula::compile("sqrt(x)", ',').evaluate(-1, 0);
    EXPECT_FALSE(edge.defined);
    EXPECT_TRUE(edge.holds(0));
}

}  // namespace
}  // namespace qv::Recognition
