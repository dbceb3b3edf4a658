#include "RuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace qv {

namespace {
// A folder that only this user can enter, and not a link planted by someone else.
bool isPrivateFolder(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 07777) == 0700;
}
}  // namespace

std::string ensureRuntimeFolder(const std::string& base) {
    if (const char* set = std::getenv("XDG_RUNTIME_DIR"); set && *set) return set;
    std::string root = base;
    if (root.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        root = tmp && *tmp ? tmp : "/tmp";
    }
    std::string path = root + "/quorvanta-runtime-" + std::to_string(::getuid());
    // mkdir never follows a link at the last component; the mode is set again
    // because the umask may have taken bits away.
    if (::mkdir(path.c_str(), 0700) == 0) ::chmod(path.c_str(), 0700);
    if (!isPrivateFolder(path)) {
        std::vector<char> name(path.begin(), path.end());
        for (char c : std::string("-XXXXXX")) name.push_back(c);
        name.push_back('\0');
        if (!::mkdtemp(name.data())) return {};
        path = name.data();
    }
    ::setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
    return path;
}

}  // namespace qv
