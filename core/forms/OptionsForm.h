#pragma once
// The options dialog (Options > Options..., F10): hints, the graph switches and
// the kept smoothing value, the autosave mode and flags, the process priority
// with a description of each level, and the active language. It edits the
// settings in memory only; the main window stores them at close or on
// Options > save.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "forms/AppState.h"
#include "forms/ControlSettings.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "forms/ModalForm.h"
#include "forms/ProcessPriority.h"

namespace qv {

class TMainForm;

// The autosave modes, as the settings keep them (AutoSave_auto).
enum class AutosaveMode : int { Nothing = 0, ByUser = 1, All = 2 };

class TOptionsForm : public TModalForm {
public:
    static constexpr int ClientWidth = 463, ClientHeight = 175;
    // The count of language files is one byte: the list ends at 255 entries.
    static constexpr int MaxLanguages = 255;
    static constexpr int SmoothMin = 2, SmoothMax = 10;
    // Worker threads of the range tables; 0 is every core of the machine.
    static constexpr int ThreadsMin = 0, ThreadsMax = 256;

    // priority may be null: then no level is ever set (nothing to set it on).
    TOptionsForm(TMainForm& main, Host& host, AppState& app, ProcessPriority* priority);

    TPageControl OptionPages;
    TButton OKBitBtn{"OK"};          // the default button; closes with Ok after its handler
    TButton CancelBitBtn{"Cancel"};  // Esc; closes with Cancel after its handler
    TButton ApplyBitBtn{"Apply"};

    // General
    TTabSheet GeneralPage{"General"};
    TCheckBox GeneralCheckBox1{"Hints", true};
    TCheckBox GraphShowOnBuild{"GraphShowOnBuild", true};
    TCheckBox GeneralCheckBox2{"GeneralCheckBox2", true};
    TLabel GeneralOptLabel1{"GeneralOptLabel1"};
    TEdit GeneralEdit1{"2"};  // read-only: only the spinner changes its number
    TUpDown UpDown1 = smoothSpinner();

    // Autosave
    TTabSheet AutosavePage{"Autosave"};
    TRadioButton SaveAllRadioButton{"Save all", false};
    TRadioButton SaveByUserRadioButton{"user", true};
    TRadioButton SaveNothingRadioButton{"save nothing", false};
    TCheckBox PositionCheckBox{"Position", true};
    TCheckBox ComponentsCheckBox{"Components", true};
    TCheckBox SizeCheckBox{"Size", true};
    TCheckBox NumbersCheckBox = hiddenBox();

    // Priority
    TTabSheet PriorityPage{"Priority"};
    TTrackBar PriorityTrackBar = priorityBar();  // 0 at the top, 5 at the bottom
    TLabel Priority0Label{"Priority0Label"};
    TLabel Priority1Label{"Priority1Label"};
    TLabel Priority2Label{"Priority2Label"};
    TLabel Priority3Label{"Priority3Label"};
    TLabel Priority4Label{"Priority4Label"};
    TLabel Priority5Label{"Priority5Label"};
    TMemo PriorityMemo = descriptionMemo();
    // Empty, or one line saying that the system kept the earlier level.
    TLabel PriorityRefusedLabel{""};
    // How many threads the primes and divisors tables work with.
    TLabel ThreadsLabel{"ThreadsLabel"};
    TEdit ThreadsEdit{"0"};  // read-only: only the spinner changes its number
    TUpDown ThreadsUpDown = threadsSpinner();

    // Languages
    TTabSheet LanguagesPage{"Languages"};
    TListBox LanguageListBox;
    TButton ActiveBitBtn{"Active"};
    TLabel LanguageStaticText{"LanguageStaticText"};
    // File names (without folder) of the listed languages, parallel to LanguageListBox.
    std::vector<std::string> LanguageFileNames;

    void FormCreate();
    void SetCaptions();
    void ApplyLanguage() override { SetCaptions(); }
    void FormShow();
    void OKBitBtnClick();  // OK and Apply
    void CancelBitBtnClick();
    void SaveAllRadioButtonClick();  // "Save all" and "save nothing"
    void SaveByUserRadioButtonClick();  // "user": the flags below decide
    void GeneralCheckBox2Click();  // smoothing on or off, with its value
    void PriorityTrackBarChange();  // the description of the level shown
    void ActiveBitBtnClick();  // the chosen language for every window, now
    void UpDown1Click(bool up);
    void ThreadsUpDownClick(bool up);

    // The settings that the dialog's boxes show, each with its box.
    std::vector<ControlSetting> controlSettings();

    // Moves the bar as the program or the user does; a change reloads the description.
    void setPriorityPosition(int position);

protected:
    void onShow() override { FormShow(); }
    void onOk() override { OKBitBtnClick(); }
    void onCancel() override { CancelBitBtnClick(); }
    bool hasCancel() const override { return true; }

private:
    struct Snapshot {
        bool hints = true, smooth = true, showOnBuild = true;
        int smoothing = 2;
        AutosaveMode radio = AutosaveMode::ByUser;
        bool position = true, size = true, components = true, numbers = false;
        int priority = 2;
        int threads = 0;
    };
    void setAutosaveBoxesEnabled(bool on);
    AutosaveMode selectedMode() const;
    void selectMode(AutosaveMode mode);
    void buildLanguageList();
    void applyPriority(int level);
    void showPriorityRefusal();

    static TUpDown smoothSpinner();
    static TUpDown threadsSpinner();
    static TTrackBar priorityBar();
    static TMemo descriptionMemo();
    static TCheckBox hiddenBox();

    TMainForm& main_;
    Host& host_;
    AppState& app_;
    ProcessPriority* priority_;
    Snapshot snapshot_;
    bool refused_ = false;
    std::string refusedReason_;
};

}  // namespace qv
