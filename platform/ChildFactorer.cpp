#include "ChildFactorer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>
#include <sstream>

extern char** environ;

namespace qv {

namespace {

constexpr const char* ScratchPrefix = "quorvanta-factor-";
constexpr int ChildLockFd = 3, ChildLifelineFd = 4;

// A folder of the child's own to work in: the library's sieve keeps its
// relations in a file of the working folder, which a stopped child would
// leave behind wherever the program was started. The folder's ".lock" is held
// (flock) by this process and by the child while either lives; one whose lock
// can be taken belongs to no one and is removed at the next start.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / (std::string(ScratchPrefix) + "XXXXXX")).string();
        if (ec || !::mkdtemp(pattern.data())) return;
        path_ = pattern;
        // Locked under another name, then renamed: a clean-up never meets a
        // ".lock" that is not yet held.
        const std::string setup = path_ + "/.setup", lock = path_ + "/.lock";
        lockFd_ = ::open(setup.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (lockFd_ < 0 || ::flock(lockFd_, LOCK_EX) != 0 || ::rename(setup.c_str(), lock.c_str()) != 0) {
            removeFolder();
            path_.clear();
        }
    }
    ~ScratchFolder() { removeFolder(); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }
    int lockFd() const { return lockFd_; }

private:
    void removeFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
        if (lockFd_ >= 0) ::close(lockFd_);
        lockFd_ = -1;
    }
    std::string path_;
    int lockFd_ = -1;
};

// The scratch folders of children that are gone (killed with their parent
// before they could remove them): those whose lock no one holds.
void removeAbandonedScratch() {
    std::error_code ec;
    const auto temp = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    for (auto it = std::filesystem::directory_iterator(temp, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(ScratchPrefix, 0) != 0) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
        const int fd = ::open((it->path() / ".lock").c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;  // being made right now, or not one of ours
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            std::error_code removed;
            std::filesystem::remove_all(it->path(), removed);
        }
        ::close(fd);
    }
}

class ChildTask : public HardFactorTask {
public:
    ChildTask(pid_t pid, int out, int lifeline, std::unique_ptr<ScratchFolder> scratch)
        : pid_(pid), out_(out), lifeline_(lifeline), scratch_(std::move(scratch)) {}
    ~ChildTask() override {
        if (out_ >= 0) ::close(out_);
        if (lifeline_ >= 0) ::close(lifeline_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            reap(0);
        }
        scratch_.reset();  // once the child is gone
    }

    // True means ended, not succeeded. A helper printing "3", "5" and exiting with 0 may give
    // false for the chunk read, then true at the end of output, perhaps well before ms has passed.
    bool wait(int ms) override {
        if (ended_) return true;
        pollfd p{out_, POLLIN, 0};
        const int r = ::poll(&p, 1, ms);
        if (r < 0 && errno != EINTR) return end(false);
        if (r <= 0) return false;
        char chunk[4096];
        const ssize_t n = ::read(out_, chunk, sizeof chunk);
        if (n < 0) return errno == EINTR || errno == EAGAIN ? false : end(false);
        if (n > 0) {
            text_.append(chunk, static_cast<std::size_t>(n));
            return false;
        }
        // End of output: the child's status says whether the list is whole.
        int status = 0;
        const bool exited = reap(0, &status);
        return end(exited && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    std::vector<std::string> factors() override {
        std::vector<std::string> out;
        // After a crash or a non-zero exit the text may be cut short, so none of it is given out.
        if (!ok_) return out;
        std::istringstream lines(text_);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) out.push_back(line);
        return out;
    }

private:
    bool end(bool ok) {
        ended_ = true;
        ok_ = ok;
        return true;
    }
    bool reap(int flags, int* status = nullptr) {
        int s = 0;
        pid_t r;
        do r = ::waitpid(pid_, &s, flags);
        while (r < 0 && errno == EINTR);
        if (r == pid_) pid_ = -1;
        if (status) *status = s;
        return r > 0;
    }

    pid_t pid_;
    int out_;
    int lifeline_;  // the write end of the child's lifeline: never written, closed when this process goes
    std::unique_ptr<ScratchFolder> scratch_;
    std::string text_;
    bool ended_ = false, ok_ = false;
};

std::filesystem::path findHelper() {
    if (const char* given = std::getenv("QUORVANTA_FACTOR_HELPER"); given && *given) return given;
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two steps up from the program file: /usr/bin/prog leads to
        // /usr/libexec/quorvanta/quorvanta-factor.
        const auto installed = self.parent_path().parent_path() / "libexec" / "quorvanta" / "quorvanta-factor";
        if (std::filesystem::exists(installed, ec)) return installed;
    }
    return QUORVANTA_FACTOR_HELPER_BUILD;
}

}  // namespace

// The first factorer of a run clears what children killed with an earlier
// run left: the window makes its factorer at start, the command line for factor.
ChildFactorer::ChildFactorer() : ChildFactorer(findHelper()) {}

ChildFactorer::ChildFactorer(std::filesystem::path helper) : helper_(std::move(helper)) {
    static std::once_flag cleaned;
    std::call_once(cleaned, removeAbandonedScratch);
}

namespace {

// Closes the descriptors it holds on every way out of start().
struct Fds {
    int fd[7] = {-1, -1, -1, -1, -1, -1, -1};
    ~Fds() {
        for (int f : fd)
            if (f >= 0) ::close(f);
    }
};

}  // namespace

std::unique_ptr<HardFactorTask> ChildFactorer::start(const std::string& composite, unsigned threads) {
    auto scratch = std::make_unique<ScratchFolder>();
    if (scratch->path().empty()) return nullptr;
    Fds fds;
    int& outRead = fds.fd[0];
    int& outWrite = fds.fd[1];
    int& lifeRead = fds.fd[2];
    int& lifeWrite = fds.fd[3];
    int& devNull = fds.fd[4];
    int p[2];
    if (::pipe2(p, O_CLOEXEC) != 0) return nullptr;
    outRead = p[0], outWrite = p[1];
    if (::pipe2(p, O_CLOEXEC) != 0) return nullptr;
    lifeRead = p[0], lifeWrite = p[1];
    devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, scratch->path().c_str());
    posix_spawn_file_actions_adddup2(&actions, outWrite, STDOUT_FILENO);
    if (devNull >= 0) {
        posix_spawn_file_actions_adddup2(&actions, devNull, STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, devNull, STDERR_FILENO);  // the library's own warnings
    }
    // The child shares the folder's lock, and reads the lifeline's end. Both
    // come from numbers above the child's, so that neither dup2 overwrites
    // the source of the other.
    int& lockHigh = fds.fd[5];
    int& lifeHigh = fds.fd[6];
    lockHigh = ::fcntl(scratch->lockFd(), F_DUPFD_CLOEXEC, 10);
    lifeHigh = ::fcntl(lifeRead, F_DUPFD_CLOEXEC, 10);
    if (lockHigh < 0 || lifeHigh < 0) {
        posix_spawn_file_actions_destroy(&actions);
        return nullptr;
    }
    posix_spawn_file_actions_adddup2(&actions, lockHigh, ChildLockFd);
    posix_spawn_file_actions_adddup2(&actions, lifeHigh, ChildLifelineFd);

    // The death signal follows the thread that starts the child: asked for
    // only from the main thread, which lives as long as the process.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QUORVANTA_FACTOR_", 17) != 0 || std::strncmp(*e, "QUORVANTA_FACTOR_HELPER=", 24) == 0)
            env.emplace_back(*e);
    env.push_back("QUORVANTA_FACTOR_LIFELINE=" + std::to_string(ChildLifelineFd));
    env.push_back("QUORVANTA_FACTOR_SCRATCH=" + scratch->path());
    if (::gettid() == ::getpid()) env.push_back("QUORVANTA_FACTOR_PARENT=" + std::to_string(::getpid()));
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const std::string program = helper_.string();
    std::string number = composite;
    std::string threadCount = std::to_string(threads == 0 ? 1 : threads);
    char* argv[] = {const_cast<char*>(program.c_str()), number.data(), threadCount.data(), nullptr};
    pid_t pid = -1;
    const int r = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (r != 0) return nullptr;
    auto task = std::make_unique<ChildTask>(pid, outRead, lifeWrite, std::move(scratch));
    outRead = lifeWrite = -1;  // the task's now
    return task;
}

}  // namespace qv
