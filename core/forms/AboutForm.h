#pragma once
// The About window (Help > about, Shift+F1): the maker's and program's names,
// the version, the contact link, the system line and the memory line. It
// gathers its lines once, at its creation during start-up, and hands the system
// line to the splash window.

#include <cstdint>
#include <optional>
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
    // The caption, the version words, the memory line's words, the notes and the
    // bottom line, from the language file; a key it lacks keeps the English text.
    void ApplyLanguage() override;
    void AboutLabel7Click();  // the mail link, opened by the desktop
    void AboutBitBtn1Click();  // closes the window

private:
    Host& host_;
    AppState& app_;
    SystemFacts& facts_;
    TPresentForm* present_;
    std::optional<std::uint64_t> memoryKB_;  // the amount of the memory line, once it was read
};

// The English texts of the About window and the splash window, with the key of
// each in the language file: "%1" stands for the version.
namespace about_texts {
inline constexpr std::string_view VersionKey = "AboutVersionLine", Version = "version %1 (Open Source)";
inline constexpr std::string_view SplashVersionKey = "PresentVersionLine", SplashVersion = "version %1";
inline constexpr std::string_view MemoryKey = "MemoryLine", Memory = "Memory available to the system:";
inline constexpr std::string_view BottomKey = "AboutBottomLine",
                                  Bottom = "Halvetto  -  Quorvanta %1, a desktop mathematics toolbox";
// The notes, a key a line ("AboutNote1" ...); lines short enough for the notes
// box at its design width, so that none wraps.
inline constexpr std::string_view Notes[] = {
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
// The text of key with "%1" as the version; the English text when the file lacks it.
std::string versionText(const Language& L, std::string_view key, std::string_view english);
// "  " + the memory words + "  ", as the memory lines begin.
std::string memoryPrefix(const Language& L);
}  // namespace about_texts

}  // namespace qv
