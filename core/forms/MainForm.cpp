#include "forms/MainForm.h"

#include <array>
#include <exception>
#include <filesystem>
#include <system_error>

#include "base/DecimalText.h"
#include "base/PatternText.h"
#include "forms/AboutForm.h"
#include "forms/PresentForm.h"
#include "base/ProgramPaths.h"
#include "forms/DesktopCalculators.h"
#include "i18n/FailureText.h"
#include "settings/SettingsStore.h"

namespace qv {

TMainForm::TMainForm(Host& host, AppState& app)
    : TMainState(host, app),
      TGraphPage(context()),
      TGeneralPage(context()),
      TSystemPage(context()),
      TDivizorsPage(context()),
      TSimplePage(context()),
      TXPage(context()),
      TMnPage(context()) {
    // The design page; a first start opens on the stored default (page 6) instead.
    MainPages.ActivePageIndex = 0;
    StatusBar1.PanelWidths = {350, 300};
    StatusBar1.Panels = {"", ""};
    Width = DesignWidth;
    Height = DesignHeight;

    // Features that are not built yet are shown, disabled.
    for (TButton* b : {&GraphBitBtn2, &GraphBitBtn3, &GraphBitBtn4}) b->Enabled = false;
}

TTabSheet& TMainForm::page(int index) {
    std::array<TTabSheet*, PageCount> pages{&GraphPage, &GeneralNumberPage, &SystemPage, &DivizorsPage,
                                            &SimplePage, &XPage, &MnPage};
    if (index < 0 || index >= PageCount) index = 0;
    return *pages[static_cast<size_t>(index)];
}

void TMainForm::ShowErrorBox(ErrorKey key) {
    host_.messageBox(app_.Errors.text(key), app_.Errors.text(ErrorKey::ErrorMain), MsgIcon::Error,
                     MsgButtons::Ok);
}

void TMainForm::ShowSettingsProblem(const SettingsProblem& problem) {
    std::string text;
    switch (problem.kind) {
    case SettingsProblem::Kind::None:
        return;
    case SettingsProblem::Kind::BadLine:
        // The number only: the line may hold anything, binary bytes included.
        text = fillPattern(textOr(app_.Lang, "ErrorsRegIniLine",
                                  "Line %1 of the settings file %2 cannot be read. The other settings were read; "
                                  "the line will be kept as a comment."),
                           {std::to_string(problem.line), problem.reason});
        break;
    case SettingsProblem::Kind::Locked:
        text = textOr(app_.Lang, "ErrorsRegIniLock",
                      "The settings were not saved: another program holds the settings file.") +
               "\n" + problem.reason;
        break;
    case SettingsProblem::Kind::Unreadable:
    case SettingsProblem::Kind::Failed:
        text = app_.Errors.text(ErrorKey::ErrorsRegIni) + "\n" + problem.reason;
        break;
    }
    host_.messageBox(text, app_.Errors.text(ErrorKey::ErrorMain), MsgIcon::Error, MsgButtons::Ok);
}

void TMainForm::FormCreate() {
    GraphZoom = 100;
    // The settings name the language file, so they come first. Without a store
    // (the command line, tests of single pages) the window keeps its design state.
    try {
        GetFromRegIni();
    } catch (const std::exception&) {
        ShowErrorBox(ErrorKey::ErrorsRegIni);
    }
    try {
        SetCaptions();
    } catch (const std::exception&) {
        ShowErrorBox(ErrorKey::ErrorFileLNG);
    }
    // Said once the language is loaded. A file that did not read is left as it
    // is; lines that did not read become comments at the next save.
    if (RegIni) ShowSettingsProblem(RegIni->readProblem());
    if (!LoadEquationHistory()) ShowErrorBox(ErrorKey::NotFileEqaution);
    fitColumns();
    MainPagesChange();
}

void TMainForm::fitColumns() {
    TGeneralPage::fitColumns();
    TDivizorsPage::fitColumns();
    TSimplePage::fitColumns();
}

void TMainForm::FormShow() {
    // Without a splash window in front, showing the window is what enables it.
    if (PresentForm)
        PresentForm->MainFormShow();
    else
        Enabled = true;
}

void TMainForm::FormClose() {
    bool saved = true;
    try {
        SetToRegIni();
    } catch (const std::exception&) {
        saved = false;
    }
    // Raised also when writing failed: the window closes all the same, and a
    // computation still pumping events must end with it.
    app_.StopFlag = true;
    if (saved) return;
    if (const SettingsProblem why = RegIni ? RegIni->saveProblem() : SettingsProblem{};
        why.kind != SettingsProblem::Kind::None)
        ShowSettingsProblem(why);
    else
        ShowErrorBox(ErrorKey::ErrorsRegIni);
}

void TMainForm::FormResize() {
    fitValueColumn();
    if (DivStringGrid1.ColWidths.size() >= 3)
        DivStringGrid1.ColWidths[1] = DivStringGrid1.Width - DivStringGrid1.ColWidths[0] - DivStringGrid1.ColWidths[2] - 25;

    const int L = SysPanel2.Left;
    const int R = SysUpDown5.Left + SysUpDown5.Width;
    const int w = (R - L - 6) / 3;  // integer division truncates toward zero
    SysBitBtn1.Left = L;
    SysBitBtn1.Width = w;
    SysBitBtn2.Left = L + w + 3;
    SysBitBtn2.Width = w;
    SysBitBtn3.Left = L + 2 * w + 6;
    SysBitBtn3.Width = R - SysBitBtn3.Left;

    GraphPanelResize();
}

std::string TMainForm::activePageName() {
    // The caption as the tab shows it: "&&" stands for one ampersand there.
    std::string caption = page(MainPages.ActivePageIndex).Caption;
    for (size_t p; (p = caption.find("&&")) != std::string::npos;) caption.erase(p, 1);
    return caption;
}

void TMainForm::MainPagesChange() {
    StatusBar1.Panels[1] = activePageName();
    StatusBar1.Panels[0].clear();
}

void TMainForm::LanguageChanged() {
    SetCaptions();
    fitColumns();
    // A message of the old language goes with it.
    StatusBar1.setPanel(0, "", "");
    StatusBar1.Panels[1] = activePageName();
    if (PresentForm) PresentForm->ApplyLanguage(app_.Lang);
    for (TLanguageTexts* w : Windows) w->ApplyLanguage();
}

void TMainForm::SysPanel1MouseMove(TPanel& panel) {
    panel.Hint = panel.Caption;
    StatusBar1.Panels[1] = panel.Caption;
}

void TMainForm::MFile3Click() { host_.closeMainWindow(); }

namespace {
// The desktop could not open something: the user is told what.
void showShellError(Host& host, const AppState& app, const std::string& what) {
    host.messageBox(textOr(app.Lang, "ErrorShellOpen", "Cannot open:") + " " + what,
                    app.Errors.text(ErrorKey::ErrorMain), MsgIcon::Error, MsgButtons::Ok);
}
}  // namespace

void TMainForm::MTools1Click() {
    if (!host_.startCalculator()) showShellError(host_, app_, desktopCalculatorList());
}

// The page named by the language file, so that each language has its own help.
void TMainForm::MHelp1Click() {
    const std::string page = textOr(app_.Lang, "HelpIndex", "Help\\index.htm");
    if (page.find("://") != std::string::npos) {
        if (!host_.openWithDesktop(page)) showShellError(host_, app_, page);
        return;
    }
    const std::string path = resolveProgramPath(app_.HomeFolder, page).string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        showShellError(host_, app_, path);
    } else if (!host_.openWithDesktop(path)) {
        // The page is there: what is missing is a program that shows it.
        host_.messageBox(fillPattern(textOr(app_.Lang, "ErrorNoOpener", "No program is registered to open %1"), {path}),
                         app_.Errors.text(ErrorKey::ErrorMain), MsgIcon::Error, MsgButtons::Ok);
    }
}

void TMainForm::MHelp2Click() {
    if (AboutForm) AboutForm->ShowModal();
}


}  // namespace qv
