#include "ChildFactorer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

extern char** environ;

namespace qv {

namespace {

// A folder of the child's own to work in: the library's sieve keeps its
// relations in a file of the working folder, which a stopped child would
// leave behind wherever the program was started.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "quorvanta-factor-XXXXXX").string();
        if (!ec && ::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

class ChildTask : public HardFactorTask {
public:
    ChildTask(pid_t pid, int out, std::unique_ptr<ScratchFolder> scratch)
        : pid_(pid), out_(out), scratch_(std::move(scratch)) {}
    ~ChildTask() override {
        if (out_ >= 0) ::close(out_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            reap(0);
        }
        scratch_.reset();  // once the child is gone
    }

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
    std::unique_ptr<ScratchFolder> scratch_;
    std::string text_;
    bool ended_ = false, ok_ = false;
};

std::filesystem::path findHelper() {
    if (const char* given = std::getenv("QUORVANTA_FACTOR_HELPER"); given && *given) return given;
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto installed = self.parent_path().parent_path() / "libexec" / "quorvanta" / "quorvanta-factor";
        if (std::filesystem::exists(installed, ec)) return installed;
    }
    return QUORVANTA_FACTOR_HELPER_BUILD;
}

}  // namespace

ChildFactorer::ChildFactorer() : helper_(findHelper()) {}

std::unique_ptr<HardFactorTask> ChildFactorer::start(const std::string& composite, unsigned threads) {
    auto scratch = std::make_unique<ScratchFolder>();
    if (scratch->path().empty()) return nullptr;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, scratch->path().c_str());
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (devNull >= 0) {
        posix_spawn_file_actions_adddup2(&actions, devNull, STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, devNull, STDERR_FILENO);  // the library's own warnings
    }
    const std::string program = helper_.string();
    std::string number = composite;
    std::string threadCount = std::to_string(threads == 0 ? 1 : threads);
    char* argv[] = {const_cast<char*>(program.c_str()), number.data(), threadCount.data(), nullptr};
    pid_t pid = -1;
    const int r = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (devNull >= 0) ::close(devNull);
    ::close(pipeFds[1]);
    if (r != 0) {
        ::close(pipeFds[0]);
        return nullptr;
    }
    return std::make_unique<ChildTask>(pid, pipeFds[0], std::move(scratch));
}

}  // namespace qv
