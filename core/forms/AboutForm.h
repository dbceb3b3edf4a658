#pragma once
// The About window (Help > about, Shift+F1): the maker's and program's names,
// the version, the contact link, the system line and the memory line. It
// gathers its lines once, at its creation during start-up, and hands the system
// line to the splash window.

#include <string>
#include <string_view>

#include "forms/AppState.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "forms/ModalForm.h"
#include "forms/SystemFacts.h"

namespace qv {

class TPresentForm;

class TAboutForm : public TModalForm {
public:
    static constexpr int ClientWidth = 558, ClientHeight = 286;
    // The picture panel on the left; the About picture is made for this size.
    static constexpr int PictureWidth = 184, PictureHeight = 248;
    static constexpr std::string_view ContactAddress = "quorvanta@example.org";
    static constexpr std::string_view SystemDesignText = "  Linux";
    static constexpr std::string_view MemoryDesignText = "  Memory available to the system:  ";

    TAboutForm(Host& host, AppState& app, SystemFacts& facts, TPresentForm* present);

    TImage AboutImage1;                                   // the About picture, centred
    TLabel AboutLabel1{"Halvetto"};                       // bold
    TLabel AboutLabel2{"Quorvanta"};                      // large bold
    TLabel AboutLabel3{"version 2.1 (Open Source)"};
    TLabel AboutLabel7;                                   // the mail link: blue, bold italic underlined, hand cursor
    TLabel AboutLabel8{std::string(SystemDesignText)};    // the system line
    TLabel AboutLabel9{std::string(MemoryDesignText)};    // the memory line
    TMemo Memo1;                                          // notes, vertical scroll bar
    TButton AboutBitBtn1{"OK"};
    TLabel Label1;                                        // one line along the bottom edge
    TBevel Bevel1, Bevel2, Bevel3;                        // under the version, the link, the system lines

    void FormCreate();
    void AboutLabel7Click();  // the mail link, opened by the desktop
    void AboutBitBtn1Click();  // closes the window

private:
    Host& host_;
    AppState& app_;
    SystemFacts& facts_;
    TPresentForm* present_;
};

}  // namespace qv
