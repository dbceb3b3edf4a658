#pragma once
// What every dialog of the program shares: shown modally, it stays up while
// Visible holds; OK runs the dialog's apply and closes with Ok, Cancel runs its
// restore and closes with Cancel, and the close box closes with neither. The
// front end keeps its window up while Visible holds and gives Esc to
// EscapeKey().

#include <string>
#include <utility>

#include "forms/LanguageTexts.h"

namespace qv {

class TModalForm : public TLanguageTexts {
public:
    enum class Result { None, Ok, Cancel };

    ~TModalForm() override = default;
    TModalForm(const TModalForm&) = delete;
    TModalForm& operator=(const TModalForm&) = delete;

    std::string Caption;
    bool Visible = false;
    Result ModalResult = Result::None;

    // Shown modally: the dialog records what Cancel puts back.
    void ShowModal() {
        ModalResult = Result::None;
        Visible = true;
        onShow();
    }
    // The buttons' closing: their handler, then the dialog goes with its result.
    void OKButton() {  // OK: the dialog's apply, then it closes with Ok
        onOk();
        ModalResult = Result::Ok;
        Visible = false;
    }
    void CancelButton() {  // Cancel: the dialog's restore, then it closes with Cancel
        onCancel();
        ModalResult = Result::Cancel;
        Visible = false;
    }
    // The close box: neither applies nor restores.
    void Close() { Visible = false; }
    // Esc is Cancel in a dialog that has one, else the close box.
    void EscapeKey() {
        if (hasCancel()) {
            CancelButton();
        } else {
            Close();
        }
    }

protected:
    explicit TModalForm(std::string caption) : Caption(std::move(caption)) {}
    // The dialog's own handlers behind the protocol; a dialog with only OK
    // leaves them as they are.
    virtual void onShow() {}
    virtual void onOk() {}
    virtual void onCancel() {}
    virtual bool hasCancel() const { return false; }
};

}  // namespace qv
