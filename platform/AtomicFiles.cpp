#include "AtomicFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <system_error>

#include "FileLock.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

std::string systemReason(int err) { return std::system_category().message(err); }

// Temporaries carry their writer's process id ("<pid>-<16 hex>"), so that a
// later writer can tell those of a process that is gone.
std::string randomHex() {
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

std::string systemSuffix() { return std::to_string(::getpid()) + "-" + randomHex(); }

// ---- Temporaries alive now, for the interrupt handler ----------------------
// Ctrl+C while a file is written removes its temporary before the program
// ends. The handler may only read what it finds here: plain slots, published
// by an atomic folder descriptor.
struct LiveTemp {
    std::atomic<bool> claimed{false};
    std::atomic<int> dirfd{-1};
    char name[256] = {};
};
constexpr int LiveSlots = 32;
LiveTemp liveTemps[LiveSlots];
struct sigaction previousInterrupt {};

extern "C" void removeTemporariesOnInterrupt(int sig, siginfo_t* info, void* context) {
    // Whatever caught the interrupt before goes on doing so: a handler of its
    // own (a table's Stop) ends the write itself, an ignored one is ignored.
    if (previousInterrupt.sa_flags & SA_SIGINFO) {
        if (previousInterrupt.sa_sigaction) previousInterrupt.sa_sigaction(sig, info, context);
        return;
    }
    if (previousInterrupt.sa_handler == SIG_IGN) return;
    if (previousInterrupt.sa_handler != SIG_DFL) {
        previousInterrupt.sa_handler(sig);
        return;
    }
    for (LiveTemp& t : liveTemps) {
        const int fd = t.dirfd.load(std::memory_order_acquire);
        if (fd >= 0) ::unlinkat(fd, t.name, 0);
    }
    ::_exit(128 + SIGINT);
}

void catchInterrupts() {
    struct sigaction current {};
    if (::sigaction(SIGINT, nullptr, &current) != 0) return;
    if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == removeTemporariesOnInterrupt) return;
    previousInterrupt = current;
    struct sigaction mine {};
    mine.sa_sigaction = removeTemporariesOnInterrupt;
    mine.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&mine.sa_mask);
    ::sigaction(SIGINT, &mine, nullptr);
}

int publishTemp(int dirfd, const std::string& name) {
    if (name.size() >= sizeof(LiveTemp::name)) return -1;
    catchInterrupts();
    for (int i = 0; i < LiveSlots; ++i) {
        if (liveTemps[i].claimed.exchange(true)) continue;
        std::memcpy(liveTemps[i].name, name.c_str(), name.size() + 1);
        liveTemps[i].dirfd.store(dirfd, std::memory_order_release);
        return i;
    }
    return -1;  // more writes at once than slots: this one is not removed on Ctrl+C
}

void withdrawTemp(int slot) {
    if (slot < 0) return;
    liveTemps[slot].dirfd.store(-1, std::memory_order_release);
    liveTemps[slot].claimed.store(false);
}

// ---- Temporaries left by writers that are gone -----------------------------
bool isHex16(std::string_view s) {
    return s.size() == 16 && s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The writer's process id of a temporary name of this program's pattern
// ("." NAME "." PID "-" HEX16 ".tmp"), 0 for the older names without one
// ("." NAME "." HEX16 ".tmp"), -1 for any other name.
long tempWriterPid(std::string_view name) {
    if (name.size() < 2 || name[0] != '.' || name.size() < 4 || name.substr(name.size() - 4) != ".tmp") return -1;
    std::string_view stem = name.substr(0, name.size() - 4);
    const size_t dot = stem.rfind('.');
    if (dot == 0 || dot == std::string_view::npos) return -1;
    std::string_view token = stem.substr(dot + 1);
    if (isHex16(token)) return 0;
    const size_t dash = token.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash > 10 || !isHex16(token.substr(dash + 1))) return -1;
    long pid = 0;
    for (char c : token.substr(0, dash)) {
        if (c < '0' || c > '9') return -1;
        pid = pid * 10 + (c - '0');
    }
    return pid > 0 ? pid : -1;
}

void removeStaleTemporaries(int dirfd) {
    int listfd = ::openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listfd < 0) return;
    DIR* dir = ::fdopendir(listfd);
    if (!dir) {
        ::close(listfd);
        return;
    }
    const long self = static_cast<long>(::getpid());
    while (const dirent* e = ::readdir(dir)) {
        const long pid = tempWriterPid(e->d_name);
        if (pid < 0 || pid == self) continue;
        // A writer holds the lock of its temporary for as long as it writes:
        // one whose lock can be taken has no writer any more, however young
        // or old it is (a process id may be reused, a clock may jump).
        constexpr int How = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        int fd = ::openat(dirfd, e->d_name, O_RDONLY | How);
        if (fd < 0 && errno == EACCES) fd = ::openat(dirfd, e->d_name, O_WRONLY | How);  // a file of mode 0200
        if (fd < 0) continue;
        struct stat st {}, now {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dirfd, e->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev &&
            now.st_ino == st.st_ino)
            ::unlinkat(dirfd, e->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// The file a write replaces: the final target of a link (so that the link
// stays and what it points to is renewed), else the path itself.
bool finalTarget(const fs::path& path, fs::path& out, std::string& reason) { return resolveLinks(path, out, reason); }

// Refuses a target that is there and is no regular file: a folder, a device,
// a pipe, a socket is never replaced by a file.
bool regularOrAbsent(int dirfd, const std::string& name, std::string& reason) {
    struct stat st {};
    if (::fstatat(dirfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return true;
    if (S_ISREG(st.st_mode)) return true;
    reason = S_ISDIR(st.st_mode) ? systemReason(EISDIR) : "not a regular file";
    return false;
}

// A file the user could not write in place is not replaced either: the
// rename would bypass its permissions, which cp and the shell's ">" respect.
bool writableOrAbsent(int dirfd, const std::string& name, std::string& reason) {
    struct stat st {};
    if (::fstatat(dirfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return true;
    if (::faccessat(dirfd, name.c_str(), W_OK, AT_EACCESS) == 0) return true;
    if (errno != EACCES && errno != EROFS && errno != EPERM) return true;  // the write itself will tell
    reason = systemReason(errno);
    return false;
}

// The temporary of one target: created by us, beside the target, in a folder
// held open so that the rename and the sync act on the folder we started in.
class Staged final : public StagedFile {
public:
    static std::unique_ptr<Staged> create(const fs::path& requested, const std::function<std::string()>& suffix,
                                          std::string& reason) {
        fs::path target;
        if (!finalTarget(requested, target, reason)) return nullptr;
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
        if (!regularOrAbsent(dirfd, s->name_, reason) || !writableOrAbsent(dirfd, s->name_, reason)) return nullptr;
        removeStaleTemporaries(dirfd);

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
            // Locked at once, and still ours once locked: a clean-up that took
            // it in the moment between has removed it, and another name is tried.
            struct stat mine {}, named {};
            while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
            }
            if (::fstat(fd, &mine) != 0 || ::fstatat(dirfd, s->tempName_.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
                mine.st_ino != named.st_ino || mine.st_dev != named.st_dev) {
                ::close(fd);
                continue;
            }
            // The lock lives on a descriptor of its own: a library that writes
            // the temporary by its path has the other one closed.
            s->lockFd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
            s->fd_ = fd;
            s->slot_ = publishTemp(dirfd, s->tempName_);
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
        if (lockFd_ >= 0) ::close(lockFd_);
        withdrawTemp(slot_);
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
        withdrawTemp(slot_);
        slot_ = -1;
    }

    bool replaceTarget(std::string& reason) {
        if (!syncTemp(reason)) return false;
        if (::renameat(dirfd_, tempName_.c_str(), dirfd_, name_.c_str()) != 0) {
            reason = systemReason(errno);
            return false;
        }
        tempName_.clear();
        withdrawTemp(slot_);
        slot_ = -1;
        syncFolder();
        return true;
    }

    PlaceResult placeTarget(std::string& reason) {
        if (!syncTemp(reason)) return PlaceResult::Failed;
        if (::renameat2(dirfd_, tempName_.c_str(), dirfd_, name_.c_str(), RENAME_NOREPLACE) == 0) {
            tempName_.clear();
            withdrawTemp(slot_);
            slot_ = -1;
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
        withdrawTemp(slot_);
        slot_ = -1;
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
    int lockFd_ = -1;  // holds the temporary's lock until the write has ended
    int slot_ = -1;  // in liveTemps while the temporary stands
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

    std::unique_ptr<HeldLock> lockForChange(const fs::path& file, std::chrono::milliseconds timeout,
                                            std::string& reason) override {
        struct Held final : HeldLock {
            std::unique_ptr<FileLock> lock;
        };
        auto held = std::make_unique<Held>();
        held->lock = FileLock::acquire(file, timeout, reason);
        if (!held->lock) return nullptr;
        return held;
    }

    bool canReplace(const fs::path& target, std::string& reason) override {
        fs::path final;
        if (!finalTarget(target, final, reason)) return false;
        struct stat st {};
        if (::stat(final.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            reason = S_ISDIR(st.st_mode) ? systemReason(EISDIR) : "not a regular file";
            return false;
        }
        if (::stat(final.c_str(), &st) == 0 && !writableOrAbsent(AT_FDCWD, final.string(), reason)) return false;
        const fs::path folder = final.parent_path().empty() ? fs::path(".") : final.parent_path();
        if (::stat(folder.c_str(), &st) != 0) {
            reason = systemReason(errno);
            return false;
        }
        if (!S_ISDIR(st.st_mode)) {
            reason = systemReason(ENOTDIR);
            return false;
        }
        // The effective ids decide, as they will for the write itself.
        if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
            reason = systemReason(errno);
            return false;
        }
        return true;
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
    static PosixAtomicWriter writer(systemSuffix);
    return writer;
}

std::unique_ptr<AtomicWriter> makeAtomicWriter(std::function<std::string()> suffix) {
    return std::make_unique<PosixAtomicWriter>(std::move(suffix));
}

}  // namespace qv
