// The main window's settings between runs: what GetFromRegIni reads into the
// window and SetToRegIni writes back, and the two Options menu items.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

#include "forms/MainForm.h"
#include "forms/OptionsForm.h"
#include "settings/SettingsStore.h"

namespace qv {

void TMainForm::GetFromRegIni() {
    if (!RegIni) return;
    const WindowPlacement now = host_.mainWindowPlacement();
    WindowMetrics metrics;
    metrics.width = now.Width;
    metrics.height = now.Height;
    metrics.screens = host_.screens();
    if (!metrics.screens.empty()) metrics.screen = metrics.screens.front();
    // The language path's default is the first choice, never a --language of this run.
    SettingsValues& S = app_.Settings;
    S = readSettings(*RegIni, SettingsDefaults{"Data\\russian.lng", app_.DecimalSeparator, metrics});
    SettingsAsRead = S;
    app_.Lang.LanguagePath = app_.LanguageOption ? *app_.LanguageOption : S.text(Setting::LanguagePath);
    ShowHint = S.boolean(Setting::ShowHint);

    // The graph options are taken as read. An unread components group leaves the
    // number pages in their design state and the graph page as at a first start.
    applyGraphOptions(S);
    if (S.groupRead(SettingGroup::Components))
        applyStoredComponents();
    else
        applyGraphInputs(S);

    // The size and place are those of the normal state, also for a window that
    // opens maximized: un-maximizing it gives back the size it last had.
    WindowPlacement place;
    place.Show = S.integer(Setting::WindowState) == 1 ? WindowShow::Maximized : WindowShow::Normal;
    place.Width = S.integer(Setting::Width);
    place.Height = S.integer(Setting::Height);
    place.Left = S.integer(Setting::Left);
    place.Top = S.integer(Setting::Top);
    Width = place.Width;
    Height = place.Height;
    host_.setMainWindowPlacement(place);
}

std::vector<ControlSetting> TMainForm::pageSettings() { return {{Setting::XRadioButton, XRadioButton1}}; }

void TMainForm::applyStoredComponents() {
    const SettingsValues& S = app_.Settings;
    // A page index the window does not have leaves the stored default's page.
    const std::int32_t page = S.integer(Setting::ActivePage);
    MainPages.ActivePageIndex = page >= 0 && page < PageCount ? page : 6;
    readControls(pageSettings(), S);
    XRadioButton2.Checked = !XRadioButton1.Checked;

    applyGraphInputs(S);

    // A hand-edited count of millions of columns would not fit in memory.
    const int columns = std::clamp<std::int32_t>(S.integer(Setting::SimpleColCount), 1, MaxStoredColumns);
    SimpleStringGrid1.ColCount = columns;
    SimpleStringGrid1.ColWidths.resize(static_cast<size_t>(columns), SimpleStringGrid1.ColWidths.empty()
                                                                          ? TSimplePage::DesignColumnWidth
                                                                          : SimpleStringGrid1.ColWidths.front());
    N6.Enabled = true;  // at every start, whatever the count; its click greys it at one column
}

void TMainForm::storeComponents() {
    SettingsValues& S = app_.Settings;
    S.setInteger(Setting::ActivePage, MainPages.ActivePageIndex);
    writeControls(pageSettings(), S);
    S.setInteger(Setting::SimpleColCount, SimpleStringGrid1.ColCount);
    storeGraphSettings(S);
}

void TMainForm::SetToRegIni() {
    if (!RegIni) return;
    // The settings follow the window whatever the flags say; the flags and the
    // mode decide only what reaches the store.
    storeComponents();
    SettingsValues& S = app_.Settings;
    const WindowPlacement now = host_.mainWindowPlacement();
    S.setInteger(Setting::Left, now.Left);
    S.setInteger(Setting::Top, now.Top);
    S.setInteger(Setting::Width, now.Width);
    S.setInteger(Setting::Height, now.Height);
    writeSettings(*RegIni, S, now.Show, &SettingsAsRead);
    std::string reason;
    if (!RegIni->save(reason)) throw std::runtime_error(reason);
    SettingsAsRead = S;
}

void TMainForm::MOptions2Click() {
    try {
        SetToRegIni();
    } catch (const std::exception&) {
        // The store says what went wrong with its file; any other failure goes
        // to the report of unexpected failures.
        if (!RegIni || RegIni->saveProblem().kind == SettingsProblem::Kind::None) throw;
        ShowSettingsProblem(RegIni->saveProblem());
    }
}

void TMainForm::MOptions3Click() {
    if (OptionsForm) OptionsForm->ShowModal();
}

}  // namespace qv
