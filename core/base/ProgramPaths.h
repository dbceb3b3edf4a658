#pragma once
// The program names its files with relative paths such as "Data\Equations\eqstrs.qv2"
// or "DATA\russian.lng". They are resolved against the home folder, with "\" and "/"
// both separating and every component matched without regard to letter case.

#include <filesystem>
#include <string_view>

namespace qv {

std::filesystem::path resolveProgramPath(const std::filesystem::path& home, std::string_view path);

// Copies the shipped Data and Help folders into the home folder; files that are
// already there are kept, so the user's own files survive an update.
void fillHomeFolder(const std::filesystem::path& home, const std::filesystem::path& shippedData);

}  // namespace qv
