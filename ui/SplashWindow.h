#pragma once
// The splash window on the desktop: a borderless picture on top of the other
// windows with the system and memory lines, shown from its creation until
// TPresentForm lets it go. The first window of the process.

#include <QTimer>
#include <QWidget>
#include <functional>

#include "Binder.h"
#include "FormUi.h"
#include "QtHost.h"
#include "forms/PresentForm.h"

namespace qv {

class SplashWindow : public QWidget {
public:
    // Runs the splash window's creation, shows it and paints it at once.
    explicit SplashWindow(SystemFacts& facts);

    TPresentForm& form() { return form_; }
    SystemFacts& facts() { return facts_; }
    // Runs after each of its handlers: hiding the splash window enables the
    // main window, which then has to follow.
    std::function<void()> afterHandler;

    // Follows the core window: texts, shown or hidden, and the timer.
    void sync();
    // While on, a message box that opens sends the splash window aside, so that
    // it does not cover the box, and brings it back when the box closes.
    void stepAsideForBoxes(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run(const std::function<void()>& handler);
    void timerTick();

    SystemFacts& facts_;
    QtHost host_;
    TPresentForm form_;
    Binder binder_;
    FormUi ui_;
    QTimer timer_;
    bool shown_ = false;
    bool stepAside_ = false;
    bool raisedOverMain_ = false;
};

}  // namespace qv
