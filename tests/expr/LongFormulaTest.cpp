// Formulas far longer than anyone types: the results are those of the former
// evaluator (or known values where it would take minutes), through both routes.
#include <gtest/gtest.h>

#include <string>

#include "FormulaSamples.h"
#include "RewritingReference.h"
#include "expr/CompiledFormula.h"
#include "expr/Recognition.h"

using namespace qv;
using namespace qv::Recognition;

namespace {

std::string prepared(std::string text, const char* extra = "x") {
    PrepareFormula(text, extra, ',');
    return text;
}

// "value <text>", "failure" or "error <kind>", through one route.
template <class F>
std::string outcome(F calc) {
    try {
        CalcResult r = calc();
        return r.ok ? "value " + ValueText(r.value, ',') : "failure";
    } catch (const ArithmeticError& e) {
        return std::string("error ") + e.what();
    }
}

}  // namespace

// Thousands of formulas that each give a value, joined into one: every operand
// of every stage is then far from the start of the text.
TEST(LongFormulas, JoinedFormulasMatchTheFormerEvaluator) {
    samples::FormulaSource source(99);
    const long double x = 0.7L;
    for (int round = 0; round < 6; ++round) {
        std::string joined;
        while (joined.size() < 6000) {
            std::string f = source.formula();
            if (outcome([&] { return CalcFormula(PutX(prepared(f), x, ','), ','); }).rfind("value", 0) != 0) continue;
            joined += (joined.empty() ? "" : source.pick(2) ? "+" : "-") + f;
        }
        // The last round ends in a fault, so that a failure far inside is compared too.
        if (round == 5) joined += "+ln(0)";
        const std::string text = PutX(prepared(joined), x, ',');
        const std::string want = outcome([&] { return reference::CalcFormulaByRewriting(text, ','); });
        EXPECT_EQ(outcome([&] { return CalcFormula(text, ','); }), want) << joined.substr(0, 200);
        const EvalResult c = compileFormula(prepared(joined), ',').evaluate(x);
        EXPECT_EQ(c.ok() ? "value " + ValueText(c.value, ',') : c.status == EvalStatus::Failure ? "failure" : "error",
                  want.rfind("error", 0) == 0 ? "error" : want);
    }
}

TEST(LongFormulas, LongChainsOfOneStage) {
    struct Case {
        std::string unit, tail;
        int count;
    } cases[] = {
        {"2^", "1", 3000},       // powers from the left
        {"1,0001*", "1", 3000},  // products, each rounded
        {"7/", "3", 3000},
        {"(", "1", 1000},        // as deep as the engine goes
        {"(", "1", 1001},        // one deeper: refused
        {"abs(-", "2", 999},
        {"-", "1", 5001},
    };
    for (const auto& c : cases) {
        std::string f;
        for (int i = 0; i < c.count; ++i) f += c.unit;
        f += c.tail;
        const std::string text = PutX(prepared(f), 0, ',');
        EXPECT_EQ(outcome([&] { return CalcFormula(text, ','); }),
                  outcome([&] { return reference::CalcFormulaByRewriting(text, ','); }))
            << c.unit << " x " << c.count;
    }
}

// A megabyte of formula: abs(-2)*(x+1)^2/4-lg(100)+1 is (x+1)^2/2 - 1 for each
// of its copies, exactly 1 at x = 1 and 7 at x = 3.
TEST(LongFormulas, AMegabyteFormula) {
    const std::string unit = "+abs(-2)*(x+1)^2/4-lg(100)+1";
    std::string f;
    int copies = 0;
    for (; f.size() < 1000000; ++copies) f += unit;
    const std::string p = prepared(f);
    CalcResult r = CalcFormula(PutX(p, 1, ','), ',');
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.value, copies);
    const CompiledFormula c = compileFormula(p, ',');
    EvalResult at1 = c.evaluate(1), at3 = c.evaluate(3);
    ASSERT_TRUE(at1.ok() && at3.ok());
    EXPECT_EQ(at1.value, copies);
    EXPECT_EQ(at3.value, 7.0L * copies);
    // A fault at the very end is found after the whole text was reduced.
    EXPECT_FALSE(CalcFormula(PutX(prepared(f + "+sin"), 1, ','), ',').ok);
}

// The same megabyte and more with the steps that the old evaluator did from the
// start of the text: many functions and long digit runs.
TEST(LongFormulas, ManyFunctionsAndLongNumbers) {
    std::string f;
    for (int i = 0; i < 40000; ++i) f += "+sin(0)+exp(0)-ln(1)";
    f += "+" + std::string(4000, '1') + "/" + std::string(4000, '1');
    CalcResult r = CalcFormula(prepared(f), ',');
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.value, 40000 + 1);
}

// The forms of the language people type, a megabyte of them: products without
// "*", nested bars, several arguments and E-notation; and the shapes that
// would make a careless reader search back over the whole text.
TEST(LongFormulas, AMegabyteOfProductsBarsAndArguments) {
    // At x = 1: 4 - 0 + 3 - 1 + 1 = 7; at x = 3: 24 - 6 + 3 - 3 + 1 = 19.
    const std::string unit = "+2x(x+1)-|x||x-1|+max(1;x;3)-mod(7;x+1)+1e0";
    std::string f;
    int copies = 0;
    for (; f.size() < 1000000; ++copies) f += unit;
    const std::string p = prepared(f);
    const CompiledFormula c = compileFormula(p, ',');
    EvalResult at1 = c.evaluate(1), at3 = c.evaluate(3);
    ASSERT_TRUE(at1.ok() && at3.ok());
    EXPECT_EQ(at1.value, 7.0L * copies);
    EXPECT_EQ(at3.value, 19.0L * copies);
    EXPECT_EQ(outcome([&] { return CalcFormula(PutX(p, 1, ','), ','); }), "value " + ValueText(7.0L * copies, ','));

    std::string arguments = "max(";
    for (int i = 0; i < 100000; ++i) arguments += "1;";
    arguments += "2)";
    EXPECT_EQ(outcome([&] { return CalcFormula(prepared(arguments), ','); }), "value 2");
    // Bars that open and close under a hundred thousand open brackets.
    std::string deep(100000, '(');
    for (int i = 0; i < 100000; ++i) deep += "x|x|";
    EXPECT_EQ(outcome([&] { return CalcFormula(PutX(prepared(deep), 1, ','), ','); }), "failure");  // too deep
    std::string bars;
    for (int i = 0; i < 100000; ++i) bars += "|x";
    // |x|x|x|x... is |x|*x*|x|*x...
    EXPECT_EQ(outcome([&] { return CalcFormula(PutX(prepared(bars), 1, ','), ','); }), "value 1");
    std::string letters(500000, 'x');
    EXPECT_EQ(compileFormula(prepared(letters), ',').evaluate(1).value, 1);
}
