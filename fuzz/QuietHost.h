#pragma once
// The host of the fuzz targets that drive a window's logic: every box is
// answered OK and counted, text widths are character counts, and nothing of
// the desktop is there.

#include <cstdint>
#include <string>
#include <vector>

#include "forms/Host.h"

namespace qv::fuzz {

class QuietHost : public qv::Host {
public:
    int boxes = 0;
    qv::MsgResult messageBox(const std::string&, const std::string&, qv::MsgIcon, qv::MsgButtons) override {
        ++boxes;
        return qv::MsgResult::Ok;
    }
    void beep() override {}
    void processEvents() override {}
    int textWidth(const std::string& t, const qv::FontSpec&) override { return static_cast<int>(t.size()); }
    bool openWithDesktop(const std::string&) override { return false; }
    bool startCalculator() override { return false; }
    bool saveFileName(qv::SaveDialogState&) override { return false; }
    void closeMainWindow() override {}
    std::int64_t nowMs() override { return 0; }
    qv::WindowPlacement mainWindowPlacement() override { return {}; }
    void setMainWindowPlacement(const qv::WindowPlacement&) override {}
    std::vector<qv::ScreenRect> screens() override { return {}; }
};

}  // namespace qv::fuzz
