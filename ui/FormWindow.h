#pragma once
// The windows of the program besides the main one, as the main window sees
// them (ProgramWindow), and the dialog base that binds one to its core form
// (FormWindow): the binder, the caption, showing and hiding as the form's
// Visible says, Esc and the close box. A dialog adds only its layout.

#include <QDialog>

#include "Binder.h"
#include "FormUi.h"
#include "forms/ModalForm.h"

namespace qv {

class ProgramWindow {
public:
    virtual ~ProgramWindow() = default;
    virtual QWidget* widget() = 0;
    // Follows the core window: texts and states, caption, shown or hidden.
    virtual void sync() = 0;
    // The window's logic as a language switch sees it.
    virtual TLanguageTexts& languageTexts() = 0;
};

class FormWindow : public QDialog, public ProgramWindow {
public:
    QWidget* widget() override { return this; }
    void sync() override;
    TLanguageTexts& languageTexts() override { return modal_; }

protected:
    // form may be a member of the derived window that is not built yet: the
    // base only keeps the reference.
    FormWindow(TModalForm& form, FormUi::Runner run, QWidget* parent, Qt::WindowFlags flags, const char* name);

    // The window's own part of sync, after the controls and the caption.
    virtual void syncOwn() {}
    // How the window comes up when its form turns visible, and goes when it turns hidden.
    virtual void showWindow();
    virtual void hideWindow();

    // Esc: Cancel where the dialog has one, else as the close box.
    void keyPressEvent(QKeyEvent* e) override;
    // The close box: the dialog goes without applying or restoring.
    void reject() override;

    Binder binder_;
    FormUi ui_;

private:
    TModalForm& modal_;
};

}  // namespace qv
