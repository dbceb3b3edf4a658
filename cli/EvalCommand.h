#pragma once
// quorvanta-cli eval: one formula at one x, or a table of values over a range of x.

#include <string>
#include <vector>

#include "Commands.h"

namespace qv::cli {

int evalCommand(Context& c, const std::vector<std::string>& args);

}  // namespace qv::cli
