#pragma once
// State the whole program shares: the message table, the stop flag of long
// loops, the decimal separator, the home folder, the settings in memory and
// the writer of the files the program keeps there. One instance per program
// run (and per test), handed to every window.

#include <filesystem>
#include <optional>
#include <string>

#include "base/AtomicWrite.h"
#include "i18n/Errors.h"
#include "i18n/Language.h"
#include "settings/SettingsValues.h"

namespace qv {

class HardFactorer;

struct AppState {
    TErrors Errors;
    Language Lang;
    bool StopFlag = false;
    char DecimalSeparator = ',';
    std::filesystem::path HomeFolder = ".";
    // The program-wide settings: read once when the main window is made, edited
    // by the options dialog and the graph options, stored at close.
    SettingsValues Settings;
    // The language file named on the command line (--language): it is used for
    // this run only and never stored in place of the language path.
    std::optional<std::string> LanguageOption;
    // Every file the windows write (the formula history, equation sets) goes
    // through it, so that none is ever left half-written. The program entry
    // sets it; without one such a write fails.
    AtomicWriter* Writer = nullptr;
    // Where factorisations go that the program's own stages do not finish;
    // without one such a rest is shown as not factored.
    HardFactorer* Factorer = nullptr;
    // Threads of a factorisation: 0 takes the Threads setting (the command
    // line sets its own, so that a script does the same work everywhere).
    unsigned FactorThreads = 0;
};

}  // namespace qv
