// What the dialogs share and how their settings meet their controls: the modal
// protocol (show, OK, Cancel, Esc, the close box) over every dialog, the
// control declarations against the settings table, and a round trip of every
// declared setting and of the nine graph options through the settings.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ScriptedHost.h"
#include "forms/AboutForm.h"
#include "forms/GraphOptionsForm.h"
#include "forms/HelpGraphForm.h"
#include "forms/MainForm.h"
#include "forms/MoreGraphForm.h"
#include "forms/OptionsForm.h"
#include "settings/SettingsTable.h"

using namespace qv;

namespace {

// Fixed answers in place of the machine's own, so the about dialog is handed the same facts
// wherever the tests run.
class NoFacts : public SystemFacts {
public:
    std::string productName() override { return "Debian GNU/Linux 12 (bookworm)"; }
    std::string buildNumber() override { return "6.1.0"; }
    std::uint64_t totalMemoryKB() override { return 1024; }
};

// The main window and every dialog, created in the program's order on the shipped data.
struct Windows : ::testing::Test {
    // The order of these members matters. The forms are constructed with references to the host,
    // the state, the facts or the main window, and members are destroyed in reverse order, so each
    // form goes before what it was given.
    test::ScriptedHost host;
    AppState app;
    NoFacts facts;
    // The forms are optionals because they must not be constructed before the constructor body has
    // filled in the application state; emplace then builds each one in place.
    std::optional<TMainForm> main;
    std::optional<TOptionsForm> options;
    std::optional<TAboutForm> about;
    std::optional<THelpGraphForm> help;
    std::optional<TGraphOptionsForm> graphOptions;
    std::optional<TMoreGraphForm> more;

    Windows() {
        // The data folder and the language are set before the first form exists, so every
        // constructor and FormCreate below runs with them in place.
        app.HomeFolder = QUORVANTA_SOURCE_DATA;
        app.LanguageOption = "Data\\english.lng";
        main.emplace(host, app);
        main->FormCreate();
        options.emplace(*main, host, app, nullptr);
        options->FormCreate();
        about.emplace(host, app, facts, nullptr);
        about->FormCreate();
        help.emplace(app);
        graphOptions.emplace(*main, host, app);
        graphOptions->FormCreate();
        more.emplace(*main, host, app);
        more->FormCreate();
        // Drops whatever boxes were raised while the forms were being created, so a test that
        // looks at the host's boxes sees only those of its own steps.
        host.boxes.clear();
    }
};

// ShowModal returns at once under the scripted host, leaving the dialog visible, so the test
// itself plays the user and ends each showing in a different way.
TEST_F(Windows, EveryDialogFollowsTheModalProtocol) {
    struct Row {
        const char* name;
        TModalForm* form;
        // Tells whether Esc counts as Cancel. For a dialog without it, Esc just hides the window
        // and leaves the result at None, as the close box does, and the OK step is skipped.
        bool hasCancel;
    } rows[] = {{"options", &*options, true},   {"about", &*about, false},   {"graph help", &*help, false},
                {"graph options", &*graphOptions, true}, {"more graphs", &*more, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TModalForm& f = *r.form;
        // The stale Ok is planted so that the None expected after ShowModal can only come from
        // ShowModal resetting it.
        f.ModalResult = TModalForm::Result::Ok;  // a result of an earlier showing
        f.ShowModal();
        EXPECT_TRUE(f.Visible);
        EXPECT_EQ(f.ModalResult, TModalForm::Result::None);
        f.EscapeKey();
        EXPECT_FALSE(f.Visible);
        EXPECT_EQ(f.ModalResult, r.hasCancel ? TModalForm::Result::Cancel : TModalForm::Result::None);

        f.ShowModal();
        // For the dialogs with Cancel, the Esc above left the result at Cancel, so the None
        // expected after this close also shows that the second showing started afresh.
        f.Close();
        EXPECT_FALSE(f.Visible);
        EXPECT_EQ(f.ModalResult, TModalForm::Result::None);
        if (!r.hasCancel) continue;
        f.ShowModal();
        f.OKButton();
        EXPECT_FALSE(f.Visible);
        EXPECT_EQ(f.ModalResult, TModalForm::Result::Ok);
    }
    EXPECT_TRUE(host.boxes.empty());
}

// Esc and Cancel put back what the dialog showed when it opened; the close box
// and OK keep the change.
TEST_F(Windows, EscPutsBackWhatTheDialogShowedAndTheCloseBoxKeepsIt) {
    // One check box stands for the whole dialog's state in each row.
    struct Row {
        const char* name;
        TModalForm* form;
        TCheckBox* box;
    } rows[] = {{"options", &*options, &options->GeneralCheckBox1},
                {"graph options", &*graphOptions, &graphOptions->OptCheckBox4}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Traced for a box that starts checked: Esc returns it to checked, the close box leaves it
        // unchecked, OK stores it as checked again, and the last Cancel leaves it checked.
        const bool shown = r.box->Checked;
        r.form->ShowModal();
        r.box->Checked = !shown;
        r.form->EscapeKey();
        EXPECT_EQ(r.box->Checked, shown);
        r.form->ShowModal();
        r.box->Checked = !shown;
        r.form->Close();
        EXPECT_EQ(r.box->Checked, !shown);
        r.form->ShowModal();
        // The dialog opened here with the opposite state, kept by the close box. If Cancel below
        // went back to that opening instead of the one after OK, the box would end up as !shown.
        r.box->Checked = shown;
        r.form->OKButton();
        r.form->ShowModal();
        r.form->CancelButton();
        EXPECT_EQ(r.box->Checked, shown) << "Cancel goes back to the last OK, not further";
    }
}

TEST_F(Windows, EveryControlHoldsTheTypeItsSettingHasAndNoSettingIsDeclaredTwice) {
    std::vector<ControlSetting> all = options->controlSettings();
    for (auto list : {main->graphInputSettings(), main->pageSettings()}) all.insert(all.end(), list.begin(), list.end());
    // The three lists together declare 23 settings. Declaring or dropping a control changes the
    // total, and the assertion then ends the test before the loop, so the sum has to be updated
    // with the lists.
    ASSERT_EQ(all.size(), 8u + 14u + 1u);
    std::set<Setting> seen;
    for (const ControlSetting& c : all) {
        const SettingEntry& e = settingEntry(c.id());
        SCOPED_TRACE(std::string(e.name));
        EXPECT_EQ(c.controlType(), e.type);
        // insert reports false for an id already in the set, so a setting claimed by two controls
        // fails at the second one, even when they belong to different windows.
        EXPECT_TRUE(seen.insert(c.id()).second);
    }
}

// Every declared setting written from one window reads back into the next
// with the same control states; the colours are stored as 00BBGGRR.
TEST_F(Windows, DeclaredSettingsGoRoundThroughTheSettings) {
    TMainForm& f = *main;
    f.GraphColorBox1.Selected = 0x123456;
    f.GraphColorBox2.Selected = 0xABCDEF;
    f.GraphColorBox3.Selected = 0x010203;
    f.GraphColorBox4.Selected = 0xFF0000;
    // The boxes are flipped rather than set to a fixed value, so what gets written differs from
    // the state this window had before.
    f.GraphCheckBox1.Checked = !f.GraphCheckBox1.Checked;
    f.GraphCheckBox2.Checked = !f.GraphCheckBox2.Checked;
    f.GraphCheckBox3.Checked = !f.GraphCheckBox3.Checked;
    const char* texts[] = {"sin(x)", "x^3", "0,5", "1,5", "-2", "3"};
    TComboBox* boxes[] = {&f.GraphEdit1, &f.GraphEdit2};
    TEdit* edits[] = {&f.GraphEdit3, &f.GraphEdit4, &f.GraphEdit5, &f.GraphEdit6};
    boxes[0]->Text = texts[0];
    boxes[1]->Text = texts[1];
    // The first two texts went to the combo boxes, so the edits take entries 2 to 5.
    for (int i = 0; i < 4; ++i) edits[i]->Text = texts[i + 2];
    f.XRadioButton1.Checked = !f.XRadioButton1.Checked;
    for (TCheckBox* b : {&options->GeneralCheckBox1, &options->GeneralCheckBox2, &options->GraphShowOnBuild,
                         &options->PositionCheckBox, &options->SizeCheckBox, &options->ComponentsCheckBox,
                         &options->NumbersCheckBox})
        b->Checked = !b->Checked;

    SettingsValues S;
    writeControls(options->controlSettings(), S);
    writeControls(f.graphInputSettings(), S);
    writeControls(f.pageSettings(), S);
    // The red and blue bytes change places: 0x123456 is stored as 0x563412, and pure red 0xFF0000
    // as 0x0000FF.
    EXPECT_EQ(S.integer(Setting::Graph1Color1), 0x563412);
    EXPECT_EQ(S.integer(Setting::Graph2Color2), 0x0000FF);
    EXPECT_EQ(S.text(Setting::X1String), "sin(x)");

    // The second window gets its own host and application state, so the settings object is the
    // only thing that carries values across from the first.
    test::ScriptedHost otherHost;
    AppState other;
    other.HomeFolder = QUORVANTA_SOURCE_DATA;
    other.LanguageOption = "Data\\english.lng";
    TMainForm g(otherHost, other);
    g.FormCreate();
    TOptionsForm o(g, otherHost, other, nullptr);
    readControls(o.controlSettings(), S);
    readControls(g.graphInputSettings(), S);
    readControls(g.pageSettings(), S);
    // Reading swaps the bytes back, so 0x563412 becomes 0x123456 again.
    EXPECT_EQ(g.GraphColorBox1.Selected, 0x123456u);
    EXPECT_EQ(g.GraphColorBox2.Selected, 0xABCDEFu);
    EXPECT_EQ(g.GraphColorBox3.Selected, 0x010203u);
    EXPECT_EQ(g.GraphColorBox4.Selected, 0xFF0000u);
    EXPECT_EQ(g.GraphCheckBox1.Checked, f.GraphCheckBox1.Checked);
    EXPECT_EQ(g.GraphCheckBox2.Checked, f.GraphCheckBox2.Checked);
    EXPECT_EQ(g.GraphCheckBox3.Checked, f.GraphCheckBox3.Checked);
    EXPECT_EQ(g.GraphEdit1.Text, texts[0]);
    EXPECT_EQ(g.GraphEdit2.Text, texts[1]);
    EXPECT_EQ(g.GraphEdit3.Text, texts[2]);
    EXPECT_EQ(g.GraphEdit4.Text, texts[3]);
    EXPECT_EQ(g.GraphEdit5.Text, texts[4]);
    EXPECT_EQ(g.GraphEdit6.Text, texts[5]);
    // The first window's controls still hold their flipped states and serve as the expected values
    // here and below.
    EXPECT_EQ(g.XRadioButton1.Checked, f.XRadioButton1.Checked);
    EXPECT_EQ(o.GeneralCheckBox1.Checked, options->GeneralCheckBox1.Checked);
    EXPECT_EQ(o.GeneralCheckBox2.Checked, options->GeneralCheckBox2.Checked);
    EXPECT_EQ(o.GraphShowOnBuild.Checked, options->GraphShowOnBuild.Checked);
    EXPECT_EQ(o.PositionCheckBox.Checked, options->PositionCheckBox.Checked);
    EXPECT_EQ(o.SizeCheckBox.Checked, options->SizeCheckBox.Checked);
    EXPECT_EQ(o.ComponentsCheckBox.Checked, options->ComponentsCheckBox.Checked);
    EXPECT_EQ(o.NumbersCheckBox.Checked, options->NumbersCheckBox.Checked);
}

// The hand tool is stored as down, and a stored "down" presses it, which the
// standard size refuses.
TEST_F(Windows, TheHandToolIsPressedFromTheSettingsNotCopied) {
    SettingsValues S;
    S.setBoolean(Setting::IsHand, true);
    for (bool standard : {false, true}) {
        SCOPED_TRACE(standard);
        main->GraphOptions.StandartSize = standard;
        // The first pass leaves the hand tool down, so it is released before each read; otherwise
        // the second pass would not start from a raised button.
        main->GraphSpeedButton2.Down = false;
        readControls(main->graphInputSettings(), S);
        // With the standard size off, the hand button goes down and the other stays up; with it
        // on, the hand stays up and the other button is the one down.
        EXPECT_EQ(main->GraphSpeedButton2.Down, !standard);
        EXPECT_EQ(main->GraphSpeedButton1.Down, standard);
    }
    main->GraphSpeedButton2.Down = true;
    writeControls(main->graphInputSettings(), S);
    EXPECT_TRUE(S.boolean(Setting::IsHand));
}

// The nine graph options: each member reaches its own setting and nothing
// else is written, from the dialog's apply and from the main window's close alike.
TEST_F(Windows, TheGraphOptionsAreStoredFromOneListBothWays) {
    TGraphOptionValues o;
    // The two indexes and the two sizes are four different numbers, so members stored under each
    // other's setting would show.
    o.FGIndex = 3;
    o.BGIndex = 12;
    o.IsVisOpt = false;
    o.IndexVis = 0;
    o.StandartSize = false;
    o.stretch = true;
    o.GraphW = 640;
    o.GraphH = 480;
    o.BreakAtJumps = true;

    // An untouched copy is kept as the reference for every setting that store must leave alone.
    SettingsValues before;
    SettingsValues S = before;
    o.store(S);
    const std::map<Setting, std::string> expected = {
        {Setting::FGIndex, "3"},       {Setting::BGIndex, "12"}, {Setting::IsVisOpt, "0"},
        {Setting::IndexVis, "0"},      {Setting::StandartSize, "0"}, {Setting::stretch, "1"},
        {Setting::GraphW, "640"},      {Setting::GraphH, "480"},     {Setting::BreakAtJumps, "1"}};
    // Walks the whole settings table by number, which relies on the ids running from 0 to
    // kSettingCount - 1 without gaps. An id in the map must hold its listed text, with booleans as
    // "1" or "0"; any other must still equal the untouched copy.
    for (int i = 0; i < kSettingCount; ++i) {
        const auto id = static_cast<Setting>(i);
        SCOPED_TRACE(std::string(settingEntry(id).name));
        auto it = expected.find(id);
        EXPECT_EQ(S.storedText(id), it == expected.end() ? before.storedText(id) : it->second);
    }
    TGraphOptionValues back;
    back.read(S);
    EXPECT_EQ(back.FGIndex, 3);
    EXPECT_EQ(back.BGIndex, 12);
    EXPECT_FALSE(back.IsVisOpt);
    EXPECT_EQ(back.IndexVis, 0);
    EXPECT_FALSE(back.StandartSize);
    EXPECT_TRUE(back.stretch);
    EXPECT_EQ(back.GraphW, 640);
    EXPECT_EQ(back.GraphH, 480);
    EXPECT_TRUE(back.BreakAtJumps);

    // The page's close writes the same nine from the page's copy.
    main->GraphOptions = o;
    // Starts from the untouched copy and not from S, which already holds the nine texts and would
    // match whatever the main window wrote.
    SettingsValues closing = before;
    main->storeGraphSettings(closing);
    for (const auto& [id, text] : expected) EXPECT_EQ(closing.storedText(id), text);
}

}  // namespace
