#include "AtomicFiles.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

namespace qv {

namespace fs = std::filesystem;

namespace {

std::string systemReason(int err) { return std::system_category().message(err); }

std::string randomSuffix() {
    unsigned char bytes[8];
    if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        std::random_device rd;
        for (auto& b : bytes) b = static_cast<unsigned char>(rd());
    }
    static const char hex[] = "0123456789abcdef";
    std::string s;
    for (unsigned char b : bytes) {
        s += hex[b >> 4];
        s += hex[b & 15];
    }
    return s;
}

// The temporary of one target: created by us, beside the target, in a folder
// held open so that the rename and the sync act on the folder we started in.
class Staged final : public StagedFile {
public:
    static std::unique_ptr<Staged> create(const fs::path& target, const std::function<std::string()>& suffix,
                                          std::string& reason) {
        fs::path name = target.filename();
        if (name.empty() || name == "." || name == "..") {
            reason = systemReason(EISDIR);
            return nullptr;
        }
        fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
        int dirfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A folder one may write to but not list still takes the file; it is
        // then not synced.
        if (dirfd < 0 && errno == EACCES) dirfd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (dirfd < 0) {
            reason = systemReason(errno);
            return nullptr;
        }
        std::unique_ptr<Staged> s(new Staged(dirfd, name.string()));

        // A file that is replaced keeps its permissions; a new one gets 0644
        // (less what the umask takes away). A link at the target is not read.
        struct stat st {};
        bool keepMode = ::fstatat(dirfd, s->name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
        mode_t mode = keepMode ? (st.st_mode & 07777) : 0644;

        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string tail = "." + suffix() + ".tmp";
            std::string base = s->name_;
            // The temporary's name must stay within the 255 bytes of a name.
            if (base.size() + tail.size() + 1 > 255) base.resize(tail.size() + 1 < 255 ? 255 - tail.size() - 1 : 0);
            s->tempName_ = "." + base + tail;
            int fd = ::openat(dirfd, s->tempName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              keepMode ? mode : 0644);
            if (fd < 0 && errno == EEXIST) continue;  // someone's file or link: never touched, another name
            if (fd < 0) {
                reason = systemReason(errno);
                s->tempName_.clear();
                return nullptr;
            }
            s->fd_ = fd;
            s->tempPath_ = folder / s->tempName_;
            if (keepMode) (void)::fchmod(fd, mode);
            struct stat own {};
            if (::fstat(fd, &own) != 0) {
                reason = systemReason(errno);
                return nullptr;  // the destructor removes the temporary
            }
            s->dev_ = own.st_dev;
            s->ino_ = own.st_ino;
            return s;
        }
        reason = "no free name for a temporary file";
        s->tempName_.clear();
        return nullptr;
    }

    ~Staged() override {
        if (fd_ >= 0) ::close(fd_);
        if (!tempName_.empty()) ::unlinkat(dirfd_, tempName_.c_str(), 0);
        ::close(dirfd_);
    }

    const fs::path& tempPath() const override { return tempPath_; }

    void closeFile() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    bool writeAll(std::string_view data, std::string& reason) {
        while (!data.empty()) {
            ssize_t n = ::write(fd_, data.data(), data.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                reason = systemReason(n < 0 ? errno : ENOSPC);
                return false;
            }
            data.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    }

    bool commit(std::string& reason) override {
        if (tempName_.empty()) {
            reason = "the temporary file is gone";
            return false;
        }
        if (replaceTarget(reason)) return true;
        discard();
        return false;
    }

    PlaceResult commitNew(std::string& reason) {
        PlaceResult r = placeTarget(reason);
        if (r != PlaceResult::Placed || !tempName_.empty()) discard();
        return r;
    }

private:
    Staged(int dirfd, std::string name) : dirfd_(dirfd), name_(std::move(name)) {}

    void discard() {
        closeFile();
        if (!tempName_.empty()) ::unlinkat(dirfd_, tempName_.c_str(), 0);
        tempName_.clear();
    }

    bool replaceTarget(std::string& reason) {
        if (!syncTemp(reason)) return false;
        if (::renameat(dirfd_, tempName_.c_str(), dirfd_, name_.c_str()) != 0) {
            reason = systemReason(errno);
            return false;
        }
        tempName_.clear();
        syncFolder();
        return true;
    }

    PlaceResult placeTarget(std::string& reason) {
        if (!syncTemp(reason)) return PlaceResult::Failed;
        if (::renameat2(dirfd_, tempName_.c_str(), dirfd_, name_.c_str(), RENAME_NOREPLACE) == 0) {
            tempName_.clear();
            syncFolder();
            return PlaceResult::Placed;
        }
        if (errno == EEXIST) return PlaceResult::Kept;
        if (errno != EINVAL && errno != ENOSYS) {
            reason = systemReason(errno);
            return PlaceResult::Failed;
        }
        // A file system without an exclusive rename: a hard link is made only
        // where no name stands either.
        if (::linkat(dirfd_, tempName_.c_str(), dirfd_, name_.c_str(), 0) == 0) {
            syncFolder();
            return PlaceResult::Placed;  // the destructor removes the temporary's name
        }
        if (errno == EEXIST) return PlaceResult::Kept;
        if (errno != EPERM && errno != EOPNOTSUPP) {
            reason = systemReason(errno);
            return PlaceResult::Failed;
        }
        // Neither: look, then rename; the window between the two is all that is left.
        struct stat st {};
        if (::fstatat(dirfd_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return PlaceResult::Kept;
        if (::renameat(dirfd_, tempName_.c_str(), dirfd_, name_.c_str()) != 0) {
            reason = systemReason(errno);
            return PlaceResult::Failed;
        }
        tempName_.clear();
        syncFolder();
        return PlaceResult::Placed;
    }

    // Flushes the temporary to the disk, so that the rename never publishes a
    // file whose contents are still only in memory. A library that wrote the
    // temporary by its path may have closed it: it is opened again, without
    // following a link, and must still be the file we created.
    bool syncTemp(std::string& reason) {
        if (fd_ < 0) {
            fd_ = ::openat(dirfd_, tempName_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (fd_ < 0) {
                reason = systemReason(errno);
                return false;
            }
            struct stat st {};
            if (::fstat(fd_, &st) != 0 || st.st_dev != dev_ || st.st_ino != ino_) {
                reason = "the temporary file was replaced by another one";
                return false;
            }
        }
        int rc = ::fsync(fd_);
        if (rc != 0) {
            reason = systemReason(errno);
            return false;
        }
        rc = ::close(fd_);
        fd_ = -1;
        if (rc != 0 && errno != EINTR) {
            reason = systemReason(errno);
            return false;
        }
        return true;
    }

    // The rename itself reaches the disk only with its folder. Some file
    // systems cannot sync a folder; the file is in place all the same.
    void syncFolder() { (void)::fsync(dirfd_); }

    int dirfd_;
    int fd_ = -1;
    std::string name_;
    std::string tempName_;
    fs::path tempPath_;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
};

class PosixAtomicWriter final : public AtomicWriter {
public:
    explicit PosixAtomicWriter(std::function<std::string()> suffix) : suffix_(std::move(suffix)) {}

    bool writeFile(const fs::path& target, std::string_view data, std::string& reason) override {
        auto s = Staged::create(target, suffix_, reason);
        return s && s->writeAll(data, reason) && s->commit(reason);
    }

    std::unique_ptr<StagedFile> stage(const fs::path& target, std::string& reason) override {
        auto s = Staged::create(target, suffix_, reason);
        // The library opens the temporary by its path; the commit opens it
        // again and checks that it is still the file created here.
        if (s) s->closeFile();
        return s;
    }

    PlaceResult placeNewFile(const fs::path& target, std::string_view data, std::string& reason) override {
        // Something already there is kept without writing a temporary at all.
        struct stat st {};
        if (::lstat(target.c_str(), &st) == 0) return PlaceResult::Kept;
        auto s = Staged::create(target, suffix_, reason);
        if (!s || !s->writeAll(data, reason)) return PlaceResult::Failed;
        return s->commitNew(reason);
    }

private:
    std::function<std::string()> suffix_;
};

}  // namespace

AtomicWriter& systemAtomicWriter() {
    static PosixAtomicWriter writer(randomSuffix);
    return writer;
}

std::unique_ptr<AtomicWriter> makeAtomicWriter(std::function<std::string()> suffix) {
    return std::make_unique<PosixAtomicWriter>(std::move(suffix));
}

}  // namespace qv
