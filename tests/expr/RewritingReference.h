#pragma once
// The evaluator as it was before it became linear: it rewrites a copy of the
// text, searching from its start for every step. Kept only as the reference
// that the engine's results are compared with.

#include <string_view>

#include "expr/Recognition.h"

namespace qv::reference {

// CalcFormula of the text-rewriting evaluator; throws ArithmeticError.
CalcResult CalcFormulaByRewriting(std::string_view text, char decimalSeparator);

}  // namespace qv::reference
