// The graph options in the settings: one list says which member is which
// setting, for reading at start-up and for every writing (the graph-options
// dialog's apply and the main window's close).

#include <variant>

#include "forms/pages/GraphPage.h"

namespace qv {

namespace {

struct OptionEntry {
    Setting id;
    std::variant<int TGraphOptionValues::*, bool TGraphOptionValues::*> member;
};

constexpr OptionEntry GraphOptionEntries[] = {
    {Setting::FGIndex, &TGraphOptionValues::FGIndex},
    {Setting::BGIndex, &TGraphOptionValues::BGIndex},
    {Setting::IsVisOpt, &TGraphOptionValues::IsVisOpt},
    {Setting::StandartSize, &TGraphOptionValues::StandartSize},
    {Setting::stretch, &TGraphOptionValues::stretch},
    {Setting::GraphH, &TGraphOptionValues::GraphH},
    {Setting::GraphW, &TGraphOptionValues::GraphW},
    {Setting::IndexVis, &TGraphOptionValues::IndexVis},
    {Setting::BreakAtJumps, &TGraphOptionValues::BreakAtJumps},
    {Setting::ExactGraph, &TGraphOptionValues::ExactGraph},
};

}  // namespace

void TGraphOptionValues::read(const SettingsValues& S) {
    for (const OptionEntry& e : GraphOptionEntries) {
        if (auto* i = std::get_if<int TGraphOptionValues::*>(&e.member))
            this->*(*i) = S.integer(e.id);
        else
            this->*std::get<bool TGraphOptionValues::*>(e.member) = S.boolean(e.id);
    }
}

void TGraphOptionValues::store(SettingsValues& S) const {
    for (const OptionEntry& e : GraphOptionEntries) {
        if (auto* i = std::get_if<int TGraphOptionValues::*>(&e.member))
            S.setInteger(e.id, this->*(*i));
        else
            S.setBoolean(e.id, this->*std::get<bool TGraphOptionValues::*>(e.member));
    }
}

}  // namespace qv
