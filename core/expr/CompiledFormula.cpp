#include "expr/CompiledFormula.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/NumberFormat.h"
#include "expr/FormulaEvaluation.h"
#include "expr/FormulaProgram.h"

namespace qv::Recognition {

CompiledFormula::CompiledFormula() : CompiledFormula(compileFormula("", ',')) {}

CompiledFormula::CompiledFormula(std::shared_ptr<const detail::Program> program) : program_(std::move(program)) {}

EvalResult CompiledFormula::evaluate(long double x) const { return detail::run(*program_, x, nullptr); }

void CompiledFormula::evaluateMany(const long double* x, std::size_t n, EvalResult* results) const {
    for (std::size_t i = 0; i < n; i += detail::Lanes) {
        const auto count = static_cast<int>(std::min<std::size_t>(detail::Lanes, n - i));
        detail::runMany(*program_, x + i, count, results + i);
    }
}

FailureInfo CompiledFormula::explain(long double x) const {
    FailureInfo why;
    detail::run(*program_, x, &why);
    return why;
}

bool CompiledFormula::dependsOnX() const { return program_->hasX; }

// The compiler stops at a failure that no x escapes and ends the steps with it;
// any step before it can only fail or raise an error itself.
std::optional<FailureInfo> CompiledFormula::failsForEveryX() const {
    const detail::Program& p = *program_;
    if (p.ops.empty() || p.ops.back().code != detail::Code::Fail) return std::nullopt;
    return p.sites[static_cast<size_t>(p.ops.back().site)];
}

CompiledFormula compileFormula(std::string_view prepared, char decimalSeparator) {
    return CompiledFormula(
        std::make_shared<const detail::Program>(detail::compileText(prepared, decimalSeparator, true)));
}

}  // namespace qv::Recognition
