#pragma once
// Loading the language file and its hint file into the program's lists.

#include "forms/AppState.h"
#include "forms/Host.h"

namespace qv {

// Replaces both lists. No file at the language path: the missing flag is set
// and the box "Cannot find file " + path shows. A file that exists but cannot be
// read throws.
void LoadLanguage(AppState& app, Host& host);

// Reads the hint file that the language file names under "HintFile"; when there
// is none, the error box with ErrorFileOpen shows and the hint list stays empty.
void LoadHints(AppState& app, Host& host);

}  // namespace qv
