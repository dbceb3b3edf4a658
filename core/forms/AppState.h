#pragma once
// State the whole program shares: the message table, the stop flag of long
// loops, the decimal separator and the home folder. One instance per program
// run (and per test), handed to every window.

#include <filesystem>
#include <string>

#include "i18n/Errors.h"
#include "i18n/Language.h"

namespace qv {

struct AppState {
    TErrors Errors;
    Language Lang;
    bool StopFlag = false;
    char DecimalSeparator = ',';
    std::filesystem::path HomeFolder = ".";
};

}  // namespace qv
