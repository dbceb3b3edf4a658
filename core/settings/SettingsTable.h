#pragma once
// Every value the program keeps between runs, in one table: where it is stored,
// how it reads, its default, the group that decides whether it is read and
// written, and its place in the read order and in the write order (the two
// orders differ, and the file is written in the second).

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace qv {

// Entries in table order (by section, then as the sections list them).
enum class Setting {
    // general\languages
    LanguagePath,
    // general
    priority,
    Threads,  // worker threads of the range tables; 0 = every core
    AutoSave_position,
    AutoSave_size,
    AutoSave_components,
    AutoSave_numbers,
    ShowHint,
    GraphIsSmooth,
    SmoothOfGraph,
    GraphShowOnBuild,
    AutoSave_auto,
    // MainForm
    ActivePage,
    XRadioButton,
    SimpleColCount,
    Top,
    Left,
    Width,
    Height,
    WindowState,
    // MainForm\graph
    GraphPageFirstVisible,
    Graph1Color1,
    Graph1Color2,
    Graph2Color1,
    Graph2Color2,
    FGIndex,
    BGIndex,
    IsVisOpt,
    StandartSize,
    stretch,
    IsHand,
    GraphH,
    GraphW,
    IndexVis,
    Graph1,
    Graph2,
    Line,
    X1String,
    X2String,
    Step,
    StepLine,
    FromX,
    FromY,
    BreakAtJumps,
    ExactGraph,
};

constexpr int kSettingCount = static_cast<int>(Setting::ExactGraph) + 1;

enum class SettingType {
    Integer,  // signed 32-bit decimal
    Boolean,  // read as an integer, any non-zero value is true; written "1" or "0"
    Mode,     // the autosave mode: 0 and 1 read as themselves, any other integer as 2
    Text,     // kept exactly as stored
};

// Which condition lets a value be read and written.
enum class SettingGroup {
    General,     // always (both "general" sections)
    Components,  // the pages' state and the graph inputs: components flag or mode 2
    Position,    // Left, Top: position flag or mode 2
    Size,        // Width, Height: size flag or mode 2, and only a normal window writes them
    Window,      // WindowState: every mode but 0
};

// Where a default comes from when the table alone cannot say.
enum class DefaultFrom {
    Table,         // defaultText
    LanguagePath,  // the language path in force (the first choice at a first start)
    Decimal,       // defaultText written with the locale's decimal separator in place of ","
    WindowTop,     // centred on the screen for the size in force
    WindowLeft,
    WindowWidth,   // the window's current size
    WindowHeight,
};

struct SettingEntry {
    Setting id;
    std::string_view section;
    std::string_view name;
    SettingType type;
    std::string_view defaultText;
    DefaultFrom defaultFrom;
    SettingGroup group;
    int readRank;   // 1 = read first
    int writeRank;  // 1 = written first
    // The value a setting starts with when its group is not read. Values that
    // fill a control are then left alone by the window (it keeps its design
    // state); the others are taken as they are.
    std::string_view unreadText;
};

std::span<const SettingEntry> settingsTable();
const SettingEntry& settingEntry(Setting id);

// The entries sorted by their rank.
const std::vector<Setting>& readOrder();
const std::vector<Setting>& writeOrder();

}  // namespace qv
