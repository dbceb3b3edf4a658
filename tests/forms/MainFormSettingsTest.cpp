// The main window's settings between runs, on the in-memory store: each run is
// a new window reading what the last one wrote.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "ScriptedHost.h"
#include "forms/MainForm.h"

using namespace qv;

namespace {

// A store whose writes never become lasting: a configuration folder that cannot be written.
class UnwritableStore : public MemorySettingsStore {
public:
    bool save(std::string& reason) override {
        reason = "cannot create /nonexistent/Halvetto: Permission denied";
        return false;
    }
};

// One run of the program against a store that outlives it.
struct ProgramRun {
    test::ScriptedHost host;
    AppState app;
    std::unique_ptr<TMainForm> form;

    explicit ProgramRun(SettingsStore& store, std::optional<WindowPlacement> desktop = std::nullopt) {
        if (desktop) host.placement = *desktop;
        app.HomeFolder = QUORVANTA_SOURCE_DATA;
        app.LanguageOption = "Data\\english.lng";
        form = std::make_unique<TMainForm>(host, app);
        form->RegIni = &store;
        form->FormCreate();
    }
    TMainForm& f() { return *form; }
};

std::string stored(const MemorySettingsStore& s, const std::string& section, const std::string& name) {
    auto v = s.value(section, name);
    return v ? *v : "<none>";
}

}  // namespace

TEST(MainFormSettings, FirstStartShowsTheStoredDefaultsAndCloseWritesEveryGroup) {
    MemorySettingsStore store;
    ProgramRun run(store);
    TMainForm& f = run.f();
    EXPECT_TRUE(run.host.boxes.empty());
    EXPECT_EQ(f.MainPages.ActivePageIndex, 6);
    EXPECT_EQ(f.GraphEdit1.Text, "x");
    EXPECT_EQ(f.GraphEdit2.Text, "-x");   // not the design "x^2"
    EXPECT_EQ(f.GraphEdit3.Text, "0,02");  // not the design "0,05"
    EXPECT_EQ(f.GraphColorBox1.Selected, 0x0000FFu);  // blue
    EXPECT_EQ(f.GraphColorBox3.Selected, 0x008000u);  // green
    EXPECT_FALSE(f.GraphCheckBox2.Checked);
    // Centred on the 1280 x 1024 screen at the window's current size.
    EXPECT_EQ(run.host.placements, 1);
    EXPECT_EQ(run.host.placement.Show, WindowShow::Normal);
    EXPECT_EQ(run.host.placement.Left, (1280 - 561) / 2);
    EXPECT_EQ(run.host.placement.Top, (1024 - 432) / 2);
    EXPECT_EQ(run.host.placement.Width, 561);
    EXPECT_EQ(run.app.Lang.LanguagePath, "Data\\english.lng");

    run.host.placement = {WindowShow::Normal, 40, 30, 700, 500};
    f.FormClose();
    EXPECT_TRUE(run.host.boxes.empty());
    EXPECT_TRUE(run.app.StopFlag);
    EXPECT_EQ(store.saves, 1);
    EXPECT_EQ(stored(store, "general", "AutoSave_auto"), "2");
    EXPECT_EQ(stored(store, "MainForm", "ActivePage"), "6");
    EXPECT_EQ(stored(store, "MainForm\\graph", "X2String"), "-x");
    EXPECT_EQ(stored(store, "MainForm\\graph", "Graph1Color1"), "16711680");
    EXPECT_EQ(stored(store, "MainForm", "Left"), "40");
    EXPECT_EQ(stored(store, "MainForm", "Top"), "30");
    EXPECT_EQ(stored(store, "MainForm", "Width"), "700");
    EXPECT_EQ(stored(store, "MainForm", "Height"), "500");
    EXPECT_EQ(stored(store, "MainForm", "WindowState"), "0");
    // --language was for that run: the stored path is the first choice.
    EXPECT_EQ(stored(store, "general\\languages", "LanguagePath"), "Data\\russian.lng");
}

TEST(MainFormSettings, InputsPagePlaceAndColoursComeBackAtTheNextStart) {
    MemorySettingsStore store;
    {
        ProgramRun first(store);
        TMainForm& f = first.f();
        f.MainPages.ActivePageIndex = 3;
        f.XRadioButton1.Checked = false;
        f.XRadioButton2.Checked = true;
        f.GraphEdit1.Text = "sin(x)*x";
        f.GraphCheckBox2.Checked = true;
        f.GraphColorBox1.Selected = 0xFF0000;  // red: stored with red in the lowest byte
        f.N5Click();
        f.N5Click();
        first.app.Settings.setInteger(Setting::SmoothOfGraph, 7);
        first.host.placement = {WindowShow::Normal, 100, 80, 800, 600};
        f.FormClose();
        EXPECT_EQ(stored(store, "MainForm\\graph", "Graph1Color1"), "255");
        EXPECT_EQ(stored(store, "MainForm", "XRadioButton"), "0");
    }
    ProgramRun second(store);
    TMainForm& f = second.f();
    EXPECT_EQ(f.MainPages.ActivePageIndex, 3);
    EXPECT_TRUE(f.XRadioButton2.Checked);
    EXPECT_FALSE(f.XRadioButton1.Checked);
    EXPECT_EQ(f.GraphEdit1.Text, "sin(x)*x");
    EXPECT_TRUE(f.GraphCheckBox2.Checked);
    EXPECT_EQ(f.GraphColorBox1.Selected, 0xFF0000u);
    EXPECT_EQ(f.SimpleStringGrid1.ColCount, 9);
    EXPECT_EQ(f.SimpleStringGrid1.ColWidths.size(), 9u);
    EXPECT_EQ(second.app.Settings.integer(Setting::SmoothOfGraph), 7);
    EXPECT_EQ(second.host.placement.Left, 100);
    EXPECT_EQ(second.host.placement.Top, 80);
    EXPECT_EQ(second.host.placement.Width, 800);
    EXPECT_EQ(second.host.placement.Height, 600);
    EXPECT_EQ(f.Width, 800);
}

// A maximized window starts maximized, and its normal size is the one of the
// last close in the normal state, not the size it had maximized.
TEST(MainFormSettings, MaximizedWindowKeepsItsNormalSize) {
    MemorySettingsStore store;
    {
        ProgramRun normal(store);
        normal.host.placement = {WindowShow::Normal, 10, 20, 640, 480};
        normal.f().FormClose();
    }
    {
        ProgramRun maximized(store);
        // A desktop that reports the maximized size: it must not be stored as the size.
        maximized.host.placement = {WindowShow::Maximized, 0, 0, 1280, 1024};
        maximized.f().FormClose();
        EXPECT_EQ(stored(store, "MainForm", "WindowState"), "1");
        EXPECT_EQ(stored(store, "MainForm", "Width"), "640");
    }
    ProgramRun again(store);
    EXPECT_EQ(again.host.placement.Show, WindowShow::Maximized);
    EXPECT_EQ(again.host.placement.Width, 640);
    EXPECT_EQ(again.host.placement.Height, 480);
}

TEST(MainFormSettings, StoredValuesThatDoNotReadGiveTheirDefaults) {
    struct Case {
        const char* what;
        std::string section, name, text;
        std::function<void(ProgramRun&)> check;
    };
    const std::vector<Case> cases = {
        {"priority abc", "general", "priority", "abc",
         [](ProgramRun& r) { EXPECT_EQ(r.app.Settings.integer(Setting::priority), 2); }},
        {"a page the window does not have", "MainForm", "ActivePage", "9",
         [](ProgramRun& r) { EXPECT_EQ(r.f().MainPages.ActivePageIndex, 6); }},
        {"millions of prime columns", "MainForm", "SimpleColCount", "2000000000",
         [](ProgramRun& r) { EXPECT_EQ(r.f().SimpleStringGrid1.ColCount, 7); }},
        {"no prime column", "MainForm", "SimpleColCount", "-3",
         [](ProgramRun& r) {
             EXPECT_EQ(r.f().SimpleStringGrid1.ColCount, 7);
             EXPECT_TRUE(r.f().N6.Enabled);
         }},
        {"one prime column: its item is enabled all the same", "MainForm", "SimpleColCount", "1",
         [](ProgramRun& r) {
             EXPECT_EQ(r.f().SimpleStringGrid1.ColCount, 1);
             EXPECT_TRUE(r.f().N6.Enabled);
         }},
        {"a colour beyond 24 bits", "MainForm\\graph", "Graph1Color1", "16777216",
         [](ProgramRun& r) { EXPECT_EQ(r.app.Settings.integer(Setting::Graph1Color1), 16711680); }},
        {"a palette index beyond the grid", "MainForm\\graph", "BGIndex", "16",
         [](ProgramRun& r) { EXPECT_EQ(r.app.Settings.integer(Setting::BGIndex), 7); }},
        {"a window bigger than the screen", "MainForm", "Width", "2147483647",
         [](ProgramRun& r) { EXPECT_EQ(r.host.placement.Width, 1280); }},
        {"a place on a screen that is gone", "MainForm", "Left", "5000",
         [](ProgramRun& r) { EXPECT_EQ(r.host.placement.Left, (1280 - 561) / 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemorySettingsStore store;
        store.setValue(c.section, c.name, c.text);
        if (c.name == "Left") store.setValue("MainForm", "Top", "5000");
        ProgramRun run(store);
        EXPECT_TRUE(run.host.boxes.empty());
        c.check(run);
    }
}

// The number pages keep their design state; the graph page shows what a first
// start shows, so that "Create..." draws a visible graph.
TEST(MainFormSettings, ComponentsFlagOffInModeOneShowsTheFirstStartsGraphPage) {
    MemorySettingsStore store;
    store.setValue("general", "AutoSave_auto", "1");
    store.setValue("general", "AutoSave_components", "0");
    store.setValue("MainForm", "ActivePage", "3");
    store.setValue("MainForm\\graph", "X1String", "cos(x)");
    store.setValue("MainForm\\graph", "Graph2", "1");
    ProgramRun run(store);
    TMainForm& f = run.f();
    EXPECT_EQ(f.MainPages.ActivePageIndex, 0);  // GraphPage, as designed
    EXPECT_EQ(f.GraphEdit1.Text, "x");
    EXPECT_EQ(f.GraphEdit2.Text, "-x");
    EXPECT_EQ(f.GraphEdit3.Text, "0,02");  // the locale's separator (a comma here)
    EXPECT_TRUE(f.GraphCheckBox1.Checked);
    EXPECT_FALSE(f.GraphCheckBox2.Checked);
    EXPECT_FALSE(f.GraphEdit2.Enabled);  // slot 2's fields greyed with its box
    EXPECT_FALSE(f.GraphColorBox3.Enabled);
    EXPECT_EQ(f.GraphOptions.BGIndex, 7);
    EXPECT_TRUE(f.GraphOptions.IsVisOpt);
    // Written as the flags say: the components stay as the earlier run stored them.
    f.GraphEdit1.Text = "tg(x)";
    f.FormClose();
    EXPECT_EQ(stored(store, "MainForm\\graph", "X1String"), "cos(x)");
}

// "Save nothing" keeps the choice itself and nothing of the window.
TEST(MainFormSettings, ModeZeroStoresOnlyTheGeneralSections) {
    MemorySettingsStore store;
    store.setValue("general", "AutoSave_auto", "0");
    store.setValue("MainForm", "ActivePage", "2");
    store.setValue("MainForm", "Left", "7");
    ProgramRun run(store);
    EXPECT_EQ(run.f().MainPages.ActivePageIndex, 0);
    EXPECT_EQ(run.host.placement.Left, (1280 - 561) / 2);
    run.host.placement = {WindowShow::Maximized, 3, 4, 900, 700};
    run.f().FormClose();
    EXPECT_EQ(stored(store, "general", "AutoSave_auto"), "0");
    EXPECT_EQ(stored(store, "MainForm", "ActivePage"), "2");
    EXPECT_EQ(stored(store, "MainForm", "Left"), "7");
    EXPECT_EQ(stored(store, "MainForm", "WindowState"), "<none>");
}

TEST(MainFormSettings, UnwritableStoreGivesTheBoxAtCloseAndTheReasonFromSave) {
    UnwritableStore store;
    ProgramRun run(store);
    EXPECT_THROW(run.f().MOptions2Click(), std::runtime_error);  // the generic report shows it
    EXPECT_TRUE(run.host.boxes.empty());
    run.f().FormClose();
    ASSERT_EQ(run.host.boxes.size(), 1u);
    EXPECT_EQ(run.host.boxes[0].text, run.app.Errors.text(ErrorKey::ErrorsRegIni));
    EXPECT_EQ(run.host.boxes[0].caption, run.app.Errors.text(ErrorKey::ErrorMain));
    // The window closes all the same, and a computation still pumping events ends.
    EXPECT_TRUE(run.app.StopFlag);
}

TEST(MainFormSettings, StoredLanguageIsUsedUnlessTheCommandLineNamesOne) {
    MemorySettingsStore store;
    store.setValue("general\\languages", "LanguagePath", "DATA\\russian.lng");
    test::ScriptedHost host;
    AppState app;
    app.HomeFolder = QUORVANTA_SOURCE_DATA;
    TMainForm f(host, app);
    f.RegIni = &store;
    f.FormCreate();
    EXPECT_EQ(app.Lang.LanguagePath, "DATA\\russian.lng");
    EXPECT_EQ(f.MOptions3.Caption, app.Lang.Caption("MOptions3"));
    EXPECT_NE(app.Lang.Text("Language"), "English");

    ProgramRun english(store);
    EXPECT_EQ(english.app.Lang.Text("Language"), "English");
    english.f().FormClose();
    EXPECT_EQ(stored(store, "general\\languages", "LanguagePath"), "DATA\\russian.lng");
}

// Without a store (the command line, tests of single pages) nothing is read or written.
TEST(MainFormSettings, WindowWithoutStoreKeepsItsDesignState) {
    test::ScriptedHost host;
    AppState app;
    app.HomeFolder = QUORVANTA_SOURCE_DATA;
    app.Lang.LanguagePath = "Data\\english.lng";
    TMainForm f(host, app);
    f.FormCreate();
    EXPECT_EQ(f.GraphEdit2.Text, "x^2");
    EXPECT_EQ(host.placements, 0);
    f.MOptions2Click();
    f.FormClose();
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_TRUE(app.StopFlag);
}

namespace qv {
namespace {

// A store with something to say about its file.
class TroubledStore : public MemorySettingsStore {
public:
    SettingsProblem onRead, onSave;
    bool save(std::string& reason) override {
        if (onSave.kind == SettingsProblem::Kind::None) return MemorySettingsStore::save(reason);
        reason = onSave.reason;
        return false;
    }
    SettingsProblem readProblem() const override { return onRead; }
    SettingsProblem saveProblem() const override { return onSave; }
};

// What the start, Options > save and the close say of the settings file, in the language's words.
TEST(MainFormSettings, SettingsFileProblemsAreSaidWithTheirBox) {
    using K = SettingsProblem::Kind;
    struct Case {
        const char* what;
        SettingsProblem read, save;
        std::vector<std::string> startBoxes, saveBoxes;  // the texts' beginnings
    };
    const std::vector<Case> cases = {
        {"a file that reads", {}, {}, {}, {}},
        {"a folder in its place", {K::Unreadable, 0, "/h/Quorvanta2.ini: Is a directory"},
         {K::Unreadable, 0, "/h/Quorvanta2.ini: Is a directory"},
         {"The settings cannot be read or saved\n/h/Quorvanta2.ini: Is a directory"},
         {"The settings cannot be read or saved\n/h/Quorvanta2.ini: Is a directory"}},
        {"a line that does not read", {K::BadLine, 7, "/h/Quorvanta2.ini"}, {},
         {"Line 7 of the settings file /h/Quorvanta2.ini cannot be read."}, {}},
        {"another window holds the file", {}, {K::Locked, 0, "/h/Quorvanta2.ini.lock: busy"}, {},
         {"The settings were not saved: another program holds the settings file.\n/h/Quorvanta2.ini.lock: busy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TroubledStore store;
        store.onRead = c.read;
        store.onSave = c.save;
        ProgramRun run(store);
        auto texts = [&] {
            std::vector<std::string> t;
            for (const auto& b : run.host.boxes) {
                EXPECT_EQ(b.caption, run.app.Errors.text(ErrorKey::ErrorMain));
                t.push_back(b.text);
            }
            run.host.boxes.clear();
            return t;
        };
        auto expectStarts = [](const std::vector<std::string>& got, const std::vector<std::string>& want) {
            ASSERT_EQ(got.size(), want.size());
            for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].rfind(want[i], 0), 0u) << got[i];
        };
        expectStarts(texts(), c.startBoxes);
        run.f().MOptions2Click();  // said in a box, not through the report of unexpected failures
        expectStarts(texts(), c.saveBoxes);
        run.f().FormClose();
        expectStarts(texts(), c.saveBoxes);
    }
}

}  // namespace
}  // namespace qv
