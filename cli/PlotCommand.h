#pragma once
// quorvanta-cli plot: the graph page's drawing on a picture of a given size,
// written to a PNG, BMP, JPEG, SVG or PDF file.

#include <string>
#include <vector>

#include "Commands.h"

namespace qv::cli {

extern const char* const PlotUsage;

// Runs in quorvanta-cli-writers only (WriterProgram.h).
int plot(Context& c, const std::vector<std::string>& args);

}  // namespace qv::cli
