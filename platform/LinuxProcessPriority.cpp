/*
 * Sets one nice value on the threads of the process, or leaves them as they were. apply() looks
 * the value up by level, lists the threads through /proc, and notes each old value as it goes so
 * that a refusal can be undone.
 */
#include "LinuxProcessPriority.h"

#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace qv {

namespace {

std::vector<pid_t> threadIds() {
    std::vector<pid_t> ids;
    std::error_code ec;
    // An error while listing ends the loop and keeps the ids found so far.
    for (std::filesystem::directory_iterator it("/proc/self/task", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        char* stop = nullptr;
        const long id = std::strtol(name.c_str(), &stop, 10);
        if (stop && *stop == '\0' && id > 0) ids.push_back(static_cast<pid_t>(id));
    }
    // Without /proc the calling thread is all that can be reached.
    if (ids.empty()) ids.push_back(static_cast<pid_t>(gettid()));
    return ids;
}

}  // namespace

bool LinuxProcessPriority::apply(int level, std::string& reason) {
    if (level < 0 || level >= static_cast<int>(NiceOfLevel.size())) {
        reason = "no priority level " + std::to_string(level);
        return false;
    }
    const int nice = NiceOfLevel[static_cast<size_t>(level)];
    std::vector<std::pair<pid_t, int>> changed;
    for (pid_t tid : threadIds()) {
        // -1 is also a valid nice value, so only errno, cleared beforehand, tells an error from
        // it.
        errno = 0;
        const int before = getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
        if (before == -1 && errno != 0) continue;  // the thread has ended meanwhile
        if (before == nice) continue;
        if (setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice) == 0) {
            // Only threads really changed are noted: if one went from 0 to 10 and the next is
            // refused, the first returns to 0.
            changed.emplace_back(tid, before);
            continue;
        }
        if (errno == ESRCH) continue;
        reason = std::strerror(errno);
        // One level for the whole process: the threads already changed go back.
        for (auto [t, old] : changed) setpriority(PRIO_PROCESS, static_cast<id_t>(t), old);
        return false;
    }
    return true;
}

}  // namespace qv
