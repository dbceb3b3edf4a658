#pragma once
// The compiled form of a prepared formula: built once, evaluated for many x with
// results bit for bit those of CalcFormula(PutX(prepared, x)) — the same values
// (every intermediate rounded as its 15-digit value text), the same failures and
// the same arithmetic errors — without building or reading any text.
//
//   CompiledFormula f = compileFormula(prepared, sep);
//   EvalResult r = f.evaluate(x);
//   if (r.status == EvalStatus::Value) use(r.value);
//   else if (r.status == EvalStatus::ArithmeticError) abandon(r.error);
//   else markGap();                        // f.explain(x) says why

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "expr/Recognition.h"

namespace qv::Recognition {

namespace detail {
struct Program;
}

enum class EvalStatus : std::uint8_t { Value, Failure, ArithmeticError };

struct EvalResult {
    EvalStatus status = EvalStatus::Failure;
    ArithmeticErrorKind error = ArithmeticErrorKind::Overflow;  // for ArithmeticError
    FailureReason reason = FailureReason::Empty;                // for Failure
    long double value = 0;                                       // for Value

    bool ok() const { return status == EvalStatus::Value; }
};

class CompiledFormula {
public:
    CompiledFormula();  // the empty formula, which always fails

    EvalResult evaluate(long double x) const;

    // evaluate for x[0] .. x[n-1] into results, faster than one by one: the
    // steps of a few x are taken side by side.
    void evaluateMany(const long double* x, std::size_t n, EvalResult* results) const;

    // Why evaluate(x) did not give a value; positions count in the prepared text.
    FailureInfo explain(long double x) const;

    // False when the value does not depend on x.
    bool dependsOnX() const;

    // When the evaluation fails at a place of the text for every x, so that no
    // x gives a value: that failure (positions in the prepared text).
    std::optional<FailureInfo> failsForEveryX() const;

private:
    friend CompiledFormula compileFormula(std::string_view prepared, char decimalSeparator);
    explicit CompiledFormula(std::shared_ptr<const detail::Program> program);
    std::shared_ptr<const detail::Program> program_;
};

// prepared: a text after PrepareFormula; every x in it (but the one of "exp") is
// the variable.
CompiledFormula compileFormula(std::string_view prepared, char decimalSeparator);

}  // namespace qv::Recognition
