#pragma once
// The graph help on the desktop: the help file in a read-only text with a
// scroll bar, and OK; modal or not as the core window was shown.

#include <QDialog>

#include "Binder.h"
#include "FormUi.h"
#include "forms/HelpGraphForm.h"

namespace qv {

class HelpGraphWindow : public QDialog {
public:
    HelpGraphWindow(THelpGraphForm& form, FormUi::Runner run, QWidget* parent);
    // Follows the core window: text, shown or hidden, brought to the front.
    void sync();

protected:
    // The close box and Esc hide the window as OK does.
    void reject() override;

private:
    THelpGraphForm& form_;
    Binder binder_;
    FormUi ui_;
};

}  // namespace qv
