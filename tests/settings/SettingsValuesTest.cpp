// Reading and writing the settings on the in-memory store: defaults, the
// reading rules, the mode and its flags, the window's place and size.

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "RecordingStore.h"
#include "settings/SettingsValues.h"

namespace qv {
namespace {

using test::RecordingStore;

// Two sizes recur against this screen. An 800x600 window centres at left (1920 - 800) / 2 = 560
// and top (1080 - 600) / 2 = 240; a 1000x700 one centres at 460 and 190. Changing these numbers
// means recomputing the expected places below.
const ScreenRect kScreen{0, 0, 1920, 1080};

// The width and height stand for the window's current size, which is used when no size is stored
// or read. The screen is passed twice: once as the one to centre on, once as the only member of
// the list that stored places are checked against.
SettingsDefaults windowDefaults(int width = 800, int height = 600) {
    SettingsDefaults d;
    d.window = WindowMetrics{width, height, kScreen, {kScreen}};
    return d;
}

// Joins section and name into one path. Being a set, the result compares which keys were stored
// and says nothing about their order; the order is checked through RecordingStore instead.
std::set<std::string> storedKeys(const MemorySettingsStore& s) {
    std::set<std::string> keys;
    for (const auto& [key, text] : s.values()) keys.insert(key.first + "\\" + key.second);
    return keys;
}

TEST(SettingsTable, EveryDefaultAndUnreadValueReadsUnderItsType) {
    const SettingsValues v(windowDefaults());
    std::set<std::string> names;
    for (const SettingEntry& e : settingsTable()) {
        // Holds for the window's place and size only because the defaults here carry a window.
        // Without one these four settings have no value.
        EXPECT_TRUE(v.has(e.id)) << e.name;
        // Text settings are left out because a text need not read as an integer. Entries whose
        // default comes from somewhere other than the table are left out too, since their value is
        // worked out at run time.
        if (e.type != SettingType::Text && e.defaultFrom == DefaultFrom::Table) {
            // The check is that a number came back, not that it is non-zero, so a default of "0"
            // passes.
            EXPECT_TRUE(readStoredInteger(e.defaultText)) << e.name;
            EXPECT_TRUE(readStoredInteger(e.unreadText)) << e.name;
        }
        // insert reports false for a path already present. Two settings sharing a section and name
        // would overwrite each other in the store.
        EXPECT_TRUE(names.insert(std::string(e.section) + "\\" + std::string(e.name)).second) << e.name;
    }
    const SettingEntry& b = settingEntry(Setting::BreakAtJumps);
    EXPECT_EQ(b.section, "MainForm\\graph");
    EXPECT_EQ(b.group, SettingGroup::Components);
    const SettingEntry& e = settingEntry(Setting::ExactGraph);
    EXPECT_EQ(e.section, "MainForm\\graph");
    EXPECT_EQ(e.group, SettingGroup::Components);
    EXPECT_EQ(e.defaultText, "0");
    const auto order = writeOrder();
    // The values added later are written last, in the order they came.
    ASSERT_GE(order.size(), 3u);
    // Positions are counted from the end, so a setting added in the middle of the order does not
    // disturb these checks. The size is asserted first because the subtraction is unsigned and
    // would wrap on a shorter list.
    EXPECT_EQ(order[order.size() - 3], Setting::BreakAtJumps);
    EXPECT_EQ(order[order.size() - 2], Setting::ExactGraph);
    EXPECT_EQ(order.back(), Setting::Threads);
}

TEST(SettingsFirstStart, ReadsTheTableDefaultsAndCentresTheWindow) {
    MemorySettingsStore store;
    const SettingsValues v = readSettings(store, windowDefaults());
    EXPECT_EQ(v.integer(Setting::ActivePage), 6);
    EXPECT_EQ(v.text(Setting::X1String), "x");
    EXPECT_EQ(v.text(Setting::X2String), "-x");
    // The comma is the separator these defaults carry when none is set; with '.' the same default
    // becomes "0.02".
    EXPECT_EQ(v.text(Setting::Step), "0,02");
    EXPECT_EQ(v.integer(Setting::Graph1Color1), 16711680);  // blue, 00BBGGRR
    EXPECT_FALSE(v.boolean(Setting::Graph2));
    EXPECT_TRUE(v.boolean(Setting::XRadioButton));
    EXPECT_EQ(v.integer(Setting::priority), 2);
    EXPECT_EQ(v.mode(), 2);
    EXPECT_EQ(v.text(Setting::LanguagePath), "Data\\russian.lng");
    EXPECT_EQ(v.integer(Setting::Width), 800);
    EXPECT_EQ(v.integer(Setting::Height), 600);
    EXPECT_EQ(v.integer(Setting::Left), 560);
    EXPECT_EQ(v.integer(Setting::Top), 240);
    EXPECT_EQ(v.integer(Setting::WindowState), 0);
    // A group counts as read when the mode and flags let it be looked up, even if the store held
    // none of its values. An empty store gives mode 2, which admits all five groups.
    for (auto g : {SettingGroup::General, SettingGroup::Components, SettingGroup::Position, SettingGroup::Size,
                   SettingGroup::Window})
        EXPECT_TRUE(v.groupRead(g));
}

TEST(SettingsFirstStart, TheCloseWritesEveryGroup) {
    MemorySettingsStore store;
    const SettingsValues v = readSettings(store, windowDefaults());
    writeSettings(store, v, WindowShow::Normal);
    // The count can only match if no setting is skipped and no two share a key. It needs a normal
    // window, as a maximized or minimized one leaves out Width and Height.
    EXPECT_EQ(store.values().size(), static_cast<size_t>(kSettingCount));
    EXPECT_EQ(store.value("general", "AutoSave_position"), "1");
    EXPECT_EQ(store.value("general", "AutoSave_size"), "1");
    EXPECT_EQ(store.value("general", "AutoSave_components"), "1");
    EXPECT_EQ(store.value("MainForm", "Width"), "800");
    EXPECT_EQ(store.value("MainForm\\graph", "Step"), "0,02");
    EXPECT_EQ(store.value("general\\languages", "LanguagePath"), "Data\\russian.lng");
}

TEST(SettingsFirstStart, AMaximizedWindowWritesNoSize) {
    for (WindowShow shown : {WindowShow::Maximized, WindowShow::Minimized}) {
        MemorySettingsStore store;
        // The settings are read in full before anything is written, so using one store for both is
        // sound. Since it starts empty, a Width found afterwards could only come from this write.
        writeSettings(store, readSettings(store, windowDefaults()), shown);
        EXPECT_FALSE(store.value("MainForm", "Width"));
        EXPECT_FALSE(store.value("MainForm", "Height"));
        // Only the size depends on how the window is shown; the place is still written.
        EXPECT_TRUE(store.value("MainForm", "Top"));
        // A minimized window is stored as a normal one.
        EXPECT_EQ(store.value("MainForm", "WindowState"), shown == WindowShow::Maximized ? "1" : "0");
    }
}

TEST(SettingsDefaults, CentringTruncatesTowardZero) {
    // (1001 - 1200) / 2 is -99.5: truncated to -99, not floored to -100.
    SettingsDefaults d;
    // The window is wider than its screen, so the centred left is negative and shows the direction
    // of rounding. The top, (1080 - 901) / 2 = 89.5, becomes 89 either way. The screen list is
    // empty.
    d.window = WindowMetrics{1200, 901, ScreenRect{0, 0, 1001, 1080}, {}};
    const SettingsValues v = readSettings(MemorySettingsStore{}, d);
    EXPECT_EQ(v.integer(Setting::Left), -99);
    EXPECT_EQ(v.integer(Setting::Top), 89);
}

TEST(SettingsDefaults, FollowTheRunsLanguageAndSeparator) {
    // No window is set here, only the language and the separator, so the last check can show that
    // the place and size stay without a value instead of falling to zero.
    SettingsDefaults d;
    d.languagePath = "Data\\english.lng";
    d.decimalSeparator = '.';
    const SettingsValues v = readSettings(MemorySettingsStore{}, d);
    EXPECT_EQ(v.text(Setting::LanguagePath), "Data\\english.lng");
    EXPECT_EQ(v.text(Setting::Step), "0.02");
    // Without a window the place and size have no default.
    for (Setting s : {Setting::Top, Setting::Left, Setting::Width, Setting::Height}) EXPECT_FALSE(v.has(s));
}

TEST(SettingsOrder, ReadFollowsTheProgramsSequence) {
    RecordingStore store;  // empty: mode 2 and every flag on, so every group is read
    // The returned values are not needed; the lookups are recorded as a side effect. The general
    // section comes first because its mode and flags decide which other groups are looked up at
    // all, and Width and Height precede Left and Top because centring depends on the size.
    readSettings(store, windowDefaults());
    const std::vector<std::string> expected{
        "general\\languages\\LanguagePath", "general\\priority", "general\\Threads", "general\\AutoSave_position",
        "general\\AutoSave_size", "general\\AutoSave_components", "general\\AutoSave_numbers",
        "general\\AutoSave_auto", "general\\ShowHint", "general\\GraphIsSmooth", "general\\SmoothOfGraph",
        "general\\GraphShowOnBuild", "MainForm\\ActivePage", "MainForm\\XRadioButton",
        "MainForm\\graph\\GraphPageFirstVisible", "MainForm\\graph\\Graph1Color1", "MainForm\\graph\\Graph1Color2",
        "MainForm\\graph\\Graph2Color1", "MainForm\\graph\\Graph2Color2", "MainForm\\graph\\FGIndex",
        "MainForm\\graph\\BGIndex", "MainForm\\graph\\IsVisOpt", "MainForm\\graph\\StandartSize",
        "MainForm\\graph\\stretch", "MainForm\\graph\\IsHand", "MainForm\\graph\\GraphH", "MainForm\\graph\\GraphW",
        "MainForm\\graph\\IndexVis", "MainForm\\graph\\Graph1", "MainForm\\graph\\Graph2", "MainForm\\graph\\Line",
        "MainForm\\graph\\X1String", "MainForm\\graph\\X2String", "MainForm\\graph\\Step",
        "MainForm\\graph\\StepLine", "MainForm\\graph\\FromX", "MainForm\\graph\\FromY", "MainForm\\SimpleColCount",
        "MainForm\\graph\\BreakAtJumps", "MainForm\\WindowState", "MainForm\\Width", "MainForm\\Height",
        "MainForm\\Left", "MainForm\\Top", "MainForm\\graph\\ExactGraph"};
    // Comparing whole vectors also catches a key that is looked up twice, which a set would hide.
    EXPECT_EQ(store.reads, expected);
}

// The values added in later versions follow ExactGraph, in the order they came.
TEST(SettingsOrder, WriteFollowsTheProgramsSequenceWithTheNewerValuesLast) {
    RecordingStore store;
    // The values come from a separate empty store, so mode 2 applies and all groups are written.
    // The write order is not the read order: AutoSave_auto follows GraphShowOnBuild, IsHand
    // follows Line, the place comes before the size, and Threads moves from third to last.
    writeSettings(store, readSettings(MemorySettingsStore{}, windowDefaults()), WindowShow::Normal);
    const std::vector<std::string> expected{
        "general\\languages\\LanguagePath", "general\\priority", "general\\AutoSave_position",
        "general\\AutoSave_size", "general\\AutoSave_components", "general\\AutoSave_numbers", "general\\ShowHint",
        "general\\GraphIsSmooth", "general\\SmoothOfGraph", "general\\GraphShowOnBuild", "general\\AutoSave_auto",
        "MainForm\\ActivePage", "MainForm\\XRadioButton", "MainForm\\graph\\GraphPageFirstVisible",
        "MainForm\\graph\\Graph1Color1", "MainForm\\graph\\Graph1Color2", "MainForm\\graph\\Graph2Color1",
        "MainForm\\graph\\Graph2Color2", "MainForm\\graph\\FGIndex", "MainForm\\graph\\BGIndex",
        "MainForm\\graph\\IsVisOpt", "MainForm\\graph\\StandartSize", "MainForm\\graph\\stretch",
        "MainForm\\graph\\GraphH", "MainForm\\graph\\GraphW", "MainForm\\graph\\IndexVis", "MainForm\\graph\\Graph1",
        "MainForm\\graph\\Graph2", "MainForm\\graph\\Line", "MainForm\\graph\\IsHand", "MainForm\\graph\\X1String",
        "MainForm\\graph\\X2String", "MainForm\\graph\\Step", "MainForm\\graph\\StepLine", "MainForm\\graph\\FromX",
        "MainForm\\graph\\FromY", "MainForm\\SimpleColCount", "MainForm\\Top", "MainForm\\Left", "MainForm\\Width",
        "MainForm\\Height", "MainForm\\WindowState", "MainForm\\graph\\BreakAtJumps",
        "MainForm\\graph\\ExactGraph", "general\\Threads"};
    EXPECT_EQ(store.writes, expected);
}

TEST(SettingsRoundTrip, SmoothingNumberAndTheSecondRadioButtonComeBack) {
    MemorySettingsStore store;
    SettingsValues v = readSettings(store, windowDefaults());
    v.setInteger(Setting::SmoothOfGraph, 7);
    // False is the opposite of the default, so a value lost on the way would come back as true and
    // fail the test.
    v.setBoolean(Setting::XRadioButton, false);  // XRadioButton2 selected
    writeSettings(store, v, WindowShow::Normal);
    EXPECT_EQ(store.value("general", "SmoothOfGraph"), "7");
    EXPECT_EQ(store.value("MainForm", "XRadioButton"), "0");
    // Reading into a new object shows that the values came from the store and not from v.
    const SettingsValues back = readSettings(store, windowDefaults());
    EXPECT_EQ(back.integer(Setting::SmoothOfGraph), 7);
    EXPECT_FALSE(back.boolean(Setting::XRadioButton));
}

TEST(SettingsRoundTrip, AMaximizedCloseKeepsTheLastNormalSize) {
    MemorySettingsStore store;
    SettingsValues v = readSettings(store, windowDefaults());
    v.setInteger(Setting::Width, 640);
    v.setInteger(Setting::Height, 480);
    writeSettings(store, v, WindowShow::Normal);
    // The next run is maximized at close; its window size is the screen's.
    SettingsValues next = readSettings(store, windowDefaults());
    next.setInteger(Setting::Width, 1920);
    next.setInteger(Setting::Height, 1050);
    // The maximized close stores the state but leaves Width and Height untouched, so the 640 and
    // 480 of the earlier normal close survive the 1920 and 1050 set just above.
    writeSettings(store, next, WindowShow::Maximized);
    EXPECT_EQ(store.value("MainForm", "WindowState"), "1");
    EXPECT_EQ(store.value("MainForm", "Width"), "640");
    const SettingsValues third = readSettings(store, windowDefaults());
    EXPECT_EQ(third.integer(Setting::WindowState), 1);
    // The size to come back to when the window is restored from maximized.
    EXPECT_EQ(third.integer(Setting::Width), 640);
    EXPECT_EQ(third.integer(Setting::Height), 480);
}

TEST(SettingsReading, IntegersThatDoNotReadGiveTheDefault) {
    struct Case {
        const char* stored;
        int expected;
    };
    // The default of priority is 2, so a row expecting 2 means the text was rejected as a whole.
    // The number 2147483648 is one past INT_MAX and is rejected, not clamped. Blanks around the
    // digits, a leading sign and leading zeros are accepted; fractions, exponents and hexadecimal
    // forms are not.
    const Case cases[] = {
        {"abc", 2}, {"", 2}, {"3.0", 2}, {"3,0", 2}, {"0x10", 2}, {"$10", 2}, {"1e3", 2}, {"--1", 2},
        {"2147483648", 2}, {"\xEF\xBC\x91", 2},  // a full-width digit one
        {"4", 4}, {"+4", 4}, {"-1", -1}, {"007", 7}, {" 3 ", 3}, {"\t5", 5},
        {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
    };
    for (const Case& c : cases) {
        MemorySettingsStore store;
        store.setValue("general", "priority", c.stored);
        // Defaults without a window are enough here, since priority does not depend on one.
        EXPECT_EQ(readSettings(store, {}).integer(Setting::priority), c.expected) << "stored \"" << c.stored << "\"";
    }
}

TEST(SettingsReading, AnyNonZeroIntegerIsTrue) {
    struct Case {
        const char* stored;
        bool expected;  // AutoSave_numbers, default false
    };
    // Words such as "true" and "yes" are not integers, so they do not switch a setting on; they
    // give its default, which is false for the setting named in the struct.
    const Case cases[] = {{"1", true},     {"5", true},  {"-1", true}, {"0", false},
                          {"00", false},   {"-0", false}, {"true", false}, {"yes", false}, {"", false}};
    for (const Case& c : cases) {
        MemorySettingsStore store;
        store.setValue("general", "AutoSave_numbers", c.stored);
        store.setValue("general", "ShowHint", c.stored);  // default true
        const SettingsValues v = readSettings(store, {});
        EXPECT_EQ(v.boolean(Setting::AutoSave_numbers), c.expected) << c.stored;
        const bool readable = readStoredInteger(c.stored).has_value();
        // This setting defaults to true and so tells the two meanings apart: "0" reads as false,
        // while "yes" does not read and leaves true. With a false default both would look the
        // same.
        EXPECT_EQ(v.boolean(Setting::ShowHint), readable ? c.expected : true) << c.stored;
    }
    // A Boolean is written back in its own form.
    MemorySettingsStore store;
    store.setValue("general", "AutoSave_numbers", "5");
    // The stored 5 is read as true and the same key is overwritten with "1", so the original
    // number is not kept.
    writeSettings(store, readSettings(store, {}), WindowShow::Normal);
    EXPECT_EQ(store.value("general", "AutoSave_numbers"), "1");
}

TEST(SettingsReading, TheModeReadsZeroAndOneElseTwo) {
    struct Case {
        const char* stored;
        int mode;
    };
    // Two routes lead to 2: "3", "-1" and "255" read as integers outside 0 to 2, while "abc" does
    // not read and takes the default. The last row shows that a leading blank does not spoil a
    // valid mode.
    const Case cases[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 2}, {"-1", 2}, {"255", 2}, {"abc", 2}, {" 1", 1}};
    for (const Case& c : cases) {
        MemorySettingsStore store;
        store.setValue("general", "AutoSave_auto", c.stored);
        const SettingsValues v = readSettings(store, {});
        EXPECT_EQ(v.mode(), c.mode) << c.stored;
        // A separate store shows what the write itself produced; in the first one the old text
        // would still be there if the write had skipped the key.
        MemorySettingsStore out;
        writeSettings(out, v, WindowShow::Normal);
        // The mode is written as it was understood, not as it was stored: a stored "3" goes out as
        // "2".
        EXPECT_EQ(out.value("general", "AutoSave_auto"), std::to_string(c.mode)) << c.stored;
    }
    SettingsValues v;
    // A mode set by code gets the same treatment as a stored one: 9 counts as 2.
    v.setInteger(Setting::AutoSave_auto, 9);
    EXPECT_EQ(v.mode(), 2);
}

// A stored mode other than 0, 1 and 2 reads as 2, but the components are read
// for it only when their flag is set: only a stored 2 reads them without it.
TEST(SettingsReading, AnOddModeReadsTheComponentsByTheirFlagOnly) {
    struct Case {
        const char *mode, *components;
        bool read;
    };
    // Compare "7" and "abc" with the flag at "0". The first reads as the number 7, which is not 2,
    // so the flag decides and the components are skipped. The second does not read, takes the
    // default 2 and behaves like a stored 2.
    const Case cases[] = {{"2", "0", true},  {"2", "1", true},   {"7", "0", false}, {"7", "1", true},
                          {"-1", "0", false}, {"abc", "0", true}, {"1", "0", false}, {"1", "1", true}};
    for (const Case& c : cases) {
        MemorySettingsStore store;
        store.setValue("general", "AutoSave_auto", c.mode);
        store.setValue("general", "AutoSave_components", c.components);
        store.setValue("MainForm", "ActivePage", "2");
        store.setValue("MainForm\\graph", "X1String", "sin(x)");
        const SettingsValues v = readSettings(store, {});
        EXPECT_EQ(v.groupRead(SettingGroup::Components), c.read) << c.mode << " " << c.components;
        // The equality must match the expected flag in both directions: sin(x) appears when the
        // group is read, and the default "x" stays when it is not.
        EXPECT_EQ(v.text(Setting::X1String) == "sin(x)", c.read) << c.mode << " " << c.components;
        // Written back, the mode is 2 and the components go with it.
        MemorySettingsStore out;
        writeSettings(out, v, WindowShow::Normal);
        // Mode 1 is left out because its components follow their flag, so the row with "1" and "0"
        // writes none. The pointer is wrapped in a string so that the text is compared and not the
        // address.
        if (std::string(c.mode) != "1") EXPECT_TRUE(out.value("MainForm", "ActivePage").has_value()) << c.mode;
    }
}

TEST(SettingsReading, TextsAreTakenAsTheyStand) {
    MemorySettingsStore store;
    // The outer blanks, "=", ";" and brackets, which have a meaning in INI-style files, must come
    // back unchanged.
    store.setValue("MainForm\\graph", "X1String", " sin(x) = ; [a] ");
    store.setValue("MainForm\\graph", "X2String", "");
    // The point is kept although the default step uses a comma here: the separator shapes the
    // default, not a stored text.
    store.setValue("MainForm\\graph", "Step", "0.5");
    const SettingsValues v = readSettings(store, {});
    EXPECT_EQ(v.text(Setting::X1String), " sin(x) = ; [a] ");
    EXPECT_EQ(v.text(Setting::X2String), "");  // stored empty is not missing
    EXPECT_EQ(v.text(Setting::Step), "0.5");
}

// A store with a last run's inputs and window, under the given mode and flags.
MemorySettingsStore lastRun(const char* mode, const char* components, const char* position = "1",
                            const char* size = "1") {
    // Several values differ from the defaults so that a test can tell where a value came from:
    // priority is 4 against 2, ActivePage 2 against 6, Width 1000 against 800, and Left 100
    // against a centred place.
    MemorySettingsStore s;
    s.setValue("general", "AutoSave_auto", mode);
    s.setValue("general", "AutoSave_components", components);
    s.setValue("general", "AutoSave_position", position);
    s.setValue("general", "AutoSave_size", size);
    s.setValue("general", "priority", "4");
    s.setValue("MainForm", "ActivePage", "2");
    s.setValue("MainForm\\graph", "X1String", "sin(x)");
    s.setValue("MainForm\\graph", "IsVisOpt", "1");
    s.setValue("MainForm\\graph", "GraphW", "300");
    s.setValue("MainForm\\graph", "StandartSize", "0");
    s.setValue("MainForm\\graph", "GraphPageFirstVisible", "1");
    s.setValue("MainForm", "Left", "100");
    s.setValue("MainForm", "Top", "50");
    s.setValue("MainForm", "Width", "1000");
    s.setValue("MainForm", "Height", "700");
    s.setValue("MainForm", "WindowState", "1");
    return s;
}

TEST(SettingsModes, ComponentsFlagOffInModeOneLeavesTheInputsAlone) {
    // Position and size keep their "1" from the default arguments, so only the components are
    // switched off.
    MemorySettingsStore store = lastRun("1", "0");
    SettingsValues v = readSettings(store, windowDefaults());
    EXPECT_FALSE(v.groupRead(SettingGroup::Components));
    // The graph's values start as at a first start, the step with the locale's
    // separator; whether the graph page opens by itself starts false, as the
    // other unread values of the group start at zero or false.
    EXPECT_TRUE(v.boolean(Setting::IsVisOpt));
    // The store holds "1" for this one, so false shows that the stored value was not used.
    EXPECT_FALSE(v.boolean(Setting::GraphPageFirstVisible));
    // Three sources stay distinct: 2 is stored, 6 is the first-start default, and 0 is the value
    // of a group that was not read.
    EXPECT_EQ(v.integer(Setting::ActivePage), 0);
    EXPECT_EQ(v.integer(Setting::SimpleColCount), 0);
    EXPECT_EQ(v.integer(Setting::GraphW), 0);
    EXPECT_EQ(v.integer(Setting::BGIndex), 7);
    EXPECT_EQ(v.integer(Setting::IndexVis), 1);
    EXPECT_EQ(v.text(Setting::X1String), "x");
    EXPECT_EQ(v.text(Setting::X2String), "-x");
    // Built from the separator of the same defaults, so the check does not depend on which one
    // they carry.
    EXPECT_EQ(v.text(Setting::Step), std::string("0") + windowDefaults().decimalSeparator + "02");
    EXPECT_TRUE(v.boolean(Setting::StandartSize));
    // The window's place and size still follow their own flags.
    EXPECT_TRUE(v.groupRead(SettingGroup::Position));
    EXPECT_EQ(v.integer(Setting::Left), 100);
    EXPECT_EQ(v.integer(Setting::Width), 1000);
    EXPECT_EQ(v.integer(Setting::priority), 4);

    // What this run has on its pages is not written either: the last inputs stay stored.
    v.setInteger(Setting::ActivePage, 5);
    v.setText(Setting::X1String, "cos(x)");
    writeSettings(store, v, WindowShow::Normal);
    EXPECT_EQ(store.value("MainForm", "ActivePage"), "2");
    EXPECT_EQ(store.value("MainForm\\graph", "X1String"), "sin(x)");
    EXPECT_EQ(store.value("MainForm", "Left"), "100");
}

TEST(SettingsModes, ModeOneFollowsEachFlag) {
    // The last two arguments switch off position and size, so the stored 100, 50, 1000 and 700
    // must be ignored while the components are read.
    MemorySettingsStore store = lastRun("1", "1", "0", "0");
    const SettingsValues v = readSettings(store, windowDefaults());
    EXPECT_TRUE(v.groupRead(SettingGroup::Components));
    EXPECT_EQ(v.integer(Setting::ActivePage), 2);
    EXPECT_EQ(v.text(Setting::X1String), "sin(x)");
    EXPECT_FALSE(v.groupRead(SettingGroup::Position));
    EXPECT_FALSE(v.groupRead(SettingGroup::Size));
    EXPECT_EQ(v.integer(Setting::Width), 800);  // the current size
    EXPECT_EQ(v.integer(Setting::Left), 560);   // centred
    // The window state has a group of its own that neither the position nor the size flag governs,
    // so in mode 1 the stored 1 is still read and later written.
    EXPECT_EQ(v.integer(Setting::WindowState), 1);

    MemorySettingsStore out;
    writeSettings(out, v, WindowShow::Normal);
    EXPECT_TRUE(out.value("MainForm", "ActivePage"));
    EXPECT_FALSE(out.value("MainForm", "Left"));
    EXPECT_FALSE(out.value("MainForm", "Width"));
    EXPECT_TRUE(out.value("MainForm", "WindowState"));
}

TEST(SettingsModes, SaveNothingStoresOnlyTheGeneralSections) {
    MemorySettingsStore store = lastRun("0", "1");
    const SettingsValues v = readSettings(store, windowDefaults());
    EXPECT_EQ(v.mode(), 0);
    // The general group is read even in mode 0, since the mode itself is stored there.
    EXPECT_EQ(v.integer(Setting::priority), 4);
    for (auto g : {SettingGroup::Components, SettingGroup::Position, SettingGroup::Size, SettingGroup::Window})
        EXPECT_FALSE(v.groupRead(g));
    // The stored state is 1, so 0 shows that the window group was skipped.
    EXPECT_EQ(v.integer(Setting::WindowState), 0);
    EXPECT_EQ(v.integer(Setting::Left), 560);

    MemorySettingsStore out;
    writeSettings(out, v, WindowShow::Maximized);
    std::set<std::string> general;
    for (const SettingEntry& e : settingsTable())
        if (e.group == SettingGroup::General) general.insert(std::string(e.section) + "\\" + std::string(e.name));
    // The expected set is built from the table, so a setting moved into or out of the general
    // group would change both sides of the next check together. The fixed count catches that.
    EXPECT_EQ(general.size(), 12u);
    EXPECT_EQ(storedKeys(out), general);
    EXPECT_EQ(out.value("general", "AutoSave_auto"), "0");
}

TEST(SettingsModes, SaveAllRestoresEverythingWhateverTheFlags) {
    // All flags are off here, so whatever is read comes from mode 2 alone.
    MemorySettingsStore store = lastRun("2", "0", "0", "0");
    const SettingsValues v = readSettings(store, windowDefaults());
    EXPECT_TRUE(v.groupRead(SettingGroup::Components));
    EXPECT_TRUE(v.groupRead(SettingGroup::Position));
    EXPECT_TRUE(v.groupRead(SettingGroup::Size));
    EXPECT_EQ(v.integer(Setting::ActivePage), 2);
    EXPECT_EQ(v.integer(Setting::Left), 100);
    EXPECT_EQ(v.integer(Setting::Height), 700);

    MemorySettingsStore out;
    writeSettings(out, v, WindowShow::Normal);
    // The write ignores the flags in mode 2 as the read does, so the full count is reached with
    // all three off.
    EXPECT_EQ(out.values().size(), static_cast<size_t>(kSettingCount));
}

// Any other stored mode is "Save all", but only a stored 2 reads the inputs
// without the components flag.
TEST(SettingsModes, AnyOtherStoredModeIsSaveAll) {
    MemorySettingsStore store = lastRun("5", "0", "0", "0");
    const SettingsValues v = readSettings(store, windowDefaults());
    EXPECT_EQ(v.mode(), 2);
    EXPECT_FALSE(v.groupRead(SettingGroup::Components));
    EXPECT_EQ(v.text(Setting::X1String), "x");
    // The same stored mode with only the components flag changed, which shows that the flag made
    // the difference.
    const SettingsValues flagged = readSettings(lastRun("5", "1", "0", "0"), windowDefaults());
    EXPECT_TRUE(flagged.groupRead(SettingGroup::Components));
    EXPECT_EQ(flagged.text(Setting::X1String), "sin(x)");
}

TEST(SettingsWindow, APlaceIsKeptToItsScreenAndOneOffEveryScreenOpensCentred) {
    // The screens stand side by side. The second covers 1920 up to but not including 3200 across,
    // and 0 up to 1024 down, so it is shorter than the first.
    const ScreenRect left{0, 0, 1920, 1080}, right{1920, 0, 1280, 1024};
    struct Case {
        int storedLeft, storedTop;
        int left, top;
    };
    // The window is 800x600. At left -800 its right edge is exactly 0, so nothing shows and it is
    // centred; at -700 a strip shows and it is only shifted. In the row with top 1023 one line of
    // the second screen is covered, so the window moves up to 424 and keeps its left. The last row
    // has edges that do not fit in an int when the size is added.
    const Case cases[] = {
        {100, 50, 100, 50},
        {2000, 100, 2000, 100},      // on the second screen
        {-700, 100, 0, 100},         // 100 pixels show: moved onto the screen
        {-800, 100, 560, 240},       // just off the left edge
        {3200, 100, 560, 240},       // beyond the second screen
        {100, 1080, 560, 240},       // below
        {1920 + 100, 1024 - 1, 2020, 1024 - 600},
        {INT_MAX, INT_MIN, 560, 240},
    };
    for (const Case& c : cases) {
        MemorySettingsStore store;
        store.setValue("MainForm", "Left", std::to_string(c.storedLeft));
        store.setValue("MainForm", "Top", std::to_string(c.storedTop));
        SettingsDefaults d;
        // The first screen is the one to centre on, so a place off both screens ends at 560, 240
        // there, even if it lay nearer the second.
        d.window = WindowMetrics{800, 600, left, {left, right}};
        const SettingsValues v = readSettings(store, d);
        EXPECT_EQ(v.integer(Setting::Left), c.left) << c.storedLeft << "," << c.storedTop;
        EXPECT_EQ(v.integer(Setting::Top), c.top) << c.storedLeft << "," << c.storedTop;
    }
}

// A hand-edited 2147483647 asked for a window of gigabytes.
TEST(SettingsWindow, AStoredSizeIsKeptToTheScreenTheWindowOpensOn) {
    const ScreenRect left{0, 0, 1920, 1080}, right{1920, 0, 1280, 1024};
    struct Case {
        const char* what;
        const char *width, *height, *storedLeft, *storedTop;  // nullptr: not stored
        int w, h, l, t;
    };
    // Sizes are held between 1 and the screen's. A 1x1 window centres at 1919 / 2 = 959 and 1079 /
    // 2 = 539. In the row over both screens the window covers 420 x 180 = 75600 pixels of the
    // first and 580 x 124 = 71920 of the second, so the first wins by area though not by width,
    // and the window moves to 1920 - 1000 = 920 and 1080 - 700 = 380.
    const Case cases[] = {
        {"huge, no place", "2147483647", "2147483647", nullptr, nullptr, 1920, 1080, 0, 0},
        {"huge, on the second screen", "2147483647", "2147483647", "2000", "10", 1280, 1024, 1920, 0},
        {"none at all", "-5", "0", nullptr, nullptr, 1, 1, 959, 539},
        {"over both screens, mostly the first", "1000", "700", "1500", "900", 1000, 700, 920, 380},
        {"fits", "1000", "700", nullptr, nullptr, 1000, 700, 460, 190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemorySettingsStore store;
        store.setValue("MainForm", "Width", c.width);
        store.setValue("MainForm", "Height", c.height);
        // A missing place must stay out of the store, as that is what leads to centring; a null
        // pointer cannot be turned into a string either.
        if (c.storedLeft) store.setValue("MainForm", "Left", c.storedLeft);
        if (c.storedTop) store.setValue("MainForm", "Top", c.storedTop);
        SettingsDefaults d;
        d.window = WindowMetrics{800, 600, left, {left, right}};
        const SettingsValues v = readSettings(store, d);
        EXPECT_EQ(v.integer(Setting::Width), c.w);
        EXPECT_EQ(v.integer(Setting::Height), c.h);
        EXPECT_EQ(v.integer(Setting::Left), c.l);
        EXPECT_EQ(v.integer(Setting::Top), c.t);
    }
}

TEST(SettingsWindow, TheCentredPlaceUsesTheStoredSize) {
    MemorySettingsStore store;
    store.setValue("MainForm", "Width", "1000");
    store.setValue("MainForm", "Height", "abc");  // unreadable: the current height
    // The size is settled before the place: the left is (1920 - 1000) / 2 = 460 from the stored
    // width, and the top is (1080 - 600) / 2 = 240 from the current height.
    const SettingsValues v = readSettings(store, windowDefaults());
    EXPECT_EQ(v.integer(Setting::Left), 460);
    EXPECT_EQ(v.integer(Setting::Height), 600);
    EXPECT_EQ(v.integer(Setting::Top), 240);
}

TEST(SettingsWindow, AnUnreadPlaceIsCentredForTheStoredSize) {
    // Position is off and size is on, so the stored 100, 50 is passed over and the centre is
    // worked out for 1000x700, not for the current 800x600.
    MemorySettingsStore store = lastRun("1", "1", "0", "1");
    const SettingsValues v = readSettings(store, windowDefaults());
    EXPECT_FALSE(v.groupRead(SettingGroup::Position));
    EXPECT_EQ(v.integer(Setting::Width), 1000);
    EXPECT_EQ(v.integer(Setting::Left), 460);
    EXPECT_EQ(v.integer(Setting::Top), 190);
}

TEST(SettingsWindow, WithoutAWindowOnlyStoredPlacesAreWritten) {
    MemorySettingsStore store;
    store.setValue("MainForm", "Top", "10");
    // With no window there is nothing to centre by, so Left stays without a value while the stored
    // Top is taken.
    const SettingsValues v = readSettings(store, {});
    EXPECT_TRUE(v.has(Setting::Top));
    EXPECT_FALSE(v.has(Setting::Left));
    MemorySettingsStore out;
    // Settings without a value are skipped in the write, so the output has no Left or Width key
    // rather than a zero or an empty text.
    writeSettings(out, v, WindowShow::Normal);
    EXPECT_EQ(out.value("MainForm", "Top"), "10");
    EXPECT_FALSE(out.value("MainForm", "Left"));
    EXPECT_FALSE(out.value("MainForm", "Width"));
}

TEST(SettingsEverything, TheStoredViewIgnoresTheGroups) {
    MemorySettingsStore store = lastRun("0", "0", "0", "0");
    // Mode 0 with all flags off would make readSettings skip these groups; here the stored values
    // come through regardless.
    const SettingsValues v = readEverySetting(store, {});
    EXPECT_EQ(v.integer(Setting::ActivePage), 2);
    EXPECT_EQ(v.integer(Setting::Width), 1000);
    EXPECT_EQ(v.integer(Setting::WindowState), 1);
    EXPECT_FALSE(v.boolean(Setting::StandartSize));
    EXPECT_EQ(v.storedText(Setting::Width), "1000");
    // A setting that is neither stored nor given a default yields an empty text instead of an
    // exception.
    EXPECT_EQ(readEverySetting(MemorySettingsStore{}, {}).storedText(Setting::Top), "");
}

TEST(SettingsValuesTypes, AskingForAnotherTypeIsRefused) {
    SettingsValues v;
    EXPECT_THROW(v.integer(Setting::X1String), std::logic_error);
    EXPECT_THROW(v.text(Setting::priority), std::logic_error);
    // Setters check the type as getters do, so a number setting cannot be overwritten with a
    // Boolean.
    EXPECT_THROW(v.setBoolean(Setting::SmoothOfGraph, true), std::logic_error);
    EXPECT_THROW(v.integer(Setting::Top), std::logic_error);  // no window: no value
    // Setting a value ends the missing state that made the read above throw, and clear brings it
    // back.
    v.setInteger(Setting::Top, 3);
    EXPECT_EQ(v.integer(Setting::Top), 3);
    v.clear(Setting::Top);
    EXPECT_FALSE(v.has(Setting::Top));
}

}  // namespace
}  // namespace qv
