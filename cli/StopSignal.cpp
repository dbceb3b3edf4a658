/*
 * Catches SIGINT while a StopOnInterrupt lives: the handler only sets a flag, which construction
 * clears and raised() polls.
 */
#include "StopSignal.h"

#include <signal.h>

#include <csignal>

namespace qv::cli {

namespace {
volatile std::sig_atomic_t interrupted = 0;
// Room for one saved action, so two objects must not overlap.
struct sigaction previous;

extern "C" void onInterrupt(int) { interrupted = 1; }
}  // namespace

StopOnInterrupt::StopOnInterrupt() {
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // writes in progress go on
    sigaction(SIGINT, &action, &previous);
}

StopOnInterrupt::~StopOnInterrupt() { sigaction(SIGINT, &previous, nullptr); }

bool StopOnInterrupt::raised() { return interrupted != 0; }

}  // namespace qv::cli
