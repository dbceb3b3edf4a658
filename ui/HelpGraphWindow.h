#pragma once
// The graph help on the desktop: the help file in a read-only text with a
// scroll bar, and OK; modal or not as the core window was shown.

#include "FormWindow.h"
#include "ProgramWindows.h"
#include "forms/HelpGraphForm.h"

namespace qv {

// The close box and Esc hide the window as OK does.
class HelpGraphWindow : public FormWindow {
public:
    explicit HelpGraphWindow(WindowContext& c);
    static std::unique_ptr<ProgramWindow> open(WindowContext& c);
    THelpGraphForm& form() { return form_; }
    // Also brings the window to the front when its form asks.
    void sync() override;

protected:
    void showWindow() override;
    void hideWindow() override { hide(); }

private:
    THelpGraphForm form_;
};

}  // namespace qv
