#pragma once
// The desktop's side of the window logic: real message boxes, the beep, event
// processing, font measurement and the desktop's launcher.

#include <QElapsedTimer>
#include <functional>
#include <map>
#include <tuple>

#include "forms/Host.h"

class QWidget;

namespace qv {

class QtHost : public Host {
public:
    explicit QtHost(std::function<QWidget*()> owner);

    // Runs after pending events were processed, so that control state reaches the widgets.
    std::function<void()> afterEvents;
    std::function<void()> onCloseMainWindow;
    // The main window's place, read and set by the window itself.
    std::function<WindowPlacement()> onPlacement;
    std::function<void(const WindowPlacement&)> onPlace;

    MsgResult messageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                         MsgButtons buttons) override;
    void beep() override;
    void processEvents() override;
    int textWidth(const std::string& text, const FontSpec& font) override;
    // Checked once for each font and set of characters (the grid's font at start-up).
    std::optional<TextAdvances> textAdvances(const FontSpec& font, std::string_view chars) override;
    bool openWithDesktop(const std::string& pathOrUrl) override;
    bool startCalculator() override;
    bool saveFileName(SaveDialogState& dialog) override;
    void closeMainWindow() override;
    std::int64_t nowMs() override { return clock_.elapsed(); }
    WindowPlacement mainWindowPlacement() override;
    void setMainWindowPlacement(const WindowPlacement& placement) override;
    std::vector<ScreenRect> screens() override;

private:
    std::function<QWidget*()> owner_;
    QElapsedTimer clock_;
    std::map<std::tuple<std::string, int, bool, std::string>, std::optional<TextAdvances>> advances_;
};

}  // namespace qv
