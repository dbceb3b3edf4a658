/*
 * Finds the final target of a path and holds an flock on a lock file beside it. acquire() derives
 * the lock path, opens or creates that file and retries the lock until the deadline; the FileLock
 * it returns owns the descriptor, and destroying it ends the lock. Processes exclude each other
 * only if they all go through the same lock path.
 */
#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

namespace qv {

namespace fs = std::filesystem;

namespace {
std::string systemReason(int err) { return std::system_category().message(err); }
}  // namespace

bool resolveLinks(const fs::path& path, fs::path& out, std::string& reason) {
    out = path;
    // Forty links are followed at most, so a loop ends with the ELOOP reason.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        // A path that cannot be examined ends the search with success, so a link to a file not yet
        // made gives that file's path.
        if (::lstat(out.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::error_code ec;
        fs::path next = fs::read_symlink(out, ec);
        if (ec) {
            reason = ec.message();
            return false;
        }
        // A relative target counts from the link's own folder: "/a/b" pointing to "c" becomes
        // "/a/c".
        out = next.is_absolute() ? next : out.parent_path() / next;
    }
    reason = systemReason(ELOOP);
    return false;
}

fs::path FileLock::lockPathFor(const fs::path& file) {
    // Each writer of a linked file replaces the link's target: they meet there.
    fs::path target;
    std::string reason;
    if (!resolveLinks(file, target, reason)) target = file;
    target += ".lock";
    return target;
}

std::unique_ptr<FileLock> FileLock::acquire(const fs::path& file, std::chrono::milliseconds timeout,
                                            std::string& reason) {
    const fs::path lockPath = lockPathFor(file);
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    // A lock file that stands already locks just as well opened for reading;
    // where there is none, the reason is why it could not be made.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        const int why = errno;
        fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (fd < 0 && errno == ENOENT) errno = why;
    }
    if (fd < 0) {
        reason = systemReason(errno);
        return nullptr;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return std::unique_ptr<FileLock>(new FileLock(fd));
        // Kept at once, since close() may change errno.
        const int err = errno;
        if (err != EWOULDBLOCK && err != EINTR) {
            ::close(fd);
            reason = systemReason(err);
            return nullptr;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            reason = "another process is changing it";
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Closing the descriptor releases the lock. The lock file stays: if it were removed, one process
// could hold the old file while another locks a new one of the same name.
FileLock::~FileLock() { ::close(fd_); }

}  // namespace qv
