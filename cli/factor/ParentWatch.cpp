#include "ParentWatch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace qv {

namespace {

std::mutex scratchMutex;
std::string scratch;  // empty once removed, or when there is none

// Only a folder of the program's own pattern is ever removed: the variable
// may have been set by hand.
void removeScratch() {
    std::lock_guard<std::mutex> hold(scratchMutex);
    if (scratch.empty()) return;
    const std::filesystem::path p(scratch);
    if (p.filename().string().rfind("quorvanta-factor-", 0) == 0) {
        std::error_code ec;
        std::filesystem::remove_all(p, ec);
    }
    scratch.clear();
}

[[noreturn]] void endNow(int status) {
    removeScratch();
    ::_exit(status);
}

long numberIn(const char* variable) {
    const char* v = std::getenv(variable);
    if (!v || !*v) return -1;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    return *end == '\0' && n >= 0 ? n : -1;
}

}  // namespace

void watchParent() {
    if (const char* s = std::getenv(FactorScratchVariable); s && *s) scratch = s;
    std::atexit(removeScratch);

    sigset_t ending;
    sigemptyset(&ending);
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaddset(&ending, sig);
    // Blocked here, the signals reach no thread the library starts later:
    // the watcher alone takes them, and can remove the folder on the way out.
    ::pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    const int signals = ::signalfd(-1, &ending, SFD_CLOEXEC);

    const long lifeline = numberIn(FactorLifelineVariable);
    const long parent = numberIn(FactorParentVariable);
    if (parent > 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != static_cast<pid_t>(parent)) endNow(1);  // gone before the signal was set
    }
    if (lifeline >= 0) ::fcntl(static_cast<int>(lifeline), F_SETFD, FD_CLOEXEC);

    std::thread([signals, lifeline] {
        pollfd watched[2] = {{signals, POLLIN, 0}, {static_cast<int>(lifeline), POLLIN, 0}};
        const nfds_t count = lifeline >= 0 ? 2 : 1;
        for (;;) {
            if (::poll(watched, count, -1) < 0) continue;
            if (watched[0].revents) {
                signalfd_siginfo info{};
                const int sig = ::read(signals, &info, sizeof info) == sizeof info ? static_cast<int>(info.ssi_signo) : SIGTERM;
                endNow(128 + sig);
            }
            // The parent never writes: anything but waiting means it has gone.
            if (count == 2 && watched[1].revents) endNow(1);
        }
    }).detach();
}

}  // namespace qv
