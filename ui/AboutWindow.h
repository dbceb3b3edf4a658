#pragma once
// The About window on the desktop (Help > about, Shift+F1): a fixed dialog with
// the picture on the left and the names, the version, the mail link, the system
// lines and the notes on the right. Shown modally while TAboutForm says so.

#include "FormWindow.h"
#include "ProgramWindows.h"
#include "QtHost.h"
#include "forms/AboutForm.h"

namespace qv {

class SplashWindow;

// Esc and the close box leave the window as OK does.
class AboutWindow : public FormWindow {
public:
    // The splash window of the start-up, if any, is the one whose system line
    // the About window writes.
    explicit AboutWindow(WindowContext& c);
    static std::unique_ptr<ProgramWindow> open(WindowContext& c);

    TAboutForm& form() { return form_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window that a message box of this window stands over: itself when it
    // is up; at start-up the splash window, so that the box is not behind it.
    QWidget* boxOwner();

    SplashWindow* splash_;
    QtHost host_;
    TAboutForm form_;
    QWidget* link_ = nullptr;
};

}  // namespace qv
