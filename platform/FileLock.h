#pragma once
// An advisory lock that serialises the read-change-write of one file between
// processes: flock(LOCK_EX) on "<file>.lock" beside the file (beside a link's
// final target when the file is a link). The lock is never taken on the file
// itself, which each write replaces by a rename.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace qv {

// The file a path finally names: the last target of a chain of links (which
// need not exist), else the path itself; false with the reason for a loop.
bool resolveLinks(const std::filesystem::path& path, std::filesystem::path& out, std::string& reason);

class FileLock {
public:
    // Waits up to timeout for the lock; nullptr with reason (words a person
    // reads) when it is not had.
    static std::unique_ptr<FileLock> acquire(const std::filesystem::path& file, std::chrono::milliseconds timeout,
                                             std::string& reason);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // The lock file of a file: beside its final target.
    static std::filesystem::path lockPathFor(const std::filesystem::path& file);

private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace qv
