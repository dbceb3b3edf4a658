#pragma once
// Running a compiled program for one x, or for several side by side. Internal
// to the engine.

#include "expr/CompiledFormula.h"
#include "expr/FormulaProgram.h"

namespace qv::Recognition::detail {

// With why, a failure fills it (positions in the compiled text).
EvalResult run(const Program& p, long double x, FailureInfo* why);

// run for each of n x (n at most Lanes), the same results, computed side by side.
constexpr int Lanes = 8;
void runMany(const Program& p, const long double* x, int n, EvalResult* results);

}  // namespace qv::Recognition::detail
