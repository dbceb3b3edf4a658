#include "AtomicFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

namespace qv {

namespace fs = std::filesystem;

namespace {

class Staged : public StagedFile {
public:
    explicit Staged(fs::path target, fs::path temp) : target_(std::move(target)), temp_(std::move(temp)) {}
    ~Staged() override {
        if (!done_) {
            std::error_code ec;
            fs::remove(temp_, ec);
        }
    }
    const fs::path& tempPath() const override { return temp_; }
    bool commit(std::string& reason) override {
        int fd = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        bool ok = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (ok && ::rename(temp_.c_str(), target_.c_str()) == 0) {
            done_ = true;
            return true;
        }
        reason = std::strerror(errno);
        return false;
    }

private:
    fs::path target_, temp_;
    bool done_ = false;
};

class Writer : public AtomicWriter {
public:
    bool writeFile(const fs::path& target, std::string_view data, std::string& reason) override {
        auto s = stage(target, reason);
        if (!s) return false;
        int fd = ::open(s->tempPath().c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) return (reason = std::strerror(errno)), false;
        size_t off = 0;
        while (off < data.size()) {
            ssize_t n = ::write(fd, data.data() + off, data.size() - off);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                reason = std::strerror(errno);
                ::close(fd);
                return false;
            }
            off += static_cast<size_t>(n);
        }
        ::close(fd);
        return s->commit(reason);
    }
    std::unique_ptr<StagedFile> stage(const fs::path& target, std::string& reason) override {
        std::random_device rd;
        for (int i = 0; i < 100; ++i) {
            fs::path temp = target;
            temp += ".tmp-" + std::to_string(rd());
            int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd >= 0) {
                ::close(fd);
                return std::make_unique<Staged>(target, temp);
            }
            if (errno != EEXIST) break;
        }
        reason = std::strerror(errno);
        return nullptr;
    }
};

}  // namespace

AtomicWriter& systemAtomicWriter() {
    static Writer w;
    return w;
}

}  // namespace qv
