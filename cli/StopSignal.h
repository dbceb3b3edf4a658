#pragma once
// Ctrl+C during a long table acts as the window's Stop button: the signal only
// raises a flag, which the loop reads where the window would let events run.

namespace qv::cli {

// The exit status of a run that an interrupt stopped (128 + SIGINT).
constexpr int InterruptedStatus = 130;

class StopOnInterrupt {
public:
    StopOnInterrupt();   // catches SIGINT from now on
    ~StopOnInterrupt();  // and gives it back to what caught it before
    StopOnInterrupt(const StopOnInterrupt&) = delete;
    StopOnInterrupt& operator=(const StopOnInterrupt&) = delete;

    static bool raised();
    // Readable once an interrupt came: a wait on input watches it beside the
    // input, so that Ctrl+C ends the wait at once.
    static int wakeFd();
};

}  // namespace qv::cli
