#pragma once
// The command line's host: message boxes go to stderr as "caption: text".

#include <chrono>
#include <functional>
#include <iostream>

#include "forms/Host.h"

namespace qv {

class CliHost : public Host {
public:
    int boxes = 0;

    MsgResult messageBox(const std::string& text, const std::string& caption, MsgIcon, MsgButtons buttons) override {
        ++boxes;
        std::cerr << caption << ": " << text << "\n";
        return buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Cancel;
    }
    void beep() override {}
    // No events on the command line; a command may look at its interrupt here.
    std::function<void()> onProcessEvents;
    void processEvents() override {
        if (onProcessEvents) onProcessEvents();
    }
    // Every text measures zero pixels, so nothing is ever wrapped for width.
    int textWidth(const std::string&, const FontSpec&) override { return 0; }
    bool openWithDesktop(const std::string&) override { return false; }
    bool startCalculator() override { return false; }
    // No dialog on the command line: every save is cancelled.
    bool saveFileName(SaveDialogState&) override { return false; }
    void closeMainWindow() override {}
    // No window and no screen: the window keeps its design size where it is.
    WindowPlacement mainWindowPlacement() override { return placement; }
    void setMainWindowPlacement(const WindowPlacement& p) override { placement = p; }
    std::vector<ScreenRect> screens() override { return {}; }
    WindowPlacement placement{WindowShow::Normal, 0, 0, 561, 432};
    std::int64_t nowMs() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace qv
