#pragma once
// The splash window: the program's picture with the system and memory lines.
// It is the first window of the process and stays up until it has stood for
// 1.5 s and the main window is on the screen; hiding it enables the main window.

#include <cstdint>
#include <optional>
#include <string_view>

#include "forms/Controls.h"
#include "forms/Host.h"
#include "forms/SystemFacts.h"
#include "i18n/Language.h"

namespace qv {

class TMainForm;

class TPresentForm {
public:
    static constexpr int ClientWidth = 594, ClientHeight = 409;
    static constexpr int TimerInterval = 1500;
    // The design texts. The system line stays as designed until the About
    // window, created later, writes the real one.
    static constexpr std::string_view SystemDesignText = "  Linux";
    static constexpr std::string_view MemoryDesignText = "  Memory available to the system:  ";
    static constexpr std::string_view VersionText = "version 2.1";

    TPresentForm(Host& host, SystemFacts& facts);

    TImage PresentImage;  // the splash picture, stretched over the window, busy pointer
    TLabel Label2{std::string(SystemDesignText)};  // lower left, white, transparent
    TLabel Label1{std::string(MemoryDesignText)};  // under Label2, white, transparent
    TLabel Label3{std::string(VersionText)};       // lower right, right-aligned, white on black
    TTimer Timer1;
    bool Visible = true;  // visible from its creation

    // The main window, once it exists (it is created after the splash window).
    TMainForm* MainForm = nullptr;
    // The program's language: once its file was found missing (the box
    // "Cannot find file" has been shown), the splash window stays away.
    const Language* Lang = nullptr;

    void FormCreate();
    // The version and memory words in the language loaded (the splash window is
    // made before the language file is read, so it starts in English).
    void ApplyLanguage(const Language& L);
    void Timer1Timer();
    void FormHide();  // enables the main window
    // The main window's show rule: when the timer has already fired, the splash goes now.
    void MainFormShow();

    void Hide();
    // An error box during the main window's creation would stand behind the
    // splash window: it steps aside for the box and comes back with its time
    // started anew. Stepping aside does not enable the main window.
    void HideForBox();
    void ShowAfterBox();

    bool mainFormVisible() const { return mainVisible_; }

private:
    Host& host_;
    SystemFacts& facts_;
    bool mainVisible_ = false;
    bool steppedAside_ = false;
    bool goneForGood_ = false;  // hidden after the language box; the main window's showing enables it
    std::optional<std::uint64_t> memoryKB_;
};

}  // namespace qv
