#include "expr/CompiledFormula.h"

#include <cmath>
#include <vector>

#include "base/NumberFormat.h"
#include "expr/FormulaEvaluation.h"
#include "expr/FormulaProgram.h"

namespace qv::Recognition {

CompiledFormula::CompiledFormula() : CompiledFormula(compileFormula("", ',')) {}

CompiledFormula::CompiledFormula(std::shared_ptr<const detail::Program> program) : program_(std::move(program)) {}

EvalResult CompiledFormula::evaluate(long double x) const { return detail::run(*program_, x, nullptr); }

FailureInfo CompiledFormula::explain(long double x) const {
    FailureInfo why;
    detail::run(*program_, x, &why);
    return why;
}

bool CompiledFormula::dependsOnX() const { return program_->hasX; }

CompiledFormula compileFormula(std::string_view prepared, char decimalSeparator) {
    return CompiledFormula(
        std::make_shared<const detail::Program>(detail::compileText(prepared, decimalSeparator, true)));
}

}  // namespace qv::Recognition
