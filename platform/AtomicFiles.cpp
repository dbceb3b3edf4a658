// STAND-IN for the full atomic writer (see AtomicFiles.h): enough for the
// settings file, written whole at every save.

#include "AtomicFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace qv {

namespace {

namespace fs = std::filesystem;

std::string systemReason(const fs::path& p) { return p.string() + ": " + std::strerror(errno); }

class StagedSystemFile : public StagedFile {
public:
    StagedSystemFile(fs::path target, fs::path temp) : target_(std::move(target)), temp_(std::move(temp)) {}
    ~StagedSystemFile() override {
        if (!done_) ::unlink(temp_.c_str());
    }
    const fs::path& tempPath() const override { return temp_; }
    bool commit(std::string& reason) override {
        int fd = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0 || ::rename(temp_.c_str(), target_.c_str()) != 0) {
            reason = systemReason(target_);
            if (fd >= 0) ::close(fd);
            return false;
        }
        ::close(fd);
        done_ = true;
        return true;
    }

private:
    fs::path target_, temp_;
    bool done_ = false;
};

// Opens a new temporary beside target; -1 with the reason.
int openTemporary(const fs::path& target, fs::path& temp, std::string& reason) {
    std::random_device rd;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = target;
        temp += ".tmp" + std::to_string(rd());
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    reason = systemReason(target);
    return -1;
}

class SystemAtomicWriter : public AtomicWriter {
public:
    bool writeFile(const fs::path& target, std::string_view data, std::string& reason) override {
        fs::path temp;
        int fd = openTemporary(target, temp, reason);
        if (fd < 0) return false;
        const char* p = data.data();
        size_t left = data.size();
        while (left > 0) {
            ssize_t n = ::write(fd, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                reason = systemReason(target);
                ::close(fd);
                ::unlink(temp.c_str());
                return false;
            }
            p += n;
            left -= static_cast<size_t>(n);
        }
        if (::fsync(fd) != 0 || ::close(fd) != 0) {
            reason = systemReason(target);
            ::unlink(temp.c_str());
            return false;
        }
        if (::rename(temp.c_str(), target.c_str()) != 0) {
            reason = systemReason(target);
            ::unlink(temp.c_str());
            return false;
        }
        return true;
    }
    std::unique_ptr<StagedFile> stage(const fs::path& target, std::string& reason) override {
        fs::path temp;
        int fd = openTemporary(target, temp, reason);
        if (fd < 0) return nullptr;
        ::close(fd);
        return std::make_unique<StagedSystemFile>(target, temp);
    }
};

}  // namespace

AtomicWriter& systemAtomicWriter() {
    static SystemAtomicWriter writer;
    return writer;
}

}  // namespace qv
