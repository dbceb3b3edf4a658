#pragma once
// The graph help window: a plain-text file about writing formulas, named by
// the active language file and read again at every showing.

#include <string>

#include "forms/AppState.h"
#include "forms/Controls.h"
#include "forms/ModalForm.h"

namespace qv {

// Shown modally or not (Show); OK, Esc and the close box hide it.
class THelpGraphForm : public TModalForm {
public:
    static constexpr int ClientWidth = 515, ClientHeight = 336;

    explicit THelpGraphForm(AppState& app) : TModalForm("HelpGraphForm"), app_(app) {}

    bool Modal = false;
    // Set by the handlers that bring the window to the front; the front end clears it.
    bool BringToFront = false;
    TMemo HelpGraphMemo1 = helpMemo();
    TButton BitBtn1{"OK"};

    // Caption and text; a file that does not read leaves the text as it was
    // and reaches the caller (the generic report), the window being shown.
    void FormShow();
    // The caption, and the text of the new language's file while the window is up.
    void ApplyLanguage() override;
    void BitBtn1Click();  // hides the window, which also ends a modal showing

    // Brings the window to the front, and shows it (modally or not) when hidden.
    void Show(bool modal);

private:
    static TMemo helpMemo();
    AppState& app_;
};

}  // namespace qv
