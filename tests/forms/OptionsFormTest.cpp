// The options dialog: its start from the settings, apply, Cancel and the
// snapshot, the smoothing and autosave rules, the priority page with its
// description files and refusals, and the language list and switch.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "FakePriority.h"
#include "PlainWriter.h"
#include "ScriptedHost.h"
#include "TempHome.h"
#include "base/ProgramPaths.h"
#include "base/TextFile.h"
#include "forms/MainForm.h"
#include "forms/OptionsForm.h"
#include "forms/WaitForm.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

// The start-up windows in the program's order (main window, options dialog,
// wait window) on a home folder filled from the shipped data, in English.
struct Options : ::testing::Test {
    test::TempHome home;
    test::ScriptedHost host;
    test::FakePriority priority;
    AppState app;
    MemorySettingsStore store;
    std::optional<TMainForm> main;
    std::optional<TOptionsForm> options;
    std::optional<TWaitForm> wait;

    Options() {
        test::PlainWriter writer;
        fillHomeFolder(home.path(), QUORVANTA_SOURCE_DATA, writer);
        app.HomeFolder = home.path();
        app.LanguageOption = "Data\\english.lng";
    }
    void start() {
        main.emplace(host, app);
        main->RegIni = &store;
        main->FormCreate();
        options.emplace(*main, host, app, &priority);
        options->FormCreate();
        main->OptionsForm = &*options;
        wait.emplace(*main, app);
        wait->FormCreate();
        main->WaitForm = &*wait;
        main->Windows = {&*options, &*wait};
    }
    TOptionsForm& o() { return *options; }
    std::string text(const char* key) const { return app.Lang.Text(key); }
    void removeDescriptions() {
        for (int i = 0; i < 6; ++i) {
            fs::remove(home.path() / "Data" / ("priority" + std::to_string(i) + "_en.txt"));
            fs::remove(home.path() / "Data" / ("priority" + std::to_string(i) + "_ru.txt"));
        }
    }
    int priorityBoxes() const {
        int n = 0;
        for (const auto& b : host.boxes) n += b.text == app.Errors.text(ErrorKey::ErrorFilePriority);
        return n;
    }
};

}  // namespace

TEST_F(Options, StartsFromTheSettingsAndSetsTheStoredPriority) {
    store.setValue("general", "ShowHint", "0");
    store.setValue("general", "GraphIsSmooth", "0");
    store.setValue("general", "SmoothOfGraph", "8");
    store.setValue("general", "priority", "1");
    start();
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(TOptionsForm::ClientWidth, 463);
    EXPECT_EQ(TOptionsForm::ClientHeight, 175);
    EXPECT_EQ(o().Caption, "Options");
    EXPECT_EQ(o().OKBitBtn.Caption, app.Lang.Caption("OKBitBtn"));
    EXPECT_EQ(o().LanguageStaticText.Caption, app.Lang.Caption("LanguageStaticText") + "  English");
    EXPECT_FALSE(o().GeneralCheckBox1.Checked);
    EXPECT_FALSE(main->ShowHint);  // the main window follows the stored hints from the start
    EXPECT_FALSE(o().GeneralCheckBox2.Checked);
    EXPECT_EQ(o().GeneralEdit1.Text, "2");  // the stored smoothing is kept, not shown
    EXPECT_TRUE(o().SaveAllRadioButton.Checked);
    EXPECT_FALSE(o().PositionCheckBox.Enabled);
    EXPECT_FALSE(o().NumbersCheckBox.Visible);
    EXPECT_EQ(o().PriorityTrackBar.Position, 1);
    EXPECT_EQ(priority.asked, std::vector<int>{1});
    const auto lines = readTextLines(home.path() / "Data" / "priority1_en.txt");
    ASSERT_TRUE(lines);
    EXPECT_EQ(o().PriorityMemo.Lines, *lines);
    EXPECT_EQ(o().PriorityRefusedLabel.Caption, "");
}

// A stored 9 shows as 5 and sets nothing; OK then sets and stores 5, and a
// refusal shows on the priority page while the asked level is what is stored.
TEST_F(Options, PriorityNineShowsFiveAndOkAsksForIt) {
    store.setValue("general", "priority", "9");
    priority.refused = {5};
    start();
    EXPECT_EQ(o().PriorityTrackBar.Position, 5);
    EXPECT_TRUE(priority.asked.empty());
    o().ShowModal();
    o().OKButton();
    EXPECT_EQ(priority.asked, std::vector<int>{5});
    EXPECT_EQ(app.Settings.integer(Setting::priority), 5);
    EXPECT_EQ(o().PriorityRefusedLabel.Caption, text("PriorityRefused"));
    EXPECT_NE(o().PriorityRefusedLabel.Caption, "Unknown");
    EXPECT_FALSE(o().Visible);
    EXPECT_EQ(o().ModalResult, TOptionsForm::Result::Ok);
    // A level the system grants clears the line.
    o().setPriorityPosition(1);
    o().OKBitBtnClick();
    EXPECT_EQ(priority.level, 1);
    EXPECT_EQ(o().PriorityRefusedLabel.Caption, "");
}

TEST_F(Options, ApplyThenCancelKeepsWhatWasApplied) {
    start();
    o().ShowModal();
    o().setPriorityPosition(0);
    o().OKBitBtnClick();  // Apply
    EXPECT_TRUE(o().Visible);
    o().setPriorityPosition(4);
    o().GeneralCheckBox1.Checked = false;
    o().CancelButton();
    EXPECT_EQ(o().PriorityTrackBar.Position, 0);
    EXPECT_TRUE(o().GeneralCheckBox1.Checked);
    EXPECT_EQ(app.Settings.integer(Setting::priority), 0);
    EXPECT_EQ(o().ModalResult, TOptionsForm::Result::Cancel);
    // Cancel restored the bar, which loads its level's description again.
    EXPECT_EQ(o().PriorityMemo.Lines, *readTextLines(home.path() / "Data" / "priority0_en.txt"));
}

// The tables' thread count: a stored value outside the spinner's range shows
// at its nearest bound, text that is no number as every core (0).
TEST_F(Options, ThreadsShowTheStoredCountWithinTheSpinnersRange) {
    const struct {
        const char* stored;  // nullptr: nothing stored
        int shown;
    } cases[] = {{nullptr, 0}, {"6", 6}, {"abc", 0}, {"-3", 0}, {"999", TOptionsForm::ThreadsMax}, {"0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        store = MemorySettingsStore{};
        if (c.stored) store.setValue("general", "Threads", c.stored);
        start();
        EXPECT_EQ(o().ThreadsUpDown.Position, c.shown);
        EXPECT_EQ(o().ThreadsEdit.Text, std::to_string(c.shown));
        EXPECT_EQ(o().ThreadsLabel.Caption, app.Lang.Caption("ThreadsLabel"));
    }
}

TEST_F(Options, ThreadsSpinnerAppliesOnOkAndCancelPutsItBack) {
    store.setValue("general", "Threads", "2");
    start();
    o().ShowModal();
    o().ThreadsUpDownClick(true);
    o().ThreadsUpDownClick(true);
    EXPECT_EQ(o().ThreadsEdit.Text, "4");
    EXPECT_EQ(app.Settings.integer(Setting::Threads), 2);  // nothing applied yet
    o().OKBitBtnClick();                                    // Apply
    EXPECT_EQ(app.Settings.integer(Setting::Threads), 4);
    o().ThreadsUpDownClick(false);
    o().CancelButton();
    EXPECT_EQ(o().ThreadsUpDown.Position, 4);
    EXPECT_EQ(o().ThreadsEdit.Text, "4");
    // The spinner stops at its bounds.
    for (int i = 0; i < 10; ++i) o().ThreadsUpDownClick(false);
    EXPECT_EQ(o().ThreadsEdit.Text, "0");
    // The applied count reaches the settings file at the next write.
    main->SetToRegIni();
    EXPECT_EQ(store.value("general", "Threads"), "4");
}

TEST_F(Options, CancelAfterSaveAllGoesBackToSaveNothing) {
    store.setValue("general", "AutoSave_auto", "0");
    start();
    EXPECT_TRUE(o().SaveNothingRadioButton.Checked);
    o().ShowModal();
    o().SaveNothingRadioButton.Checked = false;
    o().SaveAllRadioButton.Checked = true;
    o().SaveAllRadioButtonClick();
    o().SaveByUserRadioButton.Checked = true;  // and on to "user", which enables the boxes
    o().SaveAllRadioButton.Checked = false;
    o().SaveByUserRadioButtonClick();
    EXPECT_TRUE(o().SizeCheckBox.Enabled);
    o().CancelButton();
    EXPECT_TRUE(o().SaveNothingRadioButton.Checked);
    EXPECT_FALSE(o().SaveByUserRadioButton.Checked);
    for (TCheckBox* b : {&o().PositionCheckBox, &o().ComponentsCheckBox, &o().SizeCheckBox})
        EXPECT_FALSE(b->Enabled);
    EXPECT_EQ(app.Settings.mode(), 0);
}

// "save nothing" keeps the four checks, disabled, and OK stores them.
TEST_F(Options, SaveNothingStoresTheDisabledChecks) {
    store.setValue("general", "AutoSave_auto", "1");
    store.setValue("general", "AutoSave_size", "0");
    start();
    EXPECT_TRUE(o().SaveByUserRadioButton.Checked);
    EXPECT_TRUE(o().SizeCheckBox.Enabled);
    EXPECT_FALSE(o().SizeCheckBox.Checked);
    o().ShowModal();
    o().SaveByUserRadioButton.Checked = false;
    o().SaveNothingRadioButton.Checked = true;
    o().SaveAllRadioButtonClick();
    EXPECT_FALSE(o().PositionCheckBox.Enabled);
    EXPECT_TRUE(o().PositionCheckBox.Checked);
    o().OKButton();
    EXPECT_EQ(app.Settings.mode(), 0);
    EXPECT_TRUE(app.Settings.boolean(Setting::AutoSave_position));
    EXPECT_FALSE(app.Settings.boolean(Setting::AutoSave_size));
    EXPECT_TRUE(app.Settings.boolean(Setting::AutoSave_components));
}

TEST_F(Options, SmoothingRules) {
    start();
    o().ShowModal();
    EXPECT_TRUE(o().GeneralEdit1.Enabled);
    o().GeneralCheckBox2.Checked = false;
    o().GeneralCheckBox2Click();
    EXPECT_FALSE(o().GeneralOptLabel1.Enabled);
    EXPECT_FALSE(o().GeneralEdit1.Enabled);
    EXPECT_TRUE(o().UpDown1.Enabled);  // the spinner still changes the number
    for (int i = 0; i < 12; ++i) o().UpDown1Click(true);
    EXPECT_EQ(o().GeneralEdit1.Text, "10");  // no wrap past 10
    o().UpDown1Click(false);
    o().OKBitBtnClick();
    EXPECT_EQ(app.Settings.integer(Setting::SmoothOfGraph), 9);
    EXPECT_FALSE(app.Settings.boolean(Setting::GraphIsSmooth));
    for (int i = 0; i < 12; ++i) o().UpDown1Click(false);
    EXPECT_EQ(o().GeneralEdit1.Text, "2");

    // A value that is no integer at apply: the option goes off and the value back to 2, silently.
    o().GeneralCheckBox2.Checked = true;
    o().GeneralEdit1.Text = "7a";
    o().OKBitBtnClick();
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_FALSE(o().GeneralCheckBox2.Checked);
    EXPECT_FALSE(app.Settings.boolean(Setting::GraphIsSmooth));
    EXPECT_EQ(o().GeneralEdit1.Text, "2");
    EXPECT_EQ(app.Settings.integer(Setting::SmoothOfGraph), 2);

    // Shown with a broken value, the snapshot records 2 and Cancel puts 2 back.
    o().GeneralEdit1.Text = "";
    o().ShowModal();
    EXPECT_EQ(o().GeneralEdit1.Text, "2");
    o().UpDown1Click(true);
    o().CancelButton();
    EXPECT_EQ(o().GeneralEdit1.Text, "2");
    EXPECT_EQ(o().UpDown1.Position, 2);
}

TEST_F(Options, OkSwitchesTheMainWindowsHints) {
    start();
    o().ShowModal();
    o().GeneralCheckBox1.Checked = false;
    o().GraphShowOnBuild.Checked = false;
    o().OKButton();
    EXPECT_FALSE(main->ShowHint);
    EXPECT_FALSE(app.Settings.boolean(Setting::ShowHint));
    EXPECT_FALSE(app.Settings.boolean(Setting::GraphShowOnBuild));
    // The close box neither applies nor restores: the edits wait in the controls.
    o().ShowModal();
    o().GeneralCheckBox1.Checked = true;
    o().Close();
    EXPECT_FALSE(o().Visible);
    EXPECT_TRUE(o().GeneralCheckBox1.Checked);
    EXPECT_FALSE(app.Settings.boolean(Setting::ShowHint));
}

TEST_F(Options, LanguageListNamesEachFileByItsLanguageLine) {
    home.write("Data/plain.lng", "Plain first line\n<OptionsForm>\nOpts\n");  // no <language>
    home.write("Data/twin1.LNG", "x\n<language>\nTwin\n");
    home.write("Data/twin2.lng", "y\n<LANGUAGE>\nTwin\n");
    home.write("Data/notes.txt", "<language>\nNot a language\n");
    start();
    EXPECT_TRUE(host.boxes.empty());
    const std::vector<std::string> names{"English", "Plain first line", "Русский", "Twin", "Twin"};
    const std::vector<std::string> files{"english.lng", "plain.lng", "russian.lng", "twin1.LNG", "twin2.lng"};
    EXPECT_EQ(o().LanguageListBox.Items, names);
    EXPECT_EQ(o().LanguageFileNames, files);
    // Each of the two equal entries is bound to its own file.
    o().LanguageListBox.ItemIndex = 4;
    o().ActiveBitBtnClick();
    EXPECT_EQ(app.Lang.LanguagePath, "DATA\\twin2.lng");
    EXPECT_EQ(app.Settings.text(Setting::LanguagePath), "DATA\\twin2.lng");
}

TEST_F(Options, ListingStopsAtAFileThatEndsWithItsLanguageLine) {
    home.write("Data/a.lng", "A\n");
    home.write("Data/b.lng", "B\n<language>\n");
    home.write("Data/c.lng", "C\n");
    start();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, app.Errors.text(ErrorKey::ErrorFileLNG));
    EXPECT_EQ(o().LanguageListBox.Items, std::vector<std::string>{"A"});
}

TEST_F(Options, AtMost255Languages) {
    for (int i = 0; i < 300; ++i) home.write("Data/l" + std::to_string(1000 + i) + ".lng", "L" + std::to_string(i) + "\n");
    start();
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(o().LanguageListBox.Items.size(), 255u);
    EXPECT_EQ(o().LanguageFileNames.size(), 255u);
}

// Active re-captions every window there is, in the program's order, from the
// language chosen, or from the same one when nothing is selected.
TEST_F(Options, ActiveCaptionsEveryWindowAgain) {
    start();
    const std::string englishMenu = main->MOptions3.Caption;
    o().LanguageListBox.ItemIndex = -1;
    main->MOptions3.Caption = "changed";
    o().Caption = "changed";
    o().ActiveBitBtnClick();
    EXPECT_EQ(app.Lang.LanguagePath, "Data\\english.lng");
    EXPECT_EQ(main->MOptions3.Caption, englishMenu);
    EXPECT_EQ(o().Caption, "Options");

    // Stand-ins for the windows made between and after, as the registry lists them.
    struct Recorder : TLanguageTexts {
        std::function<void()> apply;
        void ApplyLanguage() override { apply(); }
    } graphOptions, moreGraphs;
    std::vector<std::string> order;
    graphOptions.apply = [&] {
        order.push_back("graph options");
        EXPECT_EQ(o().Caption, "Параметры");            // this dialog came before
        EXPECT_EQ(wait->WaitBitBtn1.Caption, "Stop!");  // the wait window comes after
    };
    moreGraphs.apply = [&] {
        order.push_back("more graphs");
        EXPECT_NE(wait->WaitBitBtn1.Caption, "Stop!");
    };
    main->Windows = {&*options, &graphOptions, &*wait, &moreGraphs};
    main->StatusBar1.setPanel(0, "Ready 10 from 10 (100%)", "");
    o().LanguageListBox.ItemIndex = 1;  // Русский
    o().ActiveBitBtnClick();
    EXPECT_EQ(main->StatusBar1.Panels[0], "");  // no message of the old language stays
    EXPECT_EQ(order, (std::vector<std::string>{"graph options", "more graphs"}));
    EXPECT_EQ(app.Settings.text(Setting::LanguagePath), "DATA\\russian.lng");
    EXPECT_NE(main->MOptions3.Caption, englishMenu);
    EXPECT_EQ(main->MOptions3.Caption, app.Lang.Caption("MOptions3"));
    EXPECT_EQ(wait->WaitBitBtn1.Caption, app.Lang.Text("StopButton"));
    EXPECT_EQ(o().LanguageStaticText.Caption, app.Lang.Caption("LanguageStaticText") + "  Русский");
    EXPECT_EQ(o().PriorityMemo.Lines, *readTextLines(home.path() / "Data" / "priority2_ru.txt"));
    EXPECT_EQ(main->PriorityFiles[2], "priority2_ru.txt");
    // Cancel does not undo the switch.
    o().CancelButton();
    EXPECT_EQ(app.Lang.LanguagePath, "DATA\\russian.lng");
}

TEST_F(Options, RefusalLineFollowsTheLanguage) {
    store.setValue("general", "priority", "4");
    priority.refused = {4};
    start();
    EXPECT_EQ(o().PriorityRefusedLabel.Caption, text("PriorityRefused"));
    EXPECT_EQ(app.Settings.integer(Setting::priority), 4);
    o().LanguageListBox.ItemIndex = 1;
    o().ActiveBitBtnClick();
    EXPECT_EQ(o().PriorityRefusedLabel.Caption, app.Lang.Text("PriorityRefused"));
    EXPECT_NE(o().PriorityRefusedLabel.Caption, "Unknown");
    EXPECT_NE(o().PriorityRefusedLabel.Caption.find("приоритет"), std::string::npos);
}

// Missing description files with a language present and a stored level other
// than 2: one box from the captions (bar still at 2), one when the bar moves.
TEST_F(Options, MissingDescriptionsGiveTwoBoxesAtStart) {
    removeDescriptions();
    store.setValue("general", "priority", "4");
    start();
    EXPECT_EQ(priorityBoxes(), 2);
    EXPECT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(o().PriorityTrackBar.Position, 4);
    EXPECT_TRUE(o().PriorityMemo.Lines.empty());  // the old text stays
}

TEST_F(Options, MissingDescriptionsWithTheLanguageMissingGiveNoPriorityBox) {
    removeDescriptions();
    app.LanguageOption = "Data\\klingon.lng";
    store.setValue("general", "priority", "4");
    start();
    EXPECT_TRUE(app.Lang.LanguageMissing);
    EXPECT_EQ(priorityBoxes(), 0);
    ASSERT_FALSE(host.boxes.empty());
    EXPECT_EQ(host.boxes[0].text, "Cannot find file Data\\klingon.lng");
}

// After a switch the grid columns fit the new language's titles and status
// panel 1 names the page in it at once, before any page change.
TEST_F(Options, SwitchRefitsTheColumnsAndRenamesThePageInPanelOne) {
    start();
    main->MainPages.ActivePageIndex = 1;  // the general page
    main->MainPagesChange();
    const std::string englishPage = main->StatusBar1.Panels[1];
    const int englishWidth = main->GeneralStringGrid1.ColWidths[0];
    o().LanguageListBox.ItemIndex = 1;  // Русский
    o().ActiveBitBtnClick();
    EXPECT_EQ(main->StatusBar1.Panels[1], app.Lang.Caption("GeneralNumberPage"));
    EXPECT_NE(main->StatusBar1.Panels[1], englishPage);
    int widest = 0;
    for (int row = 0; row < main->GeneralStringGrid1.RowCount; ++row)
        widest = std::max(widest, host.textWidth(main->GeneralStringGrid1.cell(0, row), {}) + TPage::CellPadding);
    EXPECT_GT(widest, englishWidth);  // the Russian titles are the wider here
    EXPECT_EQ(main->GeneralStringGrid1.ColWidths[0], widest);
}
