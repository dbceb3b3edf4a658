#pragma once
// The command line's "--threads N": N worker threads, 0 for every core. The
// window's Threads setting is not read here, so that a script gets the same
// work whatever the person last chose in the options dialog.

#include <optional>
#include <string>
#include <vector>

namespace qv::cli {

// Removes "--threads N" from args, wherever it stands, and returns the number
// of threads (fallback when the option is absent, every core for 0). Returns
// nothing for a usage error: N missing, not a whole number from 0 to 1024, or
// the option given twice.
std::optional<unsigned> takeThreadsOption(std::vector<std::string>& args, unsigned fallback = 1);

}  // namespace qv::cli
