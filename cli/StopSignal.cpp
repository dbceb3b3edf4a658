/*
 * Turns SIGINT into a flag to poll and a pipe byte to wait on while a StopOnInterrupt lives.
 */
#include "StopSignal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace qv::cli {

namespace {
volatile std::sig_atomic_t interrupted = 0;
// Holds one saved handler, so only one StopOnInterrupt may live at a time.
struct sigaction previous;
int wake[2] = {-1, -1};

extern "C" void onInterrupt(int) {
    interrupted = 1;
    if (wake[1] >= 0) {
        const int saved = errno;
        [[maybe_unused]] const ssize_t n = ::write(wake[1], "!", 1);
        // The write may change errno, which the interrupted code may be about to read.
        errno = saved;
    }
}
}  // namespace

StopOnInterrupt::StopOnInterrupt() {
    interrupted = 0;
    if (wake[0] < 0 && ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) wake[0] = wake[1] = -1;
    // Bytes left by an earlier interrupt would keep wakeFd() readable; the non-blocking read ends
    // this loop once the pipe is empty.
    char drained[64];
    while (wake[0] >= 0 && ::read(wake[0], drained, sizeof drained) > 0) {
    }
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // writes in progress go on
    sigaction(SIGINT, &action, &previous);
}

StopOnInterrupt::~StopOnInterrupt() { sigaction(SIGINT, &previous, nullptr); }

bool StopOnInterrupt::raised() { return interrupted != 0; }

int StopOnInterrupt::wakeFd() { return wake[0]; }

}  // namespace qv::cli
