#include "base/ProgramPaths.h"

#include <string>
#include <system_error>
#include <vector>

namespace qv {

namespace fs = std::filesystem;

namespace {
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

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
            if (sameIgnoringCase(it->path().filename().string(), part)) {
                found = it->path();
                break;
            }
        }
        result = found.empty() ? exact : found;
    }
    return result;
}

void fillHomeFolder(const fs::path& home, const fs::path& shippedData) {
    fs::create_directories(home);
    for (const char* sub : {"Data", "Help"}) {
        fs::path from = shippedData / sub;
        std::error_code ec;
        if (!fs::is_directory(from, ec)) continue;
        for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
            fs::path target = home / sub / fs::relative(it->path(), from);
            if (it->is_directory()) {
                fs::create_directories(target);
            } else if (!fs::exists(target)) {
                // Copied beside the target and renamed, so that an interrupted first
                // start never leaves half a file that a later start would keep.
                fs::create_directories(target.parent_path());
                fs::path partial = target;
                partial += ".partial";
                fs::copy_file(it->path(), partial, fs::copy_options::overwrite_existing);
                fs::rename(partial, target);
            }
        }
    }
    fs::create_directories(home / "Data" / "Equations");
}

}  // namespace qv
