#pragma once
// The main window: menu, status bar and seven tab pages. Each page is a class
// of its own (forms/pages/) that sees only its controls and the shared state
// below; the handlers keep the names the program gives them, on this window.
// Everything the window needs from outside goes through Host.

#include <array>
#include <string>
#include <vector>

#include "forms/AppState.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "forms/LanguageTexts.h"
#include "forms/MainFormControls.h"
#include "forms/Page.h"
#include "forms/pages/DivizorsPage.h"
#include "forms/pages/GeneralPage.h"
#include "forms/pages/GraphPage.h"
#include "forms/pages/MnPage.h"
#include "forms/pages/SimplePage.h"
#include "forms/pages/SystemPage.h"
#include "forms/pages/XPage.h"

namespace qv {

class TPresentForm;
struct ExportServices;
class TAboutForm;
class TOptionsForm;
class SettingsStore;
struct SettingsProblem;

// What the main window shares with its pages; built before them.
struct TMainState {
    TMainState(Host& host, AppState& app) : host_(host), app_(app) {}
    PageContext context() { return PageContext{host_, app_, StatusBar1, WaitForm, ActiveControl}; }

    Host& host_;
    AppState& app_;
    TStatusBar StatusBar1;
    // The wait window, once the program entry has created it.
    TWaitForm* WaitForm = nullptr;
    std::string ActiveControl;  // name of the field the focus moves to after a handler
};

class TMainForm : private TMainState,
                  public TMainMenuControls,
                  public TGraphPage,
                  public TGeneralPage,
                  public TSystemPage,
                  public TDivizorsPage,
                  public TSimplePage,
                  public TXPage,
                  public TMnPage {
public:
    TMainForm(Host& host, AppState& app);

    static constexpr int PageCount = 7;
    static constexpr int DesignWidth = 561, DesignHeight = 432;
    static constexpr int MinWidth = 559, MinHeight = 373;

    std::string Caption = "Quorvanta - version 2";
    bool Enabled = false;  // created disabled; enabled once the start-up windows are gone
    bool ShowHint = true;
    int Width = 0, Height = 0;
    TPageControl MainPages;
    using TMainState::ActiveControl;
    using TMainState::StatusBar1;
    using TMainState::WaitForm;

    // Texts kept by the caption loader for the options dialog.
    std::array<std::string, 6> PriorityFiles;

    TTabSheet& page(int index);

    // Window events.
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormResize();
    void MainPagesChange();
    // Loads the language file and applies every caption; a failure ends it early
    // and reaches the caller, with the texts set so far kept.
    void SetCaptions();
    // A language switch: the language and hint files are loaded again and every
    // window takes their texts; settings, history and window places stay.
    void LanguageChanged();
    // The windows besides this one, in the order they were made (the window
    // registry fills it); a language switch re-applies their texts.
    std::vector<TLanguageTexts*> Windows;
    void SysPanel1MouseMove(TPanel& panel);

    // Menu.
    void MFile3Click();  // File > Exit
    // File > Export: the general, divisors and primes tables as a new workbook.
    void Im1Click();
    void im2Click();  // File > Export > the divisors table
    void im3Click();  // File > Export > the primes table
    // What the export writes with; set by the program entry (none: the items stay disabled).
    ExportServices* Exporter = nullptr;
    void MTools1Click();  // Tools > the desktop calculator
    void MHelp1Click();  // Help > the help page
    void MHelp2Click();  // Help > about

    // The error box: the entry's text, captioned with the ErrorMain text.
    void ShowErrorBox(ErrorKey key);
    // The box of a problem with the settings file: the ErrorsRegIni text with
    // the reason, or the words of a line that does not read or of a file that
    // another program holds.
    void ShowSettingsProblem(const SettingsProblem& problem);

    // The splash window while the program starts; it decides when this window is enabled.
    TPresentForm* PresentForm = nullptr;
    // The About window, made after this one; Help > about shows it.
    TAboutForm* AboutForm = nullptr;

    // Settings between runs (MainFormSettings.cpp). The program entry gives the
    // store before the window is created; a window without one (the command
    // line, tests of single pages) keeps its design state and stores nothing.
    SettingsStore* RegIni = nullptr;
    // The settings as last read or written: what is still as it was there is
    // no change of this run, and another program's newer value of it stays.
    SettingsValues SettingsAsRead;
    // Reads the settings into AppState::Settings and applies them to this window.
    void GetFromRegIni();
    // Puts this window's state into the settings and writes them; a store that
    // cannot be written throws with its reason.
    void SetToRegIni();
    // The settings of the number pages' controls (the graph page has its own).
    std::vector<ControlSetting> pageSettings();
    void MOptions2Click();  // Options > save
    void MOptions3Click();  // Options > Options...
    // The options dialog, once the program entry has created it.
    TOptionsForm* OptionsForm = nullptr;
    // The most columns a stored primes table is given back.
    static constexpr int MaxStoredColumns = 1000;

    Host& host() { return host_; }
    AppState& app() { return app_; }

private:
    using TMainState::app_;
    using TMainState::host_;
    void loadMessages();
    // Grid columns wide enough for their values and the language's titles.
    void fitColumns();
    std::string activePageName();
    void applyMenuCaptions(const Language& L);
    void applyStoredComponents();
    void storeComponents();
};

}  // namespace qv
