#pragma once
// A setting that a control shows, declared once with its control: the same
// entry reads the setting into the control and writes the control back, so
// the two directions cannot drift apart. A window lists its entries in one
// function and runs readControls and writeControls over them.

#include <functional>
#include <span>
#include <variant>

#include "forms/Controls.h"
#include "settings/SettingsValues.h"

namespace qv {

class ControlSetting {
public:
    // A check box or radio button: Checked is the Boolean.
    ControlSetting(Setting id, TCheckable& box) : id_(id), control_(&box) {}
    // An edit field or an editable list: its text, kept exactly.
    ControlSetting(Setting id, TEdit& edit) : id_(id), control_(&edit) {}
    ControlSetting(Setting id, TComboBox& box) : id_(id), control_(&box) {}
    // A colour box: the control holds 0xRRGGBB, the setting 00BBGGRR.
    ControlSetting(Setting id, TColorBox& box) : id_(id), control_(&box) {}
    // A speed button that stays down: Down is written; a stored "down" is read
    // by pressing it, so that the button's handler decides what follows.
    ControlSetting(Setting id, TSpeedButton& button, std::function<void()> press)
        : id_(id), control_(&button), press_(std::move(press)) {}
    // A spinner and the read-only field that shows its number: the stored
    // integer is kept within the spinner's bounds, and the spinner is written.
    ControlSetting(Setting id, TUpDown& spinner, TEdit& field) : id_(id), control_(SpinField{&spinner, &field}) {}

    Setting id() const { return id_; }
    // The type of setting this control can hold (what the settings table must say).
    SettingType controlType() const;

    void read(const SettingsValues& S) const;
    void write(SettingsValues& S) const;

private:
    struct SpinField {
        TUpDown* spinner;
        TEdit* field;
    };
    Setting id_;
    std::variant<TCheckable*, TEdit*, TComboBox*, TColorBox*, TSpeedButton*, SpinField> control_;
    std::function<void()> press_;
};

inline void readControls(std::span<const ControlSetting> entries, const SettingsValues& S) {
    for (const ControlSetting& e : entries) e.read(S);
}

inline void writeControls(std::span<const ControlSetting> entries, SettingsValues& S) {
    for (const ControlSetting& e : entries) e.write(S);
}

}  // namespace qv
