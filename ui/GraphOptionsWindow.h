#pragma once
// The graph-options dialog on the desktop: scale numbers, picture size, the
// jump switch and the 16-colour grid over OK and Cancel, shown modally while
// the core dialog is visible.

#include <QDialog>

#include "Binder.h"
#include "FormUi.h"
#include "forms/GraphOptionsForm.h"

namespace qv {

class GraphOptionsWindow : public QDialog {
public:
    GraphOptionsWindow(TGraphOptionsForm& form, FormUi::Runner run, QWidget* parent);
    // Follows the core dialog: texts and states, and shown or hidden.
    void sync();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // The close box: the dialog goes without applying or restoring.
    void reject() override;

private:
    TGraphOptionsForm& form_;
    Binder binder_;
    FormUi ui_;
};

}  // namespace qv
