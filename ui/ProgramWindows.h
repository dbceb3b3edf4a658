#pragma once
// The windows of the program besides the main one, in the order the program
// makes them. The main window makes each in turn (its core form created, the
// main form told of it), syncs them after every handler, and closes them in
// the opposite order. A new window is one more line in programWindows().

#include <QWidget>
#include <memory>
#include <span>

#include "FormUi.h"
#include "FormWindow.h"
#include "QtHost.h"
#include "forms/MainForm.h"
#include "forms/ProcessPriority.h"
#include "forms/SystemFacts.h"

namespace qv {

class SplashWindow;

// What a window may need when it is made.
struct WindowContext {
    TMainForm& main;
    QtHost& host;
    AppState& app;
    ProcessPriority* priority;  // null: the options dialog sets no level
    SplashWindow* splash;       // null when the program starts without one
    SystemFacts& facts;
    FormUi::Runner run;         // runs a handler as the main window does
    QWidget* parent;            // the main window
};

// Makes a window and runs its creation.
using WindowMaker = std::unique_ptr<ProgramWindow> (*)(WindowContext&);

std::span<const WindowMaker> programWindows();

// Makes window W, then runs create on its core form as a handler.
template <class W, class Create> std::unique_ptr<ProgramWindow> makeWindow(WindowContext& c, Create create) {
    auto w = std::make_unique<W>(c);
    c.run([&w, &create] { create(w->form()); });
    return w;
}

}  // namespace qv
