#pragma once
// The commands that print tables or many results: they write through the
// output buffer, and divisors and primes print their rows as they are found,
// in constant memory for any range.

#include <string>
#include <vector>

#include "Commands.h"

namespace qv::cli {

int divisorsCommand(Context& c, const std::vector<std::string>& args);
int primesCommand(Context& c, const std::vector<std::string>& args);
int factorCommand(Context& c, const std::vector<std::string>& args);
int generalCommand(Context& c, const std::vector<std::string>& args);

}  // namespace qv::cli
