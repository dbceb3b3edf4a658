#pragma once
// The About window on the desktop (Help > about, Shift+F1): a fixed dialog with
// the picture on the left and the names, the version, the mail link, the system
// lines and the notes on the right. Shown modally while TAboutForm says so.

#include <QDialog>
#include <functional>

#include "Binder.h"
#include "FormUi.h"
#include "QtHost.h"
#include "forms/AboutForm.h"

namespace qv {

class SplashWindow;

class AboutWindow : public QDialog {
public:
    // splash: the splash window of the start-up, whose system line the About
    // window writes; null when there is none. Handlers run through run.
    AboutWindow(AppState& app, SystemFacts& facts, SplashWindow* splash, FormUi::Runner run, QWidget* parent);

    TAboutForm& form() { return form_; }
    // Follows the core window: texts, caption, and shown or hidden.
    void sync();

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window that a message box of this window stands over: itself when it
    // is up; at start-up the splash window, so that the box is not behind it.
    QWidget* boxOwner();

    SplashWindow* splash_;
    QtHost host_;
    TAboutForm form_;
    Binder binder_;
    FormUi ui_;
    QWidget* link_ = nullptr;
};

}  // namespace qv
