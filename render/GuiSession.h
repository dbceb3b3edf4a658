#pragma once
// Drawing text needs a QGuiApplication. A program without windows (the command
// line, benchmarks) makes one here; without a display it runs Qt on the
// offscreen platform.

#include <memory>

class QGuiApplication;

namespace qv {

class GuiSession {
public:
    // Makes the application unless one exists already.
    GuiSession();
    ~GuiSession();
    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;

private:
    std::unique_ptr<QGuiApplication> app_;
};

}  // namespace qv
