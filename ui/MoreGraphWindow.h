#pragma once
// The more-graphs dialog on the desktop: the set's name with its list, save
// and delete, the row count, the 20 rows in a scrolling area, the note and
// OK; shown modally while the core dialog is visible.

#include <QDialog>

#include "Binder.h"
#include "FormUi.h"
#include "forms/MoreGraphForm.h"

namespace qv {

class MoreGraphWindow : public QDialog {
public:
    MoreGraphWindow(TMoreGraphForm& form, FormUi::Runner run, QWidget* parent);
    // Follows the core dialog: texts and states, and shown or hidden.
    void sync();

protected:
    // The close box: the dialog closes without asking.
    void reject() override;

private:
    QWidget* buildRow(int n, QWidget* rows);

    TMoreGraphForm& form_;
    Binder binder_;
    FormUi ui_;
};

}  // namespace qv
