/*
 * Runs the desktop's xdg tools as child processes and finds free names for exported workbooks.
 * Opening a file takes two children in turn: xdg-mime, whose output names the default application,
 * and then xdg-open, whose exit status decides the result. Child owns the process and the pipe of
 * one such run, and its destructor kills what still runs unless detach() was called before.
 * newWorkbookPath only picks a name in the folder; the file is left for the caller to write.
 */
#include "DesktopSpreadsheet.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace qv {

namespace fs = std::filesystem;

namespace {

// A child process started from a program path found on PATH.
class Child {
public:
    // Starts argv[0] with stdin from /dev/null and, when capture is set, stdout into a pipe.
    bool start(const std::vector<std::string>& argv, bool capture, std::string& reason) {
        int pipefd[2] = {-1, -1};
        // O_CLOEXEC closes both pipe ends in the started program; the copy that dup2 puts on
        // stdout does not carry the flag and stays open.
        if (capture && pipe2(pipefd, O_CLOEXEC) != 0) return failed("pipe", reason);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (capture) posix_spawn_file_actions_adddup2(&actions, pipefd[1], STDOUT_FILENO);
        std::vector<char*> args;
        // The pointers borrow the strings of argv, which outlive the spawn call; posix_spawnp does
        // not write to them.
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        const int e = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its own write end, or readAll would never see the end of the
        // output.
        if (capture) ::close(pipefd[1]);
        // posix_spawnp returns the error number itself, so errno is not consulted here.
        if (e != 0) {
            if (capture) ::close(pipefd[0]);
            pid_ = -1;
            reason = "cannot start " + argv[0] + ": " + std::strerror(e);
            return false;
        }
        out_ = capture ? pipefd[0] : -1;
        return true;
    }

    // Everything the child writes to stdout, until it closes it.
    std::string readAll() {
        // Blocks until the write end is closed everywhere. It belongs before wait(): a child that
        // fills the pipe stops until someone reads, and would not end.
        std::string s;
        char buf[4096];
        for (;;) {
            ssize_t n = ::read(out_, buf, sizeof buf);
            if (n > 0) {
                s.append(buf, static_cast<size_t>(n));
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                break;
            }
        }
        return s;
    }

    // The exit status once the child ended within timeout; nullopt while it runs.
    std::optional<int> wait(std::chrono::milliseconds timeout) {
        // Polls every 10 ms and asks at least once, even with a timeout of zero. Once the child is
        // reaped pid_ is cleared, because the system may give the number to another process that
        // kill() must not hit. An end by signal 9 is returned as 128 + 9 = 137.
        const auto until = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            int status = 0;
            pid_t r = waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
            }
            if (r < 0 && errno != EINTR) {
                pid_ = -1;
                // With no status to be had the answer is a nonzero one, which callers take as
                // failure.
                return 127;
            }
            if (std::chrono::steady_clock::now() >= until) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Leaves a running child to finish by itself, reaped in the background.
    void detach() {
        // The thread holds its own copy of the pid since this object may be gone before the child
        // ends; clearing pid_ keeps the destructor from killing it.
        if (pid_ > 0) std::thread([pid = pid_] { waitpid(pid, nullptr, 0); }).detach();
        pid_ = -1;
    }

    void kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            // Waiting after SIGKILL collects the child, which would otherwise remain as a zombie.
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

    ~Child() {
        if (out_ >= 0) ::close(out_);
        kill();
    }

private:
    static bool failed(const char* what, std::string& reason) {
        reason = std::string(what) + ": " + std::strerror(errno);
        return false;
    }
    // Above 0 only while a started child is neither reaped nor detached.
    pid_t pid_ = -1;
    int out_ = -1;
};

// Text of nothing but blanks becomes empty, which openWithDefaultApplication reads as no
// application.
std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    size_t i = s.find_first_not_of(" \t\r\n");
    return i == std::string::npos ? std::string() : s.substr(i);
}

// Local time to the second, so two exports of one table within a second get the same stamp and
// differ only by the number newWorkbookPath adds.
std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H-%M-%S", &local);
    return buf;
}

}  // namespace

fs::path exportFolder() {
    // A relative XDG_CACHE_HOME is not valid and is ignored.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / "Quorvanta2" / "export";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".cache" / "Quorvanta2" / "export";
    return fs::temp_directory_path() / "Quorvanta2" / "export";
}

std::string defaultApplicationFor(const std::string& mimeType) {
    Child child;
    std::string reason;
    if (!child.start({"xdg-mime", "query", "default", mimeType}, true, reason)) return {};
    std::string out = child.readAll();
    std::optional<int> status = child.wait(std::chrono::seconds(10));
    // If the time ran out, the destructor of child ends xdg-mime on the way out.
    if (!status || *status != 0) return {};
    return trimmed(out);
}

bool openWithDefaultApplication(const fs::path& file, const std::string& mimeType, std::string& reason) {
    if (defaultApplicationFor(mimeType).empty()) {
        reason = "no application is registered for " + mimeType;
        return false;
    }
    Child child;
    if (!child.start({"xdg-open", file.string()}, false, reason)) return false;
    // xdg-open either hands the file over and ends, or (without a desktop
    // session) runs the program itself; either way its verdict comes quickly.
    std::optional<int> status = child.wait(std::chrono::seconds(2));
    if (!status) {
        // Still running after two seconds, it may be the application itself; without this call the
        // destructor would kill it.
        child.detach();
        return true;
    }
    if (*status != 0) {
        reason = "xdg-open ended with status " + std::to_string(*status);
        return false;
    }
    return true;
}

fs::path DesktopSpreadsheet::newWorkbookPath(const std::string& tableName, std::string& reason) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // ec is tested first because is_directory overwrites it.
    if (ec || !fs::is_directory(folder_, ec)) {
        reason = "cannot make " + folder_.string() + (ec ? ": " + ec.message() : std::string());
        return {};
    }
    const std::string stem = tableName + " " + timeStamp();
    for (int n = 1; n < 10000; ++n) {
        fs::path p = folder_ / (stem + (n == 1 ? std::string() : " (" + std::to_string(n) + ")") + ".xlsx");
        // symlink_status does not follow links, so a link whose target is missing also counts as a
        // taken name.
        if (!fs::exists(fs::symlink_status(p, ec))) return p;
    }
    reason = "no free file name in " + folder_.string();
    return {};
}

bool DesktopSpreadsheet::open(const fs::path& file, std::string& reason) {
    return openWithDefaultApplication(file, XlsxMimeType, reason);
}

}  // namespace qv
