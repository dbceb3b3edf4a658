#pragma once
// An advisory lock that serialises read-modify-write of one file between
// processes: flock on "<file>.lock" beside the file's final target (a link is
// followed, so every name of the file meets one lock). The lock file is never
// the file that a rename replaces, and it is left in place.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace qv {

class FileLock {
public:
    // The lock, or nullptr with the reason when it could not be taken within
    // the timeout (another writer holds it) or the lock file cannot be opened.
    static std::unique_ptr<FileLock> acquire(const std::filesystem::path& file, std::chrono::milliseconds timeout,
                                             std::string& reason);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace qv
