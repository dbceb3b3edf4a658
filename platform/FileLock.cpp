#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

namespace qv {

namespace fs = std::filesystem;

namespace {

// The file a chain of links ends at; the path itself when that cannot be told.
fs::path finalTarget(const fs::path& file) {
    std::error_code ec;
    fs::path p = file;
    for (int hops = 0; hops < 40 && fs::is_symlink(p, ec); ++hops) {
        fs::path to = fs::read_symlink(p, ec);
        if (ec) break;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p;
}

}  // namespace

std::unique_ptr<FileLock> FileLock::acquire(const fs::path& file, std::chrono::milliseconds timeout,
                                            std::string& reason) {
    const fs::path lockPath = finalTarget(file).string() + ".lock";
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        reason = lockPath.string() + ": " + std::system_category().message(errno);
        return nullptr;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return std::unique_ptr<FileLock>(new FileLock(fd));
        const int err = errno;
        if (err != EWOULDBLOCK && err != EINTR) {
            ::close(fd);
            reason = lockPath.string() + ": " + std::system_category().message(err);
            return nullptr;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            reason = lockPath.string() + ": " + std::system_category().message(EWOULDBLOCK) +
                     " (another program holds the lock)";
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

FileLock::~FileLock() { ::close(fd_); }  // closing the last descriptor releases the lock

}  // namespace qv
