#pragma once
// The wait window that stands over the main window during a long computation,
// with the Stop button that raises the program's stop flag.

#include "forms/AppState.h"
#include "forms/Controls.h"
#include "forms/LanguageTexts.h"

namespace qv {

class TMainForm;

class TWaitForm : public TLanguageTexts {
public:
    static constexpr int ClientWidth = 476, ClientHeight = 104;

    TWaitForm(TMainForm& main, AppState& app) : main_(main), app_(app) {}

    TPanel WaitPanel1{"Wait"};
    TButton WaitBitBtn1{"Stop!"};
    bool Visible = false;

    void FormCreate();  // captions from the language file
    void ApplyLanguage() override { FormCreate(); }
    void FormShow();    // disables the main window
    void FormHide();    // enables it again
    void WaitBitBtn1Click();  // "Stop!": raises the stop flag

    void Show();
    void Hide();

private:
    TMainForm& main_;
    AppState& app_;
};

}  // namespace qv
