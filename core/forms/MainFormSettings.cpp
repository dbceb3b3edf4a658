// The main window's settings between runs: what GetFromRegIni reads into the
// window and SetToRegIni writes back, and the two Options menu items.

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "forms/MainForm.h"
#include "forms/OptionsForm.h"
#include "settings/SettingsStore.h"

namespace qv {

namespace {

// Stored colours have red in the lowest byte (00BBGGRR); the colour boxes hold 0xRRGGBB.
std::uint32_t swapRedBlue(std::uint32_t c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
std::uint32_t fromStoredColor(std::int32_t stored) { return swapRedBlue(static_cast<std::uint32_t>(stored)); }
std::int32_t toStoredColor(std::uint32_t rgb) { return static_cast<std::int32_t>(swapRedBlue(rgb & 0xFFFFFFu)); }

}  // namespace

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
    app_.Lang.LanguagePath = app_.LanguageOption ? *app_.LanguageOption : S.text(Setting::LanguagePath);
    ShowHint = S.boolean(Setting::ShowHint);

    // An unread components group leaves the controls in their design state.
    if (S.groupRead(SettingGroup::Components)) applyStoredComponents();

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

void TMainForm::applyStoredComponents() {
    const SettingsValues& S = app_.Settings;
    // A page index the window does not have leaves the stored default's page.
    const std::int32_t page = S.integer(Setting::ActivePage);
    MainPages.ActivePageIndex = page >= 0 && page < PageCount ? page : 6;
    XRadioButton1.Checked = S.boolean(Setting::XRadioButton);
    XRadioButton2.Checked = !XRadioButton1.Checked;

    GraphColorBox1.Selected = fromStoredColor(S.integer(Setting::Graph1Color1));
    GraphColorBox2.Selected = fromStoredColor(S.integer(Setting::Graph1Color2));
    GraphColorBox3.Selected = fromStoredColor(S.integer(Setting::Graph2Color1));
    GraphColorBox4.Selected = fromStoredColor(S.integer(Setting::Graph2Color2));
    GraphSpeedButton2.Down = S.boolean(Setting::IsHand);
    GraphSpeedButton1.Down = !GraphSpeedButton2.Down;
    GraphCheckBox1.Checked = S.boolean(Setting::Graph1);
    GraphCheckBox2.Checked = S.boolean(Setting::Graph2);
    GraphCheckBox3.Checked = S.boolean(Setting::Line);
    GraphEdit1.Text = S.text(Setting::X1String);
    GraphEdit2.Text = S.text(Setting::X2String);
    GraphEdit3.Text = S.text(Setting::Step);
    GraphEdit4.Text = S.text(Setting::StepLine);
    GraphEdit5.Text = S.text(Setting::FromX);
    GraphEdit6.Text = S.text(Setting::FromY);
    runGraphCheckHandlers();

    // A hand-edited count of millions of columns would not fit in memory.
    const int columns = std::clamp<std::int32_t>(S.integer(Setting::SimpleColCount), 1, MaxStoredColumns);
    SimpleStringGrid1.ColCount = columns;
    SimpleStringGrid1.ColWidths.resize(static_cast<size_t>(columns), SimpleStringGrid1.ColWidths.empty()
                                                                          ? TSimplePage::DesignColumnWidth
                                                                          : SimpleStringGrid1.ColWidths.front());
    N6.Enabled = columns > 1;
}

// GraphCheckBox1 and GraphCheckBox3 enable or disable the graph controls that
// depend on them; their click handlers belong to the graph page and run here
// once the stored values are in.
void TMainForm::runGraphCheckHandlers() {
    GraphCheckBox1Click();
    GraphCheckBox2Click();
    GraphCheckBox3Click();
}

void TMainForm::storeComponents() {
    SettingsValues& S = app_.Settings;
    S.setInteger(Setting::ActivePage, MainPages.ActivePageIndex);
    S.setBoolean(Setting::XRadioButton, XRadioButton1.Checked);
    S.setInteger(Setting::SimpleColCount, SimpleStringGrid1.ColCount);
    S.setInteger(Setting::Graph1Color1, toStoredColor(GraphColorBox1.Selected));
    S.setInteger(Setting::Graph1Color2, toStoredColor(GraphColorBox2.Selected));
    S.setInteger(Setting::Graph2Color1, toStoredColor(GraphColorBox3.Selected));
    S.setInteger(Setting::Graph2Color2, toStoredColor(GraphColorBox4.Selected));
    S.setBoolean(Setting::IsHand, GraphSpeedButton2.Down);
    S.setBoolean(Setting::GraphPageFirstVisible, GraphPageFirstVisible);
    S.setBoolean(Setting::Graph1, GraphCheckBox1.Checked);
    S.setBoolean(Setting::Graph2, GraphCheckBox2.Checked);
    S.setBoolean(Setting::Line, GraphCheckBox3.Checked);
    S.setText(Setting::X1String, GraphEdit1.Text);
    S.setText(Setting::X2String, GraphEdit2.Text);
    S.setText(Setting::Step, GraphEdit3.Text);
    S.setText(Setting::StepLine, GraphEdit4.Text);
    S.setText(Setting::FromX, GraphEdit5.Text);
    S.setText(Setting::FromY, GraphEdit6.Text);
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
    writeSettings(*RegIni, S, now.Show);
    std::string reason;
    if (!RegIni->save(reason)) throw std::runtime_error(reason);
}

void TMainForm::MOptions2Click() { SetToRegIni(); }

void TMainForm::MOptions3Click() {
    if (OptionsForm) OptionsForm->ShowModal();
}

}  // namespace qv
