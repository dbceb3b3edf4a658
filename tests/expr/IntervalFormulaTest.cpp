// The interval form of a formula: enclosures that hold every true value,
// the unions at poles and zero divisors, the real domains, and the refusal of
// texts that only the text rules give a meaning.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "FormulaSamples.h"
#include "expr/IntervalFormula.h"
#include "expr/Recognition.h"

namespace qv::Recognition {
namespace {

IntervalFormula compiled(const std::string& text) {
    IntervalFormula f = IntervalFormula::compile(text, ',');
    EXPECT_TRUE(f.ok()) << text << " refused at " << f.refusal().position;
    return f;
}

ValueSet over(const std::string& text, double lo, double hi) { return compiled(text).evaluate(lo, hi); }

// The value of a formula at one x as the text evaluator computes it.
std::optional<long double> plainValue(const std::string& typed, long double x) {
    std::string prepared = typed;
    PrepareFormula(prepared, "x", ',');
    try {
        CalcResult r = CalcFormula(PutX(prepared, x, ','), ',');
        if (r.ok) return r.value;
    } catch (const ArithmeticError&) {
    }
    return std::nullopt;
}

bool holdsNear(const ValueSet& s, long double v) {
    // The text route rounds every step to 15 digits, and steep steps such as
    // ^31.5 magnify that; a wrong bound or a misread formula is far larger.
    const long double tol = 1e-6L * (1 + std::fabs(v));
    for (int i = 0; i < s.count; ++i)
        if (s.piece[i].lo - tol <= v && v <= s.piece[i].hi + tol) return true;
    return false;
}

TEST(IntervalFormula, EnclosesTheValueAtEverySampledPointOfRandomFormulasAndIntervals) {
    samples::FormulaSource source(2512);
    std::mt19937_64 rng(77);
    // Ends and points on a grid of 1/1024, so that the text route reads each
    // x exactly as the interval holds it.
    std::uniform_int_distribution<int> start(-6 * 1024, 6 * 1024), wide(0, 10);
    int checked = 0;
    for (int n = 0; n < 3000; ++n) {
        const std::string text = source.formula();
        const IntervalFormula f = IntervalFormula::compile(text, ',');
        if (!f.ok()) continue;
        const int a = start(rng), w = (1 << wide(rng)) - 1;
        const ValueSet s = f.evaluate(a / 1024.0, (a + w) / 1024.0);
        for (int k = 0; k <= 8; ++k) {
            const long double x = (a + w * k / 8) / 1024.0L;
            const auto v = plainValue(text, x);
            if (!v || std::fabs(*v) > 1e6L) continue;
            ++checked;
            ASSERT_TRUE(holdsNear(s, *v)) << text << " over [" << a / 1024.0 << ", " << (a + w) / 1024.0
                                          << "] misses " << *v << " at x = " << static_cast<double>(x);
        }
    }
    EXPECT_GT(checked, 2000);
}

TEST(IntervalFormula, PointValuesAgreeWithTheTextEvaluatorOnRandomFormulas) {
    samples::FormulaSource source(31);
    int compared = 0;
    for (int n = 0; n < 4000; ++n) {
        const std::string text = source.next();
        const IntervalFormula f = IntervalFormula::compile(text, ',');
        if (!f.ok()) continue;
        const long double x = static_cast<long double>(source.pick(4001) - 2000) / 64;  // exact as text too
        const auto v = plainValue(text, x);
        if (!v || std::fabs(*v) > 1e6L) continue;
        const ValueSet s = f.evaluate(static_cast<double>(x), static_cast<double>(x));
        if (s.empty()) continue;  // an argument the text route rounded into a domain
        ++compared;
        ASSERT_TRUE(holdsNear(s, *v)) << text << " at " << static_cast<double>(x) << ": " << *v << " not in ["
                                      << s.piece[0].lo << ", " << s.piece[s.count - 1].hi << "]";
    }
    EXPECT_GT(compared, 500);
}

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

    const ValueSet smooth = over("tg(x)", 1.4, 1.5);
    EXPECT_EQ(smooth.count, 1);
    EXPECT_TRUE(smooth.continuous);

    const ValueSet ctg = over("ctg(x)", -0.5, 0.5);  // holds 0
    EXPECT_EQ(ctg.count, 2);
    EXPECT_FALSE(ctg.continuous);
    EXPECT_FALSE(ctg.holds(0));

    const ValueSet inv = over("1/x", -1, 2);
    ASSERT_EQ(inv.count, 2);
    EXPECT_LE(inv.piece[0].hi, -1 + 1e-12);
    EXPECT_GE(inv.piece[1].lo, 0.5 - 1e-12);
    EXPECT_FALSE(inv.holds(0));

    // The union goes on through the rest of the formula.
    const ValueSet shifted = over("3+1/(x-1)", 0, 2);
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
        bool empty, defined;
        double inside, outside;  // a value the set holds and one it does not (NAN: no check)
    };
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
        {"2(3)", 0, 5},           {"2sin(x)", 0, 2},        {"-2^2", 0, -4},    {"2^3^2", 0, 64},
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
}

TEST(IntervalFormula, RefusesWhatOnlyTheTextRulesGiveAMeaningWithThePlace) {
    struct Case {
        const char* text;
        IntervalRefusal::Kind kind;
        std::size_t position;
        const char* fragment;
    };
    const Case cases[] = {
        {"2x", IntervalRefusal::Joined, 1, "2x"},
        {"1+2pi", IntervalRefusal::Joined, 3, "2pi"},
        {"sin(x2)", IntervalRefusal::Joined, 5, "x2"},
        {"3 * 2 Pi", IntervalRefusal::Joined, 5, "2 Pi"},
        {"1e5", IntervalRefusal::Unreadable, 2, "e"},
        {"2*-3", IntervalRefusal::Unreadable, 2, "*"},
        {"", IntervalRefusal::Unreadable, 1, ""},
        {"()", IntervalRefusal::Unreadable, 2, ")"},
        {"1,2,3", IntervalRefusal::Unreadable, 1, "1,2,3"},
        {"2pi x", IntervalRefusal::Joined, 1, "2pi x"},
        {"#exp", IntervalRefusal::Joined, 2, "exp"},
        // A missing number is refused at the end of the text after a sign and
        // at the ")" or the end that closes an empty part; an operator or a
        // name without its number where it stands.
        {"1+", IntervalRefusal::Unreadable, 3, ""},
        {"(1+)*2", IntervalRefusal::Unreadable, 7, ""},
        {"(", IntervalRefusal::Unreadable, 2, ""},
        {"(x)(", IntervalRefusal::Unreadable, 5, ""},
        {")(", IntervalRefusal::Unreadable, 3, ""},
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
TEST(IntervalFormula, OtherSpellingsNameTheSameFunctions) {
    const struct {
        const char* spelled;
        const char* base;
    } pairs[] = {{"tan(x)", "tg(x)"},       {"cot(x)", "ctg(x)"},     {"asin(x/2)", "arcsin(x/2)"},
                 {"acos(x/2)", "arccos(x/2)"}, {"atan(x)", "arctg(x)"}, {"arctan(x)", "arctg(x)"},
                 {"arccot(x)", "arcctg(x)"}};
    for (const auto& p : pairs) {
        for (double lo : {-1.3, 0.2, 1.4}) {
            const ValueSet a = IntervalFormula::compile(p.spelled, ',').evaluate(lo, lo + 0.1);
            const ValueSet b = IntervalFormula::compile(p.base, ',').evaluate(lo, lo + 0.1);
            ASSERT_EQ(a.count, b.count) << p.spelled << " at " << lo;
            for (int i = 0; i < a.count; ++i) {
                EXPECT_EQ(a.piece[i].lo, b.piece[i].lo) << p.spelled;
                EXPECT_EQ(a.piece[i].hi, b.piece[i].hi) << p.spelled;
            }
            EXPECT_EQ(a.defined, b.defined) << p.spelled;
        }
    }
    const ValueSet root = IntervalFormula::compile("sqrt(x)", ',').evaluate(4, 9);
    ASSERT_EQ(root.count, 1);
    EXPECT_LE(root.piece[0].lo, 2.0);
    EXPECT_GE(root.piece[0].hi, 3.0);
    EXPECT_GT(root.piece[0].lo, 1.99);
    EXPECT_LT(root.piece[0].hi, 3.01);
    EXPECT_TRUE(root.defined);
    EXPECT_TRUE(IntervalFormula::compile("sqrt(x)", ',').evaluate(-2, -1).empty());
    const ValueSet edge = IntervalFormula::compile("sqrt(x)", ',').evaluate(-1, 0);
    EXPECT_FALSE(edge.defined);
    EXPECT_TRUE(edge.holds(0));
}

}  // namespace
}  // namespace qv::Recognition
