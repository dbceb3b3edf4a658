/*
 * Shows and hides the wait window, keeping the main window disabled while it is up; repeated calls
 * change nothing, and the Stop button raises the stop flag before hiding.
 */
#include "forms/WaitForm.h"

#include "forms/MainForm.h"

namespace qv {

void TWaitForm::FormCreate() {
    WaitBitBtn1.Caption = app_.Lang.Text("StopButton");
    WaitPanel1.Caption = app_.Lang.Text("WaitMode");
}

void TWaitForm::FormShow() { main_.Enabled = false; }
void TWaitForm::FormHide() { main_.Enabled = true; }

void TWaitForm::WaitBitBtn1Click() {
    app_.StopFlag = true;
    Hide();
}

void TWaitForm::Show() {
    if (Visible) return;
    Visible = true;
    FormShow();
}

void TWaitForm::Hide() {
    if (!Visible) return;
    Visible = false;
    FormHide();
}

}  // namespace qv
