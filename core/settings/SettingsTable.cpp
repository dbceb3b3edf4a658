/*
 * Holds the one row per setting that the rest of the settings code works from, and derives the
 * read and write sequences from the rank columns. Compile-time checks prove that a row's position
 * equals its enum value and that each rank column is a gapless numbering, so a bad edit to the
 * table stops the build. The lookups lean on the first check, since they index the table with the
 * enum value directly. The two sequences are sorted once, on first use, and then shared by all
 * callers. A new setting needs an enum entry, a row at the same position and a free rank in both
 * columns.
 */
#include "settings/SettingsTable.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace qv {

namespace {

using S = Setting;
using T = SettingType;
using G = SettingGroup;
using D = DefaultFrom;

// Values are stored and looked up under these section texts, so changing one leaves the values
// already saved under the old text unread and their defaults apply. The doubled backslash is a
// single character in the stored name.
constexpr std::string_view kLanguages = "general\\languages";
constexpr std::string_view kGeneral = "general";
constexpr std::string_view kMain = "MainForm";
// keepsFirstStartValueUnread compares a row's section with this same text written out as its own
// literal, so the two have to change together.
constexpr std::string_view kGraph = "MainForm\\graph";

// Read and write ranks follow the two sequences the program uses; BreakAtJumps,
// added later, reads at the end of the components group and writes last of all;
// ExactGraph, added after it, reads last and writes after it; Threads, added
// later still, reads right after priority and writes after ExactGraph, so that
// a first start writes the older values in their order and the newer after them.
constexpr std::array<SettingEntry, kSettingCount> kTable{{
    // id                      section    name                     type        default      from            group          read write unread
    {S::LanguagePath,          kLanguages, "LanguagePath",         T::Text,    "Data\\russian.lng", D::LanguagePath, G::General, 1,  1, ""},
    {S::priority,              kGeneral,  "priority",              T::Integer, "2",        D::Table,        G::General,    2,  2, "0"},
    {S::Threads,               kGeneral,  "Threads",               T::Integer, "0",        D::Table,        G::General,    3, 45, "0"},
    {S::AutoSave_position,     kGeneral,  "AutoSave_position",     T::Boolean, "1",        D::Table,        G::General,    4,  3, "0"},
    {S::AutoSave_size,         kGeneral,  "AutoSave_size",         T::Boolean, "1",        D::Table,        G::General,    5,  4, "0"},
    {S::AutoSave_components,   kGeneral,  "AutoSave_components",   T::Boolean, "1",        D::Table,        G::General,    6,  5, "0"},
    {S::AutoSave_numbers,      kGeneral,  "AutoSave_numbers",      T::Boolean, "0",        D::Table,        G::General,    7,  6, "0"},
    {S::ShowHint,              kGeneral,  "ShowHint",              T::Boolean, "1",        D::Table,        G::General,    9,  7, "0"},
    {S::GraphIsSmooth,         kGeneral,  "GraphIsSmooth",         T::Boolean, "1",        D::Table,        G::General,   10,  8, "0"},
    {S::SmoothOfGraph,         kGeneral,  "SmoothOfGraph",         T::Integer, "2",        D::Table,        G::General,   11,  9, "0"},
    {S::GraphShowOnBuild,      kGeneral,  "GraphShowOnBuild",      T::Boolean, "1",        D::Table,        G::General,   12, 10, "0"},
    {S::AutoSave_auto,         kGeneral,  "AutoSave_auto",         T::Mode,    "2",        D::Table,        G::General,    8, 11, "0"},
    {S::ActivePage,            kMain,     "ActivePage",            T::Integer, "6",        D::Table,        G::Components,13, 12, "0"},
    {S::XRadioButton,          kMain,     "XRadioButton",          T::Boolean, "1",        D::Table,        G::Components,14, 13, "0"},
    {S::SimpleColCount,        kMain,     "SimpleColCount",        T::Integer, "7",        D::Table,        G::Components,38, 37, "0"},
    {S::Top,                   kMain,     "Top",                   T::Integer, "",         D::WindowTop,    G::Position,  44, 38, ""},
    {S::Left,                  kMain,     "Left",                  T::Integer, "",         D::WindowLeft,   G::Position,  43, 39, ""},
    {S::Width,                 kMain,     "Width",                 T::Integer, "",         D::WindowWidth,  G::Size,      41, 40, ""},
    {S::Height,                kMain,     "Height",                T::Integer, "",         D::WindowHeight, G::Size,      42, 41, ""},
    {S::WindowState,           kMain,     "WindowState",           T::Integer, "0",        D::Table,        G::Window,    40, 42, "0"},
    {S::GraphPageFirstVisible, kGraph,    "GraphPageFirstVisible", T::Boolean, "1",        D::Table,        G::Components,15, 14, "0"},
    {S::Graph1Color1,          kGraph,    "Graph1Color1",          T::Integer, "16711680", D::Table,        G::Components,16, 15, "0"},
    {S::Graph1Color2,          kGraph,    "Graph1Color2",          T::Integer, "16777215", D::Table,        G::Components,17, 16, "0"},
    {S::Graph2Color1,          kGraph,    "Graph2Color1",          T::Integer, "32768",    D::Table,        G::Components,18, 17, "0"},
    {S::Graph2Color2,          kGraph,    "Graph2Color2",          T::Integer, "16777215", D::Table,        G::Components,19, 18, "0"},
    {S::FGIndex,               kGraph,    "FGIndex",               T::Integer, "0",        D::Table,        G::Components,20, 19, "0"},
    {S::BGIndex,               kGraph,    "BGIndex",               T::Integer, "7",        D::Table,        G::Components,21, 20, "0"},
    {S::IsVisOpt,              kGraph,    "IsVisOpt",              T::Boolean, "1",        D::Table,        G::Components,22, 21, "0"},
    // Unread, a user picture of 0 x 0 would draw nothing at every build: start
    // with the picture at its panel's size instead.
    {S::StandartSize,          kGraph,    "StandartSize",          T::Boolean, "1",        D::Table,        G::Components,23, 22, "1"},
    {S::stretch,               kGraph,    "stretch",               T::Boolean, "0",        D::Table,        G::Components,24, 23, "0"},
    {S::IsHand,                kGraph,    "IsHand",                T::Boolean, "0",        D::Table,        G::Components,25, 30, "0"},
    {S::GraphH,                kGraph,    "GraphH",                T::Integer, "0",        D::Table,        G::Components,26, 24, "0"},
    {S::GraphW,                kGraph,    "GraphW",                T::Integer, "0",        D::Table,        G::Components,27, 25, "0"},
    {S::IndexVis,              kGraph,    "IndexVis",              T::Integer, "1",        D::Table,        G::Components,28, 26, "0"},
    {S::Graph1,                kGraph,    "Graph1",                T::Boolean, "1",        D::Table,        G::Components,29, 27, "0"},
    {S::Graph2,                kGraph,    "Graph2",                T::Boolean, "0",        D::Table,        G::Components,30, 28, "0"},
    {S::Line,                  kGraph,    "Line",                  T::Boolean, "1",        D::Table,        G::Components,31, 29, "0"},
    {S::X1String,              kGraph,    "X1String",              T::Text,    "x",        D::Table,        G::Components,32, 31, ""},
    {S::X2String,              kGraph,    "X2String",              T::Text,    "-x",       D::Table,        G::Components,33, 32, ""},
    {S::Step,                  kGraph,    "Step",                  T::Text,    "0,02",     D::Decimal,      G::Components,34, 33, ""},
    {S::StepLine,              kGraph,    "StepLine",              T::Text,    "1",        D::Table,        G::Components,35, 34, ""},
    {S::FromX,                 kGraph,    "FromX",                 T::Text,    "0",        D::Table,        G::Components,36, 35, ""},
    {S::FromY,                 kGraph,    "FromY",                 T::Text,    "0",        D::Table,        G::Components,37, 36, ""},
    {S::BreakAtJumps,          kGraph,    "BreakAtJumps",          T::Boolean, "0",        D::Table,        G::Components,39, 43, "0"},
    {S::ExactGraph,            kGraph,    "ExactGraph",            T::Boolean, "0",        D::Table,        G::Components,45, 44, "0"},
}};

// Compares each row's id with its index. Top has enum value 15 and Left 16; with their rows
// swapped, index 15 would hold id 16 and the result is false. A forgotten row is caught too: the
// array's size is fixed, so the rows after the gap move up and the last one is zero-filled, with
// an id of 0 that does not match its index.
constexpr bool tableInEnumOrder() {
    for (int i = 0; i < kSettingCount; ++i)
        if (static_cast<int>(kTable[i].id) != i) return false;
    return true;
}
// Without this guarantee settingEntry would hand back another setting's row, and sortedBy would
// compare the wrong ranks.
static_assert(tableInEnumOrder(), "the table lists the settings in the order of their enum");

// Each order names every entry once.
constexpr bool ranksArePermutation(int SettingEntry::*rank) {
    // One slot more than there are settings, so that a rank from 1 to N is its own index; slot 0
    // stays unused.
    std::array<bool, kSettingCount + 1> seen{};
    for (const SettingEntry& e : kTable) {
        const int r = e.*rank;
        // The range tests come first because seen[r] may only be evaluated for an r inside the
        // array. A rank met before means two rows claim the same place.
        if (r < 1 || r > kSettingCount || seen[r]) return false;
        seen[r] = true;
    }
    // N rows with N different ranks, all within 1 to N, leave no rank out, so no separate search
    // for gaps is needed.
    return true;
}
// The rank column is passed as a pointer to member, so one function checks both columns.
static_assert(ranksArePermutation(&SettingEntry::readRank), "read ranks 1..N, each once");
static_assert(ranksArePermutation(&SettingEntry::writeRank), "write ranks 1..N, each once");

// Collects the ids in table order, then sorts them by the chosen column. By readRank,
// AutoSave_auto (8) moves ahead of ShowHint (9); by writeRank, Threads (45) goes from second row
// to last.
std::vector<Setting> sortedBy(int SettingEntry::*rank) {
    std::vector<Setting> order;
    for (const SettingEntry& e : kTable) order.push_back(e.id);
    // The comparison finds an id's row by its enum value. Ranks are unique, so no two ids compare
    // equal.
    std::stable_sort(order.begin(), order.end(),
                     [rank](Setting a, Setting b) { return kTable[int(a)].*rank < kTable[int(b)].*rank; });
    return order;
}

}  // namespace

// Rows come in enum order, not in either rank order. The span refers to static data and stays
// valid for the whole run.
std::span<const SettingEntry> settingsTable() { return kTable; }

// The reference points into the static table, so callers may keep it.
const SettingEntry& settingEntry(Setting id) {
    const int i = static_cast<int>(id);
    // An enum can carry a number outside its list through a cast; throwing here keeps it from
    // indexing past the table.
    if (i < 0 || i >= kSettingCount) throw std::out_of_range("no such setting");
    return kTable[i];
}

// readSettings depends on this order: the General rows hold ranks 1 to 12, so the mode and flags
// are known before the groups they switch, and Width and Height (41, 42) precede Left and Top (43,
// 44), which are centred from them.
const std::vector<Setting>& readOrder() {
    static const std::vector<Setting> order = sortedBy(&SettingEntry::readRank);
    return order;
}

const std::vector<Setting>& writeOrder() {
    // Built on the first call and kept; the language makes that initialisation happen once even
    // when threads call together.
    static const std::vector<Setting> order = sortedBy(&SettingEntry::writeRank);
    return order;
}

}  // namespace qv
