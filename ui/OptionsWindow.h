#pragma once
// The options dialog on the desktop: four pages over OK, Cancel and Apply,
// above the other windows, shown modally while the core dialog is visible.

#include <QDialog>

#include "Binder.h"
#include "FormUi.h"
#include "forms/OptionsForm.h"

class QTabWidget;

namespace qv {

class OptionsWindow : public QDialog {
public:
    OptionsWindow(TOptionsForm& form, FormUi::Runner run, QWidget* parent);
    // Follows the core dialog: texts and states, and shown or hidden.
    void sync();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // The close box: the dialog goes without applying or restoring.
    void reject() override;

private:
    QWidget* buildGeneralPage();
    QWidget* buildAutosavePage();
    QWidget* buildPriorityPage();
    QWidget* buildLanguagesPage();

    TOptionsForm& form_;
    Binder binder_;
    FormUi ui_;
    QTabWidget* pages_ = nullptr;
};

}  // namespace qv
