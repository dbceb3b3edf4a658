#include "forms/AboutForm.h"

#include <exception>

#include "forms/PresentForm.h"

namespace qv {

namespace {
void place(TControl& c, int left, int top, int width, int height) {
    c.Left = left;
    c.Top = top;
    c.Width = width;
    c.Height = height;
}
}  // namespace

TAboutForm::TAboutForm(Host& host, AppState& app, SystemFacts& facts, TPresentForm* present)
    : TModalForm("About"), host_(host), app_(app), facts_(facts), present_(present) {
    AboutLabel7.Caption = " mailto:" + std::string(ContactAddress);
    // Lines short enough for the notes box at its design width: none wraps.
    Memo1.Lines = {
        "Quorvanta is a small mathematics toolbox:",
        "a function plotter, numbers in every base",
        "from 2 to 36, divisors and primes of whole",
        "ranges, linear and quadratic equations, and",
        "the LCM, the GCD and the prime factors.",
        "",
        "Captions and messages come from the language",
        "files of the Data folder; the same pages run",
        "from scripts through quorvanta-cli.",
        "",
        "Open Source: use it, read it, change it and",
        "pass it on.",
    };
    Memo1.ReadOnly = true;
    Memo1.VerticalScrollBar = true;
    Label1.Caption = "Halvetto  -  Quorvanta 2.1, a desktop mathematics toolbox";

    // Design layout: the picture panel on the left, the texts on the right.
    constexpr int x = 8 + PictureWidth + 12, w = ClientWidth - x - 8;
    place(AboutImage1, 8, 8, PictureWidth, PictureHeight);
    place(AboutLabel1, x, 8, w, 18);
    place(AboutLabel2, x, 26, w, 34);
    place(AboutLabel3, x, 62, w, 16);
    place(Bevel1, x, 82, w, 2);
    place(AboutLabel7, x, 88, w, 16);
    place(Bevel2, x, 108, w, 2);
    place(AboutLabel8, x, 114, w, 16);
    place(AboutLabel9, x, 132, w, 16);
    place(Bevel3, x, 152, w, 2);
    place(Memo1, x, 158, w, 64);
    place(AboutBitBtn1, ClientWidth - 8 - 80, 228, 80, 25);
    place(Label1, 8, ClientHeight - 22, ClientWidth - 16, 16);
}

void TAboutForm::FormCreate() {
    Caption = app_.Lang.Text("About");
    // Each step keeps what it wrote when a later one fails.
    try {
        AboutLabel8.Caption = "  " + facts_.productName();
        if (AboutLabel8.Caption.find("XP") != std::string::npos)
            AboutLabel8.Caption += " (Build " + facts_.buildNumber() + ")";
        if (present_) present_->Label2.Caption = AboutLabel8.Caption;
        AboutLabel9.Caption = std::string(MemoryDesignText) + memoryAmountText(facts_.totalMemoryKB());
    } catch (const std::exception&) {
        host_.messageBox(app_.Errors.text(ErrorKey::ErrorAbout), app_.Errors.text(ErrorKey::ErrorMain),
                         MsgIcon::Error, MsgButtons::Ok);
    }
}

void TAboutForm::AboutLabel7Click() {
    // Nothing is said when no mail program takes the link.
    host_.openWithDesktop("mailto:" + std::string(ContactAddress));
}

void TAboutForm::AboutBitBtn1Click() { Close(); }

}  // namespace qv
