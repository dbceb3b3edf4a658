/*
 * Finds the program's files whatever the case of their names, and fills the home folder from the
 * shipped data. fillHomeFolder walks the shipped Data and Help folders, asks resolveProgramPath
 * where each entry belongs, makes the folders and has the writer place files that are not there
 * yet. Problems are collected and the walk goes on where it can; only a home folder that cannot be
 * made ends the work at once.
 */
#include "base/ProgramPaths.h"

#include "base/AsciiCase.h"
#include "base/FileRead.h"

#include <algorithm>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace qv {

namespace fs = std::filesystem;

namespace {
// Empty parts vanish, so doubled slashes do no harm. A leading slash is lost too, which is why the
// caller looks for it first.
std::vector<std::string> components(std::string_view path) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!cur.empty()) parts.push_back(std::move(cur));
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) parts.push_back(std::move(cur));
    return parts;
}
}  // namespace

// A missing path, or one that runs through a file, is an answer and not an error; what is left is,
// for example, a folder without permission.
bool cannotLookAt(const std::error_code& ec) {
    return ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory;
}

// Goes down one part at a time, since the case may differ at each level. In a home that holds
// data/English.lng, Data\english.lng gives that file.
fs::path resolveProgramPath(const fs::path& home, std::string_view path) {
    bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\');
    fs::path result = absolute ? fs::path("/") : home;
    for (const std::string& part : components(path)) {
        if (part == "." || part == "..") {
            result /= part;
            continue;
        }
        std::error_code ec;
        fs::path exact = result / part;
        if (fs::exists(exact, ec)) {
            result = exact;
            continue;
        }
        fs::path found;
        for (fs::directory_iterator it(result, ec), end; !ec && it != end; it.increment(ec)) {
            if (equalIgnoringAsciiCase(it->path().filename().string(), part)) {
                found = it->path();
                break;
            }
        }
        // A part not found is added as written, so the result can name a file still to be made.
        // Listing a missing folder just sets ec and ends the loop.
        result = found.empty() ? exact : found;
    }
    return result;
}

namespace {
// A folder is there when it is one or a link to one; it may have appeared
// meanwhile through another start.
bool ensureFolder(const fs::path& p, std::string& reason) {
    std::error_code ec;
    fs::create_directories(p, ec);
    std::error_code isDirError;
    // What stands there now decides; the error of create_directories serves as the reason alone.
    if (fs::is_directory(p, isDirError)) return true;
    reason = ec ? ec.message() : std::string("not a folder");
    return false;
}

// Only a regular file is copied: a pipe among the shipped files never blocks the start.
std::optional<std::string> readWhole(const fs::path& p) {
    FileRead read = readFileBounded(p, SIZE_MAX);
    if (read.status != ReadStatus::Ok) return std::nullopt;
    return std::move(read.data);
}

// The link itself is looked at, so a dangling one counts as something there.
bool standsThere(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}
}  // namespace

std::vector<SetupProblem> fillHomeFolder(const fs::path& home, const fs::path& shippedData, AtomicWriter& writer) {
    std::vector<SetupProblem> problems;
    std::string reason;
    if (!ensureFolder(home, reason)) {
        problems.push_back({home, reason});
        return problems;
    }
    for (const char* sub : {"Data", "Help"}) {
        fs::path from = shippedData / sub;
        std::error_code ec;
        if (!fs::is_directory(from, ec)) {
            // Not shipped is no problem; shipped where this user cannot look is.
            if (cannotLookAt(ec)) problems.push_back({from, ec.message(), true});
            continue;
        }
        fs::path top = resolveProgramPath(home, sub);
        if (!ensureFolder(top, reason)) {
            problems.push_back({top, reason});
            continue;
        }
        fs::recursive_directory_iterator it(from, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            // Keeps Data or Help in front, so that the path is resolved from home and an existing
            // folder named data is used.
            std::string relative = (fs::path(sub) / it->path().lexically_relative(from)).generic_string();
            fs::path target = resolveProgramPath(home, relative);
            std::error_code typeError;
            if (it->is_directory(typeError)) {
                if (!ensureFolder(target, reason)) {
                    problems.push_back({target, reason});
                    // Without this the entries below the missing folder would be tried too.
                    it.disable_recursion_pending();
                }
                continue;
            }
            // Spares reading a file that would be kept anyway; placeNewFile still decides if one
            // appears meanwhile.
            if (standsThere(target)) continue;
            auto data = readWhole(it->path());
            if (!data) {
                problems.push_back({target, "cannot read " + it->path().string()});
                continue;
            }
            if (writer.placeNewFile(target, *data, reason) == PlaceResult::Failed)
                problems.push_back({target, reason});
        }
        // An error of the walk ends it for this folder; what was placed by then stays.
        if (ec) problems.push_back({from, ec.message(), true});
    }
    // The equations folder is made even when nothing is shipped in it; a folder
    // that could not be made is said once.
    fs::path equations = resolveProgramPath(home, "Data/Equations");
    const bool said = std::any_of(problems.begin(), problems.end(), [&](const SetupProblem& p) { return p.path == equations; });
    if (!ensureFolder(equations, reason) && !said) problems.push_back({equations, reason});
    return problems;
}

}  // namespace qv
