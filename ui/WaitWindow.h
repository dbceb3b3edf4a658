#pragma once
// The wait window on the desktop: a borderless window on top of the others
// with the waiting text and the Stop button.

#include <QWidget>

#include "Binder.h"
#include "FormUi.h"
#include "forms/WaitForm.h"

namespace qv {

class WaitWindow : public QWidget {
public:
    WaitWindow(TWaitForm& form, FormUi::Runner run);
    // Follows the core window: texts, and shown or hidden.
    void sync();

private:
    TWaitForm& form_;
    Binder binder_;
    FormUi ui_;
};

}  // namespace qv
