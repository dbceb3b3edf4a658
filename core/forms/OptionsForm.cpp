/*
 * Keeps an options dialog, the stored settings and the running program in step. FormCreate fills
 * the controls from the settings, and FormShow takes a snapshot of them that Cancel later puts
 * back. OK copies the controls into the settings and the main form, applies the process priority,
 * then takes a new snapshot. The language choice stands apart: its button writes the setting at
 * once, outside the snapshot. A refused priority is remembered in refused_ and refusedReason_, so
 * that its message survives a change of captions.
 */
#include "forms/OptionsForm.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "base/DecimalText.h"
#include "base/ProgramPaths.h"
#include "base/TextFile.h"
#include "forms/MainForm.h"
#include "forms/Page.h"
#include "forms/WaitForm.h"

namespace qv {

namespace fs = std::filesystem;

TUpDown TOptionsForm::smoothSpinner() {
    return upDown(SmoothMin, SmoothMax, 2);
}

TUpDown TOptionsForm::threadsSpinner() {
    return upDown(ThreadsMin, ThreadsMax, 0);
}

// The starting position 2 matters to FormCreate: a stored level of 2 makes setPriorityPosition
// return early, and the description shown is then the one SetCaptions has already loaded.
TTrackBar TOptionsForm::priorityBar() {
    TTrackBar t;
    t.Min = ProcessPriority::MinLevel;
    t.Max = ProcessPriority::MaxLevel;
    t.Position = 2;
    t.Vertical = true;
    return t;
}

TMemo TOptionsForm::descriptionMemo() {
    TMemo m;
    m.ReadOnly = true;
    m.VerticalScrollBar = true;
    return m;
}

TCheckBox TOptionsForm::hiddenBox() {
    TCheckBox c{"Numbers", false};
    c.Visible = false;
    return c;
}

// priority may be null: applyPriority then does nothing, and the level is still shown and stored.
TOptionsForm::TOptionsForm(TMainForm& main, Host& host, AppState& app, ProcessPriority* priority)
    : TModalForm("Options"), main_(main), host_(host), app_(app), priority_(priority) {}

// One table serves both readControls and writeControls, so a pair added here is loaded and stored
// alike. The autosave mode, the priority and the smoothing value are handled by hand, because they
// need conversion or checks.
std::vector<ControlSetting> TOptionsForm::controlSettings() {
    return {
        {Setting::ShowHint, GeneralCheckBox1},
        {Setting::GraphIsSmooth, GeneralCheckBox2},
        {Setting::GraphShowOnBuild, GraphShowOnBuild},
        {Setting::AutoSave_position, PositionCheckBox},
        {Setting::AutoSave_size, SizeCheckBox},
        {Setting::AutoSave_components, ComponentsCheckBox},
        {Setting::AutoSave_numbers, NumbersCheckBox},
        {Setting::Threads, ThreadsUpDown, ThreadsEdit},
    };
}

void TOptionsForm::FormCreate() {
    const SettingsValues& S = app_.Settings;
    // A failure in the captions costs an error box, not the dialog: the controls below are still
    // filled from the settings.
    try {
        SetCaptions();
    } catch (const std::exception&) {
        main_.ShowErrorBox(ErrorKey::ErrorFileLNG);
    }
    readControls(controlSettings(), S);
    GeneralCheckBox2Click();  // the smoothing value follows its box, as at every showing

    // The four boxes start disabled and are enabled again for ByUser alone; their ticks are kept
    // either way.
    setAutosaveBoxesEnabled(false);
    const auto mode = static_cast<AutosaveMode>(S.mode());  // the settings keep it to 0, 1 or 2
    selectMode(mode);
    if (mode == AutosaveMode::ByUser) setAutosaveBoxesEnabled(true);

    const int stored = S.integer(Setting::priority);
    // The bar shows the nearest level it has, while stored keeps the raw value for the range check
    // at the end of this method.
    setPriorityPosition(std::clamp(stored, PriorityTrackBar.Min, PriorityTrackBar.Max));
    // Languages listed before a file that fails stay in the list and can be chosen.
    try {
        buildLanguageList();
    } catch (const std::exception&) {
        main_.ShowErrorBox(ErrorKey::ErrorFileLNG);
    }
    // A stored level the bar cannot show sets nothing until the user applies one.
    if (stored >= ProcessPriority::MinLevel && stored <= ProcessPriority::MaxLevel) applyPriority(stored);
}

void TOptionsForm::SetCaptions() {
    const Language& L = app_.Lang;
    Caption = L.Caption("OptionsForm");
    QV_CAPTION(L, OKBitBtn);
    QV_CAPTION(L, CancelBitBtn);
    QV_CAPTION(L, ApplyBitBtn);
    QV_CAPTION(L, GeneralPage);
    QV_CAPTION(L, GeneralCheckBox1);
    QV_CAPTION(L, GeneralCheckBox2);
    QV_CAPTION(L, GeneralOptLabel1);
    QV_CAPTION(L, GraphShowOnBuild);
    QV_CAPTION(L, AutosavePage);
    QV_CAPTION(L, SaveAllRadioButton);
    QV_CAPTION(L, SaveByUserRadioButton);
    QV_CAPTION(L, SizeCheckBox);
    QV_CAPTION(L, ComponentsCheckBox);
    QV_CAPTION(L, PositionCheckBox);
    QV_CAPTION(L, NumbersCheckBox);
    QV_CAPTION(L, SaveNothingRadioButton);
    QV_CAPTION(L, PriorityPage);
    QV_CAPTION(L, Priority0Label);
    QV_CAPTION(L, Priority1Label);
    QV_CAPTION(L, Priority2Label);
    QV_CAPTION(L, Priority3Label);
    QV_CAPTION(L, Priority4Label);
    QV_CAPTION(L, Priority5Label);
    QV_CAPTION(L, ThreadsLabel);
    // The caption is looked up again in the new language; the reason in the hint stays as it was
    // given.
    if (refused_) showPriorityRefusal();
    // Called directly, because the bar has not moved and setPriorityPosition would skip the reload
    // of the description.
    PriorityTrackBarChange();
    QV_CAPTION(L, LanguagesPage);
    QV_CAPTION(L, ActiveBitBtn);
    LanguageStaticText.Caption = L.Caption("LanguageStaticText") + "  " + L.Text("Language");
}

void TOptionsForm::FormShow() {
    Snapshot s;
    s.hints = GeneralCheckBox1.Checked;
    s.smooth = GeneralCheckBox2.Checked;
    s.showOnBuild = GraphShowOnBuild.Checked;
    // Text that is not a number becomes 2 in the edit, the spinner and the snapshot together, so
    // Cancel has a valid number to return to.
    if (auto n = parseDecimalInt(GeneralEdit1.Text)) {
        s.smoothing = *n;
    } else {
        s.smoothing = 2;
        GeneralEdit1.Text = "2";
        UpDown1.Position = 2;
    }
    s.radio = selectedMode();
    s.position = PositionCheckBox.Checked;
    s.size = SizeCheckBox.Checked;
    s.components = ComponentsCheckBox.Checked;
    s.numbers = NumbersCheckBox.Checked;
    s.priority = PriorityTrackBar.Position;
    s.threads = ThreadsUpDown.Position;
    snapshot_ = s;
    GeneralCheckBox2Click();
}

void TOptionsForm::OKBitBtnClick() {
    SettingsValues& S = app_.Settings;
    auto storeMode = [&S](AutosaveMode m) { S.setInteger(Setting::AutoSave_auto, static_cast<int>(m)); };
    if (SaveAllRadioButton.Checked) storeMode(AutosaveMode::All);
    if (SaveByUserRadioButton.Checked) storeMode(AutosaveMode::ByUser);
    // Every box's setting keeps what the box shows; the autosave flags also
    // while their boxes are disabled.
    writeControls(controlSettings(), S);
    if (SaveNothingRadioButton.Checked) storeMode(AutosaveMode::Nothing);

    // The level asked for is what is stored, whether or not the system grants it.
    S.setInteger(Setting::priority, PriorityTrackBar.Position);
    // Moving the bar changes just the description; the process gets the new level here.
    applyPriority(PriorityTrackBar.Position);

    main_.ShowHint = GeneralCheckBox1.Checked;
    if (auto n = parseDecimalInt(GeneralEdit1.Text)) {
        S.setInteger(Setting::SmoothOfGraph, *n);
    } else {
        // An unreadable number switches smoothing off. writeControls has already stored the box as
        // it was ticked, so the setting has to be overwritten as well as the box.
        GeneralCheckBox2.Checked = false;
        S.setBoolean(Setting::GraphIsSmooth, false);
        GeneralEdit1.Text = "2";
        UpDown1.Position = 2;
        S.setInteger(Setting::SmoothOfGraph, 2);
    }
    main_.GraphShowOnBuild = GraphShowOnBuild.Checked;
    // Taken from the settings, not from the edit, so the main form works with the value the
    // settings hold.
    main_.SmoothOfGraph = S.integer(Setting::SmoothOfGraph);
    // A later Cancel comes back to what was applied.
    FormShow();
}

// Touches controls only: settings and process priority were not changed since the last OK, so
// there is nothing to undo in them.
void TOptionsForm::CancelBitBtnClick() {
    const Snapshot& s = snapshot_;
    GeneralCheckBox1.Checked = s.hints;
    GeneralCheckBox2.Checked = s.smooth;
    GraphShowOnBuild.Checked = s.showOnBuild;
    GeneralCheckBox2Click();
    GeneralEdit1.Text = std::to_string(s.smoothing);
    // The edit gets the number as it was typed, even outside the spinner's range; the spinner
    // takes the nearest value it allows.
    UpDown1.Position = std::clamp(s.smoothing, UpDown1.Min, UpDown1.Max);
    selectMode(s.radio);
    // All and Nothing share the second branch, since both leave the four boxes disabled.
    if (s.radio == AutosaveMode::ByUser)
        SaveByUserRadioButtonClick();
    else
        SaveAllRadioButtonClick();
    PositionCheckBox.Checked = s.position;
    SizeCheckBox.Checked = s.size;
    ComponentsCheckBox.Checked = s.components;
    NumbersCheckBox.Checked = s.numbers;
    setPriorityPosition(s.priority);
    ThreadsUpDown.Position = s.threads;
    ThreadsEdit.Text = std::to_string(s.threads);
}

void TOptionsForm::SaveAllRadioButtonClick() { setAutosaveBoxesEnabled(false); }
void TOptionsForm::SaveByUserRadioButtonClick() { setAutosaveBoxesEnabled(true); }

void TOptionsForm::GeneralCheckBox2Click() {
    GeneralOptLabel1.Enabled = GeneralCheckBox2.Checked;
    GeneralEdit1.Enabled = GeneralCheckBox2.Checked;
}

void TOptionsForm::UpDown1Click(bool up) {
    // Steps from the typed number, which the spinner may not know yet: with 5 in the edit and the
    // spinner at 2, up aims at 6, not 3. Text that is no number falls back to the spinner, giving
    // 3.
    const int from = parseDecimalInt(GeneralEdit1.Text).value_or(UpDown1.Position);
    UpDown1.Position = std::clamp(from + (up ? 1 : -1), UpDown1.Min, UpDown1.Max);
    GeneralEdit1.Text = std::to_string(UpDown1.Position);
}

void TOptionsForm::ThreadsUpDownClick(bool up) {
    ThreadsUpDown.Position = std::clamp(ThreadsUpDown.Position + (up ? 1 : -1), ThreadsUpDown.Min, ThreadsUpDown.Max);
    ThreadsEdit.Text = std::to_string(ThreadsUpDown.Position);
}

void TOptionsForm::setPriorityPosition(int position) {
    position = std::clamp(position, PriorityTrackBar.Min, PriorityTrackBar.Max);
    // An unchanged position returns early, which spares reading the file again and a second error
    // box if it is missing.
    if (position == PriorityTrackBar.Position) return;
    PriorityTrackBar.Position = position;
    PriorityTrackBarChange();
}

void TOptionsForm::PriorityTrackBarChange() {
    // Keeps the index inside PriorityFiles: with six names, position 7 would read the last one,
    // index 5.
    const int level = std::clamp(PriorityTrackBar.Position, 0, static_cast<int>(main_.PriorityFiles.size()) - 1);
    const fs::path file =
        resolveProgramPath(app_.HomeFolder, "DATA\\" + main_.PriorityFiles[static_cast<size_t>(level)]);
    std::error_code ec;
    // A file that is absent and one that fails to read both fall through to the error below, and
    // the memo keeps its previous text.
    if (fs::is_regular_file(file, ec)) {
        if (auto lines = readTextLines(file)) {
            PriorityMemo.Lines = std::move(*lines);
            return;
        }
    }
    // Without a language file every description is missing: one box about the language is enough.
    if (!app_.Lang.LanguageMissing) main_.ShowErrorBox(ErrorKey::ErrorFilePriority);
}

void TOptionsForm::ActiveBitBtnClick() {
    const int i = LanguageListBox.ItemIndex;
    // With nothing selected ItemIndex is negative: the path stays, yet LanguageChanged still runs
    // with the current language.
    if (i >= 0 && static_cast<size_t>(i) < LanguageFileNames.size()) {
        const std::string path = "DATA\\" + LanguageFileNames[static_cast<size_t>(i)];
        app_.Settings.setText(Setting::LanguagePath, path);
        app_.Lang.LanguagePath = path;
    }
    main_.LanguageChanged();
}

void TOptionsForm::setAutosaveBoxesEnabled(bool on) {
    for (TCheckBox* b : {&PositionCheckBox, &ComponentsCheckBox, &SizeCheckBox, &NumbersCheckBox}) b->Enabled = on;
}

AutosaveMode TOptionsForm::selectedMode() const {
    if (SaveNothingRadioButton.Checked) return AutosaveMode::Nothing;
    if (SaveAllRadioButton.Checked) return AutosaveMode::All;
    // Also the answer when no button is checked.
    return AutosaveMode::ByUser;
}

// Sets all three buttons, so exactly one ends up checked.
void TOptionsForm::selectMode(AutosaveMode mode) {
    SaveNothingRadioButton.Checked = mode == AutosaveMode::Nothing;
    SaveAllRadioButton.Checked = mode == AutosaveMode::All;
    SaveByUserRadioButton.Checked = mode == AutosaveMode::ByUser;
}

// Appends without clearing, so a second call would list the languages twice.
void TOptionsForm::buildLanguageList() {
    std::vector<fs::path> files;
    std::error_code ec;
    const fs::path folder = resolveProgramPath(app_.HomeFolder, "DATA");
    // The error_code forms make a missing or unreadable folder end the loop quietly, leaving the
    // list empty or short instead of throwing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (!equalIgnoringCase(p.extension().string(), ".lng")) continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        files.push_back(p);
    }
    // Listed by name, so that the list reads the same on every start.
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    for (const fs::path& p : files) {
        // The limit comes after sorting, so the names kept are the first in order, not whichever
        // the folder returned first.
        if (static_cast<int>(LanguageListBox.Items.size()) >= MaxLanguages) break;
        auto lines = readTextLines(p);
        if (!lines) throw std::runtime_error("cannot read the language file " + p.string());
        std::string name = DisplayName(*lines);  // throws for an empty file or a last "<language>" line
        // Both lists grow together, after everything that can reject the file, because
        // ActiveBitBtnClick uses the list box index to find the file name.
        LanguageFileNames.push_back(p.filename().string());
        LanguageListBox.Items.push_back(std::move(name));
    }
}

void TOptionsForm::applyPriority(int level) {
    if (!priority_) return;
    std::string reason;
    if (priority_->apply(level, reason)) {
        refused_ = false;
        refusedReason_.clear();
        PriorityRefusedLabel.Caption.clear();
        PriorityRefusedLabel.Hint.clear();
    } else {
        // Remembered beyond this call so that SetCaptions can show the refusal again; the next
        // level granted clears it.
        refused_ = true;
        refusedReason_ = reason;
        showPriorityRefusal();
    }
}

void TOptionsForm::showPriorityRefusal() {
    PriorityRefusedLabel.Caption = app_.Lang.Text("PriorityRefused");
    PriorityRefusedLabel.Hint = refusedReason_;
}

}  // namespace qv
