#pragma once
// A home folder of its own, filled from the source data, and the program's
// state on it in English: where a benchmark through the main window starts.
// QUORVANTA_SOURCE_DATA comes from the benchmark's target.

#include <QTemporaryDir>

#include "AtomicFiles.h"
#include "base/ProgramPaths.h"
#include "forms/AppState.h"

struct WindowHome {
    QTemporaryDir folder;
    qv::AppState state;

    WindowHome() {
        qv::fillHomeFolder(folder.path().toStdString(), QUORVANTA_SOURCE_DATA, qv::systemAtomicWriter());
        state.HomeFolder = folder.path().toStdString();
        state.Lang.LanguagePath = "Data\\english.lng";
    }
};
