#pragma once
// Where the program keeps its files on this machine.

#include <filesystem>
#include <optional>
#include <vector>

#include "base/ProgramPaths.h"

namespace qv {

// The shipped Data and Help folders: beside the installed program, else the source tree.
std::filesystem::path shippedDataFolder(const std::filesystem::path& executable);

// The per-user data folder: $XDG_DATA_HOME/Quorvanta2, else ~/.local/share/Quorvanta2.
std::filesystem::path defaultHomeFolder();

struct PreparedHome {
    std::filesystem::path folder;
    std::vector<SetupProblem> problems;  // what could not be put in place; the program runs all the same
};

// The home folder to use (given or default), filled from the shipped data on
// first use through the system's atomic writer.
PreparedHome prepareHomeFolder(const std::optional<std::filesystem::path>& given,
                               const std::filesystem::path& executable);

}  // namespace qv

namespace qv {
// The running program's own file (from /proc/self/exe), or argv0 when that is unreadable.
std::filesystem::path executablePath(const char* argv0);
}  // namespace qv
