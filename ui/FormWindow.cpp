/*
 * Keeps a dialog in step with its core form: sync pushes the form's state before showing or hiding
 * the window, while Esc and the close box call the form through the runner.
 */
#include "FormWindow.h"

#include <QKeyEvent>

namespace qv {

FormWindow::FormWindow(TModalForm& form, FormUi::Runner run, QWidget* parent, Qt::WindowFlags flags,
                       const char* name)
    : QDialog(parent, flags), ui_(binder_, std::move(run)), modal_(form) {
    setObjectName(QString::fromLatin1(name));
}

void FormWindow::sync() {
    binder_.push();
    setWindowTitle(QString::fromStdString(modal_.Caption));
    syncOwn();
    if (modal_.Visible && !isVisible()) {
        showWindow();
    } else if (!modal_.Visible && isVisible()) {
        hideWindow();
    }
}

void FormWindow::showWindow() { showCentred(this); }

// Calls done directly, because reject is overridden below to call the form's Close, and the form
// is already hidden.
void FormWindow::hideWindow() { QDialog::done(modal_.ModalResult == TModalForm::Result::Ok ? Accepted : Rejected); }

void FormWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        ui_.run([this] { modal_.EscapeKey(); });
        return;
    }
    QDialog::keyPressEvent(e);
}

void FormWindow::reject() {
    ui_.run([this] { modal_.Close(); });
}

}  // namespace qv
