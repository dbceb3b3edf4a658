#include "DataFolders.h"

#include <cstdlib>
#include <system_error>

#include "AtomicFiles.h"
#include "base/ProgramPaths.h"

namespace qv {

namespace fs = std::filesystem;

namespace {
bool isWithin(const fs::path& p, const fs::path& folder) {
    auto rel = p.lexically_normal().lexically_relative(folder.lexically_normal());
    return !rel.empty() && *rel.begin() != "..";
}
}  // namespace

fs::path shippedDataFolder(const fs::path& executable) {
    std::error_code ec;
    const fs::path bin = executable.parent_path();
    // Installed: the data lies where the install put it relative to the program,
    // wherever the prefix is now.
    // Data that is there but that this user may not look at is still the one
    // meant: set-up says it cannot read it, rather than taking other data.
    const fs::path relative = (bin / QUORVANTA_DATA_FROM_BIN).lexically_normal();
    if (fs::is_directory(relative / "Data", ec) || cannotLookAt(ec)) return relative;
    // Run from its build tree: the sources' data, even when an older copy is installed.
    if (isWithin(bin, QUORVANTA_BUILD_TREE)) return QUORVANTA_SOURCE_DATA;
    if (fs::is_directory(fs::path(QUORVANTA_INSTALLED_DATA) / "Data", ec) || cannotLookAt(ec))
        return QUORVANTA_INSTALLED_DATA;
    return QUORVANTA_SOURCE_DATA;
}

fs::path defaultHomeFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "Quorvanta2";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "Quorvanta2";
    return fs::current_path() / "Quorvanta2";
}

PreparedHome prepareHomeFolder(const std::optional<fs::path>& given, const fs::path& executable) {
    PreparedHome prepared;
    std::error_code ec;
    prepared.folder = given ? fs::absolute(*given, ec) : defaultHomeFolder();
    if (ec) prepared.folder = *given;
    prepared.problems = fillHomeFolder(prepared.folder, shippedDataFolder(executable), systemAtomicWriter());
    return prepared;
}

}  // namespace qv

namespace qv {
std::filesystem::path executablePath(const char* argv0) {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return p;
    return std::filesystem::absolute(argv0 ? argv0 : ".", ec);
}
}  // namespace qv
