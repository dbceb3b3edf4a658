#pragma once
// The program names its files with relative paths such as "Data\Equations\eqstrs.qv2"
// or "DATA\russian.lng". They are resolved against the home folder, with "\" and "/"
// both separating and every component matched without regard to letter case.

#include <filesystem>
#include <string>
#include <system_error>
#include <string_view>
#include <vector>

#include "base/AtomicWrite.h"

namespace qv {

std::filesystem::path resolveProgramPath(const std::filesystem::path& home, std::string_view path);

// Whether a failed look at a path means it is there but cannot be looked at
// (no permission, a loop of links), not that it is missing.
bool cannotLookAt(const std::error_code& ec);

// A file or folder of the home folder that could not be put in place.
struct SetupProblem {
    std::filesystem::path path;
    std::string reason;
    bool reading = false;  // path is a shipped item that could not be read (else one that could not be written)
};

// Copies the shipped Data and Help folders into the home folder. Whatever is
// already there in any letter case is kept (the user's files, links, even
// dangling ones, and what a program starting at the same time put there), so
// the user's own files survive an update. Each copy goes through the writer;
// an item that cannot be put in place, and a shipped folder that cannot be
// read, is listed and the rest is done all the same.
std::vector<SetupProblem> fillHomeFolder(const std::filesystem::path& home, const std::filesystem::path& shippedData,
                                         AtomicWriter& writer);

}  // namespace qv
