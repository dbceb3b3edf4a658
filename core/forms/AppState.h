#pragma once
// State the whole program shares: the message table, the stop flag of long
// loops, the decimal separator, the home folder and the writer of the files
// the program keeps there. One instance per program run (and per test),
// handed to every window.

#include <filesystem>
#include <string>

#include "base/AtomicWrite.h"
#include "i18n/Errors.h"
#include "i18n/Language.h"

namespace qv {

struct AppState {
    TErrors Errors;
    Language Lang;
    bool StopFlag = false;
    char DecimalSeparator = ',';
    std::filesystem::path HomeFolder = ".";
    // Every file the windows write (the formula history, equation sets) goes
    // through it, so that none is ever left half-written. The program entry
    // sets it; without one such a write fails.
    AtomicWriter* Writer = nullptr;
};

}  // namespace qv
