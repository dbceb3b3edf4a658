/*
 * Moves values between the settings and the controls that show them. Each entry holds one control
 * pointer in a variant, and std::visit picks the lambda for its kind, so reading, writing and the
 * type query each decide by the control held. Colours and spinners are converted on the way; check
 * boxes and texts pass unchanged.
 */
#include "forms/ControlSettings.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace qv {

namespace {

// The settings keep colours as 00BBGGRR, the controls as 0xRRGGBB.
std::uint32_t fromStoredColor(std::int32_t stored) {
    const auto v = static_cast<std::uint32_t>(stored);
    // Swaps the outer bytes, keeps the middle one and drops the top one: 0x00FF8040 becomes
    // 0x4080FF.
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

std::int32_t toStoredColor(std::uint32_t rgb) {
    // The swap is its own inverse, so one function serves both directions.
    return static_cast<std::int32_t>(fromStoredColor(static_cast<std::int32_t>(rgb & 0xFFFFFF)));
}

template <class... F> struct Overloaded : F... {
    using F::operator()...;
};
template <class... F> Overloaded(F...) -> Overloaded<F...>;

}  // namespace

SettingType ControlSetting::controlType() const {
    // A control kind added to the variant must be accepted by a lambda here, in read and in write,
    // or the visit does not compile.
    return std::visit(Overloaded{[](TCheckable*) { return SettingType::Boolean; },
                                 [](TEdit*) { return SettingType::Text; },
                                 [](TComboBox*) { return SettingType::Text; },
                                 [](TColorBox*) { return SettingType::Integer; },
                                 [](TSpeedButton*) { return SettingType::Boolean; },
                                 [](SpinField) { return SettingType::Integer; }},
                      control_);
}

void ControlSetting::read(const SettingsValues& S) const {
    std::visit(Overloaded{[&](TCheckable* c) { c->Checked = S.boolean(id_); },
                          [&](TEdit* c) { c->Text = S.text(id_); },
                          [&](TComboBox* c) { c->Text = S.text(id_); },
                          [&](TColorBox* c) { c->Selected = fromStoredColor(S.integer(id_)); },
                          [&](TSpeedButton*) {
                              // A stored false leaves the button as it is. The press_ test matters
                              // because calling an empty std::function throws.
                              if (S.boolean(id_) && press_) press_();
                          },
                          [&](SpinField c) {
                              // With bounds 0 to 100, a stored 250 shows as 100, and a later write
                              // stores that 100. The field takes its text from the clamped
                              // position so the two agree.
                              c.spinner->Position = std::clamp(S.integer(id_), c.spinner->Min, c.spinner->Max);
                              c.field->Text = std::to_string(c.spinner->Position);
                          }},
               control_);
}

void ControlSetting::write(SettingsValues& S) const {
    std::visit(Overloaded{[&](TCheckable* c) { S.setBoolean(id_, c->Checked); },
                          [&](TEdit* c) { S.setText(id_, c->Text); },
                          [&](TComboBox* c) { S.setText(id_, c->Text); },
                          [&](TColorBox* c) { S.setInteger(id_, toStoredColor(c->Selected)); },
                          [&](TSpeedButton* c) { S.setBoolean(id_, c->Down); },
                          [&](SpinField c) { S.setInteger(id_, c.spinner->Position); }},
               control_);
}

}  // namespace qv
