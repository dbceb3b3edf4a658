#pragma once
// Running a compiled program for one x. Internal to the engine.

#include "expr/CompiledFormula.h"
#include "expr/FormulaProgram.h"

namespace qv::Recognition::detail {

// With why, a failure fills it (positions in the compiled text).
EvalResult run(const Program& p, long double x, FailureInfo* why);

}  // namespace qv::Recognition::detail
