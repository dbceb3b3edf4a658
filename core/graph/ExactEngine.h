#pragma once
// Exact drawing's engine, reached through hooks: its interval arithmetic runs
// on a library (FLINT's Arb) that only the programs that draw link, so that
// the command line's other commands start without it. A program that draws
// installs the engine once at start; without one, exact drawing is the plain one.

#include <memory>
#include <string_view>

#include "expr/IntervalFormula.h"
#include "graph/ExactColumn.h"

namespace qv {

struct ExactEngine {
    Recognition::IntervalFormula (*compile)(std::string_view typed, char decimalSeparator);
    bool (*ok)(const Recognition::IntervalFormula& f);
    const Recognition::IntervalRefusal& (*refusal)(const Recognition::IntervalFormula& f);
    std::unique_ptr<ExactSweep> (*sweep)(const Recognition::IntervalFormula& f, const ExactGeometry& geometry);
};

// The installed engine, or nullptr.
const ExactEngine* exactEngine();
void installExactEngine(const ExactEngine* engine);

// The engine on Arb (in the quorvanta_exact library).
const ExactEngine& arbExactEngine();

}  // namespace qv
