#pragma once
// Running one command of quorvanta-cli with the reports the window would show.

#include <string>
#include <vector>

#include "Commands.h"
#include "base/ProgramPaths.h"

namespace qv::cli {

// Runs the command; a failure that escapes it is the generic report of an
// unexpected failure, and running out of memory is said in words. Returns the
// exit status, or UsageError.
int runCommand(Context& ctx, const std::string& name, const Command& command, const std::vector<std::string>& args);

// One box for each item of the home folder that could not be put in place.
void reportSetupProblems(Context& ctx, const std::vector<SetupProblem>& problems);

// The words for running out of memory while doing what.
std::string outOfMemoryText(const Language& lang, const std::string& what);

}  // namespace qv::cli
