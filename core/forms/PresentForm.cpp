#include "forms/PresentForm.h"

#include <exception>

#include "forms/AboutForm.h"
#include "forms/MainForm.h"

namespace qv {

TPresentForm::TPresentForm(Host& host, SystemFacts& facts) : host_(host), facts_(facts) {
    Timer1.Interval = TimerInterval;
    PresentImage.Width = ClientWidth;
    PresentImage.Height = ClientHeight;
    Label2.Left = 0;
    Label2.Top = 352;
    Label2.Width = 440;
    Label2.Height = 18;
    Label1.Left = 0;
    Label1.Top = 370;
    Label1.Width = 440;
    Label1.Height = 18;
    Label3.Left = ClientWidth - 96;
    Label3.Top = ClientHeight - 20;
    Label3.Width = 96;
    Label3.Height = 20;
}

void TPresentForm::FormCreate() {
    try {
        memoryKB_ = facts_.totalMemoryKB();
        Label1.Caption = std::string(MemoryDesignText) + memoryAmountText(*memoryKB_, Language{});
    } catch (const std::exception&) {
        // No box here: the About window asks the same facts a moment later and
        // reports the failure once, with the splash window still up.
    }
    Timer1.start(host_.nowMs());
}

void TPresentForm::ApplyLanguage(const Language& L) {
    Label3.Caption = about_texts::versionText(L, about_texts::SplashVersionKey, about_texts::SplashVersion);
    Label1.Caption = about_texts::memoryPrefix(L) + (memoryKB_ ? memoryAmountText(*memoryKB_, L) : std::string());
}

void TPresentForm::Timer1Timer() {
    Timer1.stop();  // it fires once
    if (mainVisible_) Hide();
}

void TPresentForm::FormHide() {
    if (MainForm) MainForm->Enabled = true;
}

void TPresentForm::MainFormShow() {
    mainVisible_ = true;
    if (goneForGood_) {
        FormHide();
        return;
    }
    if (!Timer1.Enabled) Hide();
}

void TPresentForm::Hide() {
    if (!Visible) return;
    Visible = false;
    FormHide();
}

void TPresentForm::HideForBox() {
    steppedAside_ = Visible;
    Visible = false;
}

void TPresentForm::ShowAfterBox() {
    if (!steppedAside_) return;  // it had gone already; a box does not bring it back
    steppedAside_ = false;
    // Without its language file the program has said so in a box of its own;
    // the splash coming back over the disabled main window would hide that state.
    if (Lang && Lang->LanguageMissing) {
        goneForGood_ = true;
        Timer1.stop();
        if (mainVisible_) FormHide();
        return;
    }
    Visible = true;
    Timer1.start(host_.nowMs());
}

}  // namespace qv
