#pragma once
// The main window of a test: a temporary home folder filled from the shipped
// data, the English texts, shown on the offscreen platform.

#include <QTemporaryDir>
#include <memory>

#include "MainWindow.h"
#include "app/ProgramPaths.h"

namespace qv::test {

inline std::unique_ptr<MainWindow> openMainWindow(const QTemporaryDir& home, AppState& app) {
    fillHomeFolder(home.path().toStdString(), QUORVANTA_SOURCE_DATA);
    app.HomeFolder = home.path().toStdString();
    app.Lang.LanguagePath = "Data\\english.lng";
    auto window = std::make_unique<MainWindow>(app);
    window->show();
    return window;
}

}  // namespace qv::test
