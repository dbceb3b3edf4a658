#pragma once
// The wait window on the desktop: a borderless window on top of the others
// with the waiting text and the Stop button.

#include <QWidget>

#include "Binder.h"
#include "FormUi.h"
#include "FormWindow.h"
#include "ProgramWindows.h"
#include "forms/WaitForm.h"

namespace qv {

// Made after the main window and owned by none, as the program's entry does.
class WaitWindow : public QWidget, public ProgramWindow {
public:
    explicit WaitWindow(WindowContext& c);
    static std::unique_ptr<ProgramWindow> open(WindowContext& c);
    TWaitForm& form() { return form_; }
    QWidget* widget() override { return this; }
    // Follows the core window: texts, and shown or hidden.
    void sync() override;
    TLanguageTexts& languageTexts() override { return form_; }

private:
    TWaitForm form_;
    Binder binder_;
    FormUi ui_;
};

}  // namespace qv
