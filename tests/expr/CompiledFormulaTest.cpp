// The three routes to a formula's value must agree bit for bit: the former
// text-rewriting evaluator, CalcFormula on the substituted text, and the
// compiled form evaluated at x.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "FormulaSamples.h"
#include "RewritingReference.h"
#include "expr/CompiledFormula.h"
#include "expr/Recognition.h"

using namespace qv;
using namespace qv::Recognition;

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
// The number of formulas is divided by this, so a sanitizer run takes 800 instead of 8000, each
// still with 24 values of x.
constexpr int Scale = 10;  // the sanitizers (in a Debug build) slow everything; sample less
#else
constexpr int Scale = 1;
#endif

// One common shape for the results of all three routes, so that a value, a failure and an
// arithmetic error can be compared and printed alike.
struct Outcome {
    EvalStatus status = EvalStatus::Failure;
    long double value = 0;
    ArithmeticErrorKind error = ArithmeticErrorKind::Overflow;

    bool operator==(const Outcome& o) const {
        if (status != o.status) return false;
        // Only the first 10 bytes of a long double carry the value here; the rest is padding with
        // undefined content. Comparing bits also keeps 0 and -0 apart and lets a NaN equal the
        // same NaN, which == would not.
        if (status == EvalStatus::Value) return std::memcmp(&value, &o.value, 10) == 0;  // the 80 bits
        // The value is not compared for an error or a failure, and the error kind counts only for
        // an error. Two failures are equal here whatever their reasons, which the test compares
        // separately.
        if (status == EvalStatus::ArithmeticError) return error == o.error;
        return true;
    }
};

// Lets a failed assertion print the outcome. The exact text comes first, since the double after it
// may be rounded.
std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    switch (o.status) {
    case EvalStatus::Value: return os << ValueText(o.value, '.') << " (" << static_cast<double>(o.value) << ")";
    case EvalStatus::Failure: return os << "failure";
    case EvalStatus::ArithmeticError: return os << "error " << ArithmeticError::kindName(o.error);
    }
    return os;
}

// Runs a route that reports arithmetic errors by throwing and turns the exception into a status.
// Other exceptions pass through and fail the test.
template <class F>
Outcome outcomeOf(F calc) {
    Outcome o;
    try {
        CalcResult r = calc();
        o.status = r.ok ? EvalStatus::Value : EvalStatus::Failure;
        o.value = r.ok ? r.value : 0;
    } catch (const ArithmeticError& e) {
        o.status = EvalStatus::ArithmeticError;
        o.error = e.kind();
    }
    return o;
}

Outcome byRewriting(const std::string& substituted, char sep) {
    return outcomeOf([&] { return reference::CalcFormulaByRewriting(substituted, sep); });
}

Outcome byText(const std::string& substituted, char sep, FailureInfo* why = nullptr) {
    return outcomeOf([&] { return CalcFormula(substituted, sep, why); });
}

// evaluate() hands back arithmetic errors as a status, so no catch is needed, and the fields are
// copied over as they are.
Outcome compiled(const CompiledFormula& f, long double x) {
    EvalResult r = f.evaluate(x);
    Outcome o;
    o.status = r.status;
    o.value = r.ok() ? r.value : 0;
    o.error = r.error;
    return o;
}

class Routes : public ::testing::TestWithParam<char> {};

}  // namespace

// Graph formulas (x a number character) and option fields (x a plain letter,
// which the compiled form still substitutes) over random texts and x values.
TEST_P(Routes, CompiledEqualsTextEqualsRewriting) {
    const char sep = GetParam();
    // Fixed seeds, one for each separator, so a failing formula comes back on the next run of the
    // same build.
    samples::FormulaSource source(sep == ',' ? 7001u : 7002u);
    const int formulas = 8000 / Scale, xsPerFormula = 24;
    int values = 0, failures = 0, errors = 0, withRewriting = 0;
    for (int i = 0; i < formulas; ++i) {
        const std::string typed = source.next();
        // Seven in eight are graph formulas. For the others x is not declared as a number
        // character, which tests the route where it is still replaced as a letter.
        const bool graph = source.pick(8) != 0;
        std::string prepared = typed;
        PrepareFormula(prepared, graph ? "x" : "", sep);
        // Compiled once and then evaluated at all 24 values, so a state left behind by one
        // evaluation would show up as a difference in a later one.
        const CompiledFormula f = compileFormula(prepared, sep);
        for (int k = 0; k < xsPerFormula; ++k) {
            const long double x = source.x();
            const std::string substituted = PutX(prepared, x, sep);
            FailureInfo why;
            // Both routes start from the same prepared text; only the moment at which x enters
            // differs. why is filled by the text route and is the measure for the two reasons
            // below.
            const Outcome c = compiled(f, x), t = byText(substituted, sep, &why);
            ASSERT_EQ(c, t) << "formula [" << typed << "] prepared [" << prepared << "] x = " << ValueText(x, '.');
            if (c.status == EvalStatus::Failure) {
                ASSERT_EQ(f.evaluate(x).reason, why.reason) << "formula [" << typed << "] x = " << ValueText(x, '.');
                ASSERT_EQ(f.explain(x).reason, why.reason) << "formula [" << typed << "] x = " << ValueText(x, '.');
            }
            // The rewriting route joins for 6 of the 24 values. It is compared with the text
            // route, which already equals the compiled one at this point, so all three agree.
            if (k % 4 == 0) {
                ++withRewriting;
                const Outcome r = byRewriting(substituted, sep);
                ASSERT_EQ(t, r) << "formula [" << typed << "] substituted [" << substituted << "]";
            }
            values += c.status == EvalStatus::Value;
            failures += c.status == EvalStatus::Failure;
            errors += c.status == EvalStatus::ArithmeticError;
        }
    }
    // The samples must reach every outcome, or the comparison proves little.
    const int all = formulas * xsPerFormula;
    // In a full run there are 192000 evaluations, so this asks for more than 19200 values, as many
    // failures and more than 384 arithmetic errors.
    EXPECT_GT(values, all / 10);
    EXPECT_GT(failures, all / 10);
    EXPECT_GT(errors, all / 500);
    std::cout << "[          ] " << all << " evaluations (" << withRewriting << " also by rewriting): " << values
              << " values, " << failures << " failures, " << errors << " arithmetic errors\n";
}

// x whose value text is not a number ("INF", "NAN") and the text forms that only
// arise from them.
TEST_P(Routes, XWithoutAFiniteValueText) {
    const char sep = GetParam();
    const long double odd[] = {std::numeric_limits<long double>::infinity(),
                               -std::numeric_limits<long double>::infinity(),
                               std::numeric_limits<long double>::quiet_NaN(),
                               std::numeric_limits<long double>::denorm_min()};
    for (const char* typed : {"x", "2x", "x+1", "exp(20000)+x", "sinxx", "(x)", "x^2", "1/x"}) {
        // Each formula is prepared both ways, with x as a number character and as a plain letter.
        for (const char* extra : {"x", ""}) {
            std::string prepared = typed;
            PrepareFormula(prepared, extra, sep);
            const CompiledFormula f = compileFormula(prepared, sep);
            for (long double x : odd) {
                const std::string substituted = PutX(prepared, x, sep);
                EXPECT_EQ(compiled(f, x), byRewriting(substituted, sep)) << typed << " [" << substituted << "]";
            }
        }
    }
}

// Test names may hold only letters, digits and underscores, so the separators need names in words.
INSTANTIATE_TEST_SUITE_P(Separators, Routes, ::testing::Values(',', '.'),
                         [](const auto& info) { return info.param == ',' ? "Comma" : "Point"; });
