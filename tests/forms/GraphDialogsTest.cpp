// The graph page's three windows with a scripted host and a home folder of
// their own: the graph options (first runs, the size rules, the zoom, Cancel,
// the jump switch), the graph help and the more-graphs dialog (names, sets,
// the question at OK, the history).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "FakePriority.h"
#include "MemoryPicture.h"
#include "PlainWriter.h"
#include "ScriptedHost.h"
#include "TempHome.h"
#include "base/Failure.h"
#include "base/ProgramPaths.h"
#include "forms/KeyFilters.h"
#include "base/TextFile.h"
#include "forms/GraphOptionsForm.h"
#include "forms/GraphWindows.h"
#include "forms/HelpGraphForm.h"
#include "forms/MainForm.h"
#include "forms/MoreGraphForm.h"
#include "forms/OptionsForm.h"
#include "forms/WaitForm.h"
#include "graph/EquationSetFile.h"
#include "graph/GraphPalette.h"
#include "i18n/FailureText.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

void storeSetting(MemorySettingsStore& store, Setting id, const std::string& text) {
    const SettingEntry& e = settingEntry(id);
    store.setValue(std::string(e.section), std::string(e.name), text);
}

// The main window with the graph windows made and connected as at start-up.
struct GraphWindows : ::testing::Test {
    test::TempHome home;
    test::ScriptedHost host;
    test::PlainWriter writer;
    test::MemoryPicture picture;
    MemorySettingsStore store;
    AppState app;
    TMainForm form{host, app};
    TWaitForm wait{form, app};
    THelpGraphForm help{app};
    TGraphOptionsForm options{form, host, app};
    TMoreGraphForm more{form, host, app};

    GraphWindows() {
        fillHomeFolder(home.path(), QUORVANTA_SOURCE_DATA, writer);
        app.HomeFolder = home.path();
        app.Lang.LanguagePath = "Data\\english.lng";
        app.LanguageOption = app.Lang.LanguagePath;
        app.Writer = &writer;
        form.Picture = &picture;
        form.RegIni = &store;
        // A view of 208 x 173 gives a picture of 200 x 100.
        form.GraphPanel1.Width = 208;
        form.GraphPanel1.Height = 173;
        form.GraphScrollBox2.Width = 150;
        form.GraphScrollBox2.Height = 80;
    }

    // Creation in the program's order, after the settings are stored.
    void start() {
        form.FormResize();
        form.FormCreate();
        options.FormCreate();
        wait.FormCreate();
        form.WaitForm = &wait;
        more.FormCreate();
        connectGraphWindows(form, &help, &options, &more);
        form.Enabled = true;
        host.boxes.clear();
    }

    std::string message(ErrorKey key) const { return app.Errors.text(key); }
    fs::path setFile(const std::string& name) const { return equationSetPath(home.path(), name); }
    fs::path historyFile() const { return resolveProgramPath(home.path(), TGraphPage::HistoryFile); }
    std::vector<std::string> history() const { return readTextLines(historyFile()).value_or(std::vector<std::string>{}); }
    static std::string bytes(const fs::path& p) { return test::contents(p); }
    int historyCount(const std::string& entry) const {
        int n = 0;
        for (const std::string& line : history())
            if (equalIgnoringCase(line, entry)) ++n;
        return n;
    }
};

// ---- graph options ----------------------------------------------------------

TEST_F(GraphWindows, FirstRunWithStoredDefaults) {
    start();
    EXPECT_EQ(options.Caption, "Graph options");
    EXPECT_EQ(options.GraphColorGrid.ForegroundIndex, 0);  // black
    EXPECT_EQ(options.GraphColorGrid.BackgroundIndex, 7);  // silver
    EXPECT_TRUE(options.OptCheckBox1.Checked);
    EXPECT_TRUE(options.OptRadioGroup1.Enabled);
    EXPECT_EQ(options.OptRadioGroup1.ItemIndex, 1);  // next to the axes
    EXPECT_EQ(options.OptRadioGroup1.Items,
              (std::vector<std::string>{"along the edges of the picture", "next to the axes"}));
    EXPECT_TRUE(options.OptCheckBox2.Checked);
    EXPECT_FALSE(form.GraphComboBox1.Enabled);
    EXPECT_FALSE(options.OptCheckBox4.Checked);  // jumps are joined unless asked
    EXPECT_FALSE(options.OptCheckBox3.Visible);
    // The edits show the picture's own size and cannot be changed.
    EXPECT_EQ(options.OptEdit1.Text, "200");
    EXPECT_EQ(options.OptEdit2.Text, "100");
    for (const TControl* c : {static_cast<const TControl*>(&options.OptEdit1), static_cast<const TControl*>(&options.OptEdit2),
                              static_cast<const TControl*>(&options.OptLabel1), static_cast<const TControl*>(&options.OptLabel2)})
        EXPECT_FALSE(c->Enabled);
}

// Without the components group the options start as at a first start: a black
// graph on white with the scale numbers, at the standard size.
TEST_F(GraphWindows, FirstRunWithoutTheGraphSettings) {
    storeSetting(store, Setting::AutoSave_auto, "1");  // the user's flags
    storeSetting(store, Setting::AutoSave_components, "0");
    start();
    ASSERT_FALSE(app.Settings.groupRead(SettingGroup::Components));
    EXPECT_EQ(options.GraphColorGrid.ForegroundIndex, 0);
    EXPECT_EQ(options.GraphColorGrid.BackgroundIndex, 7);
    EXPECT_TRUE(options.OptCheckBox1.Checked);
    EXPECT_TRUE(options.OptRadioGroup1.Enabled);
    EXPECT_EQ(options.OptRadioGroup1.ItemIndex, 1);
    EXPECT_TRUE(options.OptCheckBox2.Checked);
    EXPECT_FALSE(form.GraphComboBox1.Enabled);
    form.GraphBitBtn1Click();
    EXPECT_EQ(picture.canvas_.width(), 200);
    EXPECT_EQ(picture.canvas_.height(), 100);
}

TEST_F(GraphWindows, StoredOptionsReachTheDialogAndThePage) {
    storeSetting(store, Setting::StandartSize, "0");
    storeSetting(store, Setting::GraphW, "300");
    storeSetting(store, Setting::GraphH, "120");
    storeSetting(store, Setting::FGIndex, "12");
    storeSetting(store, Setting::BGIndex, "99");  // typed by hand, beyond the grid: the default
    storeSetting(store, Setting::IndexVis, "0");
    storeSetting(store, Setting::BreakAtJumps, "1");
    start();
    EXPECT_FALSE(options.OptCheckBox2.Checked);
    EXPECT_TRUE(form.GraphComboBox1.Enabled);
    EXPECT_TRUE(options.OptEdit1.Enabled);
    EXPECT_EQ(options.OptEdit1.Text, "300");
    EXPECT_EQ(options.OptEdit2.Text, "120");
    EXPECT_EQ(form.GraphImage1.Width, 300);
    EXPECT_EQ(form.GraphImage1.Height, 120);
    EXPECT_EQ(options.GraphColorGrid.ForegroundIndex, 12);
    EXPECT_EQ(options.GraphColorGrid.BackgroundIndex, 7);
    EXPECT_EQ(options.OptRadioGroup1.ItemIndex, 0);
    EXPECT_TRUE(options.OptCheckBox4.Checked);
    EXPECT_TRUE(form.GraphOptions.BreakAtJumps);
}

// Sizes typed into the dialog at OK: the box shows once, what it refuses
// keeps its old value, and everything else is taken all the same.
TEST_F(GraphWindows, UserSizesAtOk) {
    struct Case {
        const char* width;
        const char* height;
        bool box;
        int wantW, wantH;
    };
    const Case cases[] = {
        {"abc", "300", true, 400, 250},  // a bad width keeps both
        {"500", "x", true, 500, 250},    // a bad height keeps the height
        {"0", "300", true, 400, 250},    // no pixel
        {"-5", "-5", true, 400, 250},
        {"16385", "10", true, 400, 250},  // larger than any picture
        {"16384", "1", false, 16384, 1},
        {" 640", "480", true, 400, 250},  // not a decimal integer as it stands
        {"640", "480", false, 640, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        storeSetting(store, Setting::StandartSize, "0");
        storeSetting(store, Setting::GraphW, "400");
        storeSetting(store, Setting::GraphH, "250");
        start();
        options.ShowModal();
        options.OptEdit1.Text = c.width;
        options.OptEdit2.Text = c.height;
        options.OptCheckBox1.Checked = false;
        options.OptCheckBox1Click();
        options.GraphColorGrid.pick(9, true);
        options.OKButton();
        EXPECT_FALSE(options.Visible);
        ASSERT_EQ(host.boxes.size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(host.boxes[0].text, message(ErrorKey::ErrorUser));
        }
        EXPECT_EQ(app.Settings.integer(Setting::GraphW), c.wantW);
        EXPECT_EQ(app.Settings.integer(Setting::GraphH), c.wantH);
        EXPECT_EQ(form.GraphImage1.Width, c.wantW);
        EXPECT_EQ(form.GraphImage1.Height, c.wantH);
        EXPECT_FALSE(app.Settings.boolean(Setting::IsVisOpt));
        EXPECT_EQ(app.Settings.integer(Setting::BGIndex), 9);
        EXPECT_EQ(form.GraphOptions.BGIndex, 9);
    }
}

TEST_F(GraphWindows, StandardSizeShowsThePicturesSizeAtEveryShowing) {
    start();
    options.ShowModal();
    EXPECT_EQ(options.OptEdit1.Text, "200");
    options.CancelButton();
    form.GraphPanel1.Width = 408;
    form.GraphPanel1.Height = 373;
    form.FormResize();
    options.ShowModal();
    EXPECT_EQ(options.OptEdit1.Text, "400");
    EXPECT_EQ(options.OptEdit2.Text, "300");
    EXPECT_FALSE(options.OptEdit1.Enabled);
    // OK keeps the user size as it was (none), without a box.
    options.OKButton();
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(app.Settings.integer(Setting::GraphW), 0);
}

// "Fill the graph view" shows the view's size while it is on; turned off,
// in the same showing or a later one, the size the user had typed is back.
TEST_F(GraphWindows, FillingTheViewKeepsTheTypedSize) {
    storeSetting(store, Setting::StandartSize, "0");
    storeSetting(store, Setting::GraphW, "4000");
    storeSetting(store, Setting::GraphH, "3000");
    start();
    options.ShowModal();
    options.OptCheckBox2.Checked = true;
    options.OptCheckBox2Click();
    EXPECT_EQ(options.OptEdit1.Text, "200");
    EXPECT_EQ(options.OptEdit2.Text, "100");
    options.OptCheckBox2.Checked = false;
    options.OptCheckBox2Click();
    EXPECT_EQ(options.OptEdit1.Text, "4000");
    EXPECT_EQ(options.OptEdit2.Text, "3000");
    options.OptEdit1.Text = "640";  // typed, then the view filled and applied
    options.OptEdit2.Text = "480";
    options.OptCheckBox2.Checked = true;
    options.OptCheckBox2Click();
    options.OKButton();
    EXPECT_EQ(form.GraphImage1.Width, 200);
    form.GraphBitBtn1Click();  // every drawing applies the options again
    EXPECT_EQ(app.Settings.integer(Setting::GraphW), 640);
    EXPECT_EQ(app.Settings.integer(Setting::GraphH), 480);
    options.ShowModal();
    EXPECT_EQ(options.OptEdit1.Text, "200");
    options.OptCheckBox2.Checked = false;
    options.OptCheckBox2Click();
    EXPECT_EQ(options.OptEdit1.Text, "640");
    EXPECT_EQ(options.OptEdit2.Text, "480");
    options.OKButton();
    EXPECT_EQ(form.GraphImage1.Width, 640);
    EXPECT_EQ(form.GraphImage1.Height, 480);
    EXPECT_TRUE(host.boxes.empty());
    // Cancel puts back the typed size with the box.
    options.ShowModal();
    options.OptCheckBox2.Checked = true;
    options.OptCheckBox2Click();
    options.CancelButton();
    EXPECT_FALSE(options.OptCheckBox2.Checked);
    EXPECT_EQ(options.OptEdit1.Text, "640");
    options.ShowModal();
    options.OptCheckBox2.Checked = true;
    options.OptCheckBox2Click();
    options.OptCheckBox2.Checked = false;
    options.OptCheckBox2Click();
    EXPECT_EQ(options.OptEdit1.Text, "640");
}

TEST_F(GraphWindows, OkWithAUserSizeBringsTheZoomBackTo100) {
    storeSetting(store, Setting::StandartSize, "0");
    storeSetting(store, Setting::GraphW, "300");
    storeSetting(store, Setting::GraphH, "200");
    start();
    form.GraphComboBox1.Text = "200%";
    form.GraphComboBox1Change();
    ASSERT_EQ(form.GraphZoom, 200);
    ASSERT_EQ(form.GraphImage1.Width, 600);
    options.ShowModal();
    options.OKButton();
    EXPECT_EQ(form.GraphZoom, 100);
    EXPECT_EQ(form.GraphImage1.Width, 300);
    EXPECT_EQ(form.GraphImage1.Height, 200);
    EXPECT_EQ(form.GraphComboBox1.Text, "200%");
}

TEST_F(GraphWindows, CancelKeepsAPickedColourForTheNextPlot) {
    start();
    form.GraphCheckBox3.Checked = false;  // no grid in the way
    form.GraphCheckBox3Click();
    options.ShowModal();
    options.GraphColorGrid.pick(12, true);  // right button: blue background
    options.CancelButton();
    EXPECT_EQ(options.GraphColorGrid.BackgroundIndex, 12);
    EXPECT_EQ(app.Settings.integer(Setting::BGIndex), 7);  // not applied yet
    form.GraphBitBtn1Click();
    EXPECT_EQ(app.Settings.integer(Setting::BGIndex), 12);
    // Away from the axes and the curve y = x the picture is its background.
    EXPECT_EQ(picture.canvas_.at(50, 25), GraphPalette[12]);
}

TEST_F(GraphWindows, CancelPutsTheRecordedStateBack) {
    start();
    options.ShowModal();
    options.OptCheckBox1.Checked = false;
    options.OptCheckBox1Click();
    EXPECT_FALSE(options.OptRadioGroup1.Enabled);
    options.OptRadioGroup1.ItemIndex = 0;
    options.OptCheckBox2.Checked = false;
    options.OptCheckBox2Click();
    EXPECT_TRUE(form.GraphComboBox1.Enabled);
    options.OptEdit1.Text = "999";
    options.OptCheckBox4.Checked = true;
    options.CancelButton();
    EXPECT_TRUE(options.OptCheckBox1.Checked);
    EXPECT_TRUE(options.OptRadioGroup1.Enabled);
    EXPECT_EQ(options.OptRadioGroup1.ItemIndex, 1);
    EXPECT_TRUE(options.OptCheckBox2.Checked);
    EXPECT_FALSE(form.GraphComboBox1.Enabled);
    EXPECT_FALSE(options.OptEdit1.Enabled);
    EXPECT_EQ(options.OptEdit1.Text, "200");
    EXPECT_FALSE(options.OptCheckBox4.Checked);
    EXPECT_EQ(options.ModalResult, TGraphOptionsForm::Result::Cancel);
}

// An edit that does not read at activation keeps the sizes recorded before:
// a bad width both, a bad height only the height.
TEST_F(GraphWindows, ActivationRecordsOnlySizesThatRead) {
    storeSetting(store, Setting::StandartSize, "0");
    storeSetting(store, Setting::GraphW, "300");
    storeSetting(store, Setting::GraphH, "200");
    start();
    options.FormActivate();  // 300 x 200
    options.OptEdit1.Text = "abc";
    options.OptEdit2.Text = "50";
    options.FormActivate();
    options.OptBitBtn2Click();
    EXPECT_EQ(options.OptEdit1.Text, "300");
    EXPECT_EQ(options.OptEdit2.Text, "200");
    options.OptEdit1.Text = "70";
    options.OptEdit2.Text = "?";
    options.FormActivate();
    options.OptBitBtn2Click();
    EXPECT_EQ(options.OptEdit1.Text, "70");
    EXPECT_EQ(options.OptEdit2.Text, "200");
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(GraphWindows, StoredStretchStretchesTheUserSizeWithTheBoxHidden) {
    storeSetting(store, Setting::StandartSize, "0");
    storeSetting(store, Setting::stretch, "1");
    storeSetting(store, Setting::GraphW, "300");
    storeSetting(store, Setting::GraphH, "200");
    start();
    EXPECT_TRUE(options.OptCheckBox3.Checked);
    EXPECT_FALSE(options.OptCheckBox3.Visible);
    options.OptBitBtn1Click();
    EXPECT_TRUE(form.GraphImageAligned);
    EXPECT_TRUE(form.GraphImageStretch);
}

TEST_F(GraphWindows, ALanguageChangeAfterTheCloseBoxResetsTheControls) {
    start();
    options.ShowModal();
    options.OptCheckBox1.Checked = false;
    options.OptCheckBox1Click();
    options.GraphColorGrid.pick(4, false);
    options.Close();
    EXPECT_FALSE(options.Visible);
    EXPECT_TRUE(app.Settings.boolean(Setting::IsVisOpt));  // neither applied nor restored
    EXPECT_FALSE(options.OptCheckBox1.Checked);
    // The switch as the options dialog makes it: the program's windows take
    // their texts again, each as it does at a switch.
    app.LanguageOption.reset();
    test::FakePriority priority;
    TOptionsForm dialog{form, host, app, &priority};
    dialog.FormCreate();
    form.Windows = {&dialog, &help, &options, &wait, &more};
    const auto russian = std::find(dialog.LanguageFileNames.begin(), dialog.LanguageFileNames.end(), "russian.lng");
    ASSERT_NE(russian, dialog.LanguageFileNames.end());
    dialog.LanguageListBox.ItemIndex = static_cast<int>(russian - dialog.LanguageFileNames.begin());
    dialog.ActiveBitBtnClick();
    EXPECT_EQ(options.Caption, "Параметры графика");
    EXPECT_TRUE(options.OptCheckBox1.Checked);
    EXPECT_EQ(options.GraphColorGrid.ForegroundIndex, 0);
    form.GraphBitBtn1Click();
    EXPECT_EQ(form.GraphOptions.FGIndex, 0);
    EXPECT_TRUE(form.GraphOptions.IsVisOpt);
}

TEST_F(GraphWindows, TheJumpSwitchReachesTheSettingsAndTheDrawing) {
    start();
    options.ShowModal();
    options.OptCheckBox4.Checked = true;
    options.OKButton();
    EXPECT_TRUE(app.Settings.boolean(Setting::BreakAtJumps));
    EXPECT_TRUE(form.GraphOptions.BreakAtJumps);
    // tg(x) over a wide range: with the switch, no line joins the two sides
    // of a pole, so no segment of the curve is nearly as high as the picture.
    form.GraphEdit1.Text = "tg(x)";
    form.GraphCheckBox3.Checked = false;
    form.GraphCheckBox3Click();
    // A line across a pole runs from the top of the picture to its bottom.
    auto acrossPoles = [&] {
        int n = 0;
        for (const auto& l : picture.canvas_.linesIn(form.GraphColorBox1.Selected))
            if (std::abs(l.y2 - l.y1) >= picture.canvas_.height() - 3) ++n;
        return n;
    };
    form.GraphBitBtn1Click();
    EXPECT_EQ(acrossPoles(), 0);
    options.OptCheckBox4.Checked = false;
    picture.canvas_ = test::RecordingCanvas{};
    form.GraphBitBtn1Click();
    EXPECT_EQ(acrossPoles(), 2);  // x = -pi/2 and x = pi/2
}

// ---- graph help ---------------------------------------------------------------

TEST_F(GraphWindows, HelpReadsItsLanguagesFileAtEveryShowing) {
    start();
    form.GraphBitBtn2Click();
    EXPECT_TRUE(help.Visible);
    EXPECT_TRUE(help.Modal);
    EXPECT_EQ(help.Caption, "How to write formulas");
    const auto english = readTextLines(home.path() / "Data" / "graphhelp_en.txt");
    ASSERT_TRUE(english);
    EXPECT_EQ(help.HelpGraphMemo1.Lines, *english);
    EXPECT_TRUE(help.HelpGraphMemo1.ReadOnly);
    EXPECT_TRUE(help.HelpGraphMemo1.VerticalScrollBar);
    help.BitBtn1Click();
    EXPECT_FALSE(help.Visible);

    app.Lang.LanguagePath = "Data\\russian.lng";
    app.LanguageOption.reset();
    form.SetCaptions();
    form.GraphBitBtn2Click();
    EXPECT_EQ(help.Caption, "Как записывать формулы");
    EXPECT_EQ(help.HelpGraphMemo1.Lines, readTextLines(home.path() / "Data" / "graphhelp_ru.txt").value());
}

TEST_F(GraphWindows, AMissingHelpFileIsReportedAndTheWindowStillOpens) {
    start();
    fs::remove(home.path() / "Data" / "graphhelp_en.txt");
    try {
        form.GraphBitBtn2Click();
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.kind(), FailureKind::FileRead);
        EXPECT_EQ(f.detail(), "Data\\graphhelp_en.txt");
    }
    EXPECT_TRUE(help.Visible);
    EXPECT_TRUE(help.HelpGraphMemo1.Lines.empty());
    EXPECT_EQ(help.Caption, "How to write formulas");
}

// The help that opens by itself on the first visit says a file that does not
// read in its own text, without a box over the page.
TEST_F(GraphWindows, AMissingHelpFileOnTheFirstVisitIsSaidInTheHelp) {
    start();
    fs::remove(home.path() / "Data" / "graphhelp_en.txt");
    EXPECT_NO_THROW(form.GraphPageShow());
    EXPECT_TRUE(help.Visible);
    EXPECT_FALSE(help.Modal);
    EXPECT_EQ(help.HelpGraphMemo1.Lines,
              std::vector<std::string>{failureText(app.Lang, Failure(FailureKind::FileRead, "Data\\graphhelp_en.txt"))});
    EXPECT_NE(help.HelpGraphMemo1.Lines.front().find("graphhelp_en.txt"), std::string::npos);
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(GraphWindows, HelpComesToTheFrontAndIsShownOnTheFirstVisitOnly) {
    start();
    ASSERT_TRUE(form.GraphPageFirstVisible);
    form.GraphPageShow();
    EXPECT_TRUE(help.Visible);
    EXPECT_FALSE(help.Modal);
    EXPECT_FALSE(form.GraphPageFirstVisible);
    help.BringToFront = false;
    // "Help..." while it is open: to the front, still not modal.
    form.GraphBitBtn2Click();
    EXPECT_TRUE(help.BringToFront);
    EXPECT_FALSE(help.Modal);
    help.BitBtn1Click();
    form.GraphPageShow();
    EXPECT_FALSE(help.Visible);
    // The cleared setting is what the next start reads.
    form.SetToRegIni();
    EXPECT_EQ(store.value("MainForm\\graph", "GraphPageFirstVisible"), "0");
}

TEST_F(GraphWindows, ThePagesButtonsOpenTheirWindows) {
    TMainForm bare{host, app};
    EXPECT_FALSE(bare.GraphBitBtn3.Enabled);  // nothing to open yet
    start();
    EXPECT_TRUE(form.GraphBitBtn2.Enabled);
    EXPECT_TRUE(form.GraphBitBtn3.Enabled);
    EXPECT_TRUE(form.GraphBitBtn4.Enabled);
    form.GraphBitBtn3Click();
    EXPECT_TRUE(options.Visible);
    options.OKButton();
    form.GraphBitBtn4Click();
    EXPECT_TRUE(more.Visible);
}

// Every key the three windows look up has a text in both shipped languages.
TEST_F(GraphWindows, EveryKeyOfTheWindowsHasATextInBothLanguages) {
    start();
    for (const char* file : {"Data\\english.lng", "Data\\russian.lng"}) {
        SCOPED_TRACE(file);
        app.Lang.LanguagePath = file;
        app.LanguageOption = file;
        form.SetCaptions();
        std::vector<std::pair<std::string, bool>> looked;
        app.Lang.OnLookup = [&](std::string_view key, bool hint) { looked.emplace_back(key, hint); };
        options.FormCreate();
        more.MGSetCaptions();
        help.Show(false);
        more.GraphsSaved = false;
        host.answers = {MsgResult::No};
        more.BitBtn1Click();
        app.Lang.OnLookup = nullptr;
        EXPECT_GT(looked.size(), 20u);
        for (const auto& [key, hint] : looked) {
            if (hint)
                EXPECT_FALSE(app.Lang.Hint(key).empty()) << key;
            else
                EXPECT_NE(app.Lang.Text(key), "Unknown") << key;
        }
        help.BitBtn1Click();
    }
}

// ---- more graphs ----------------------------------------------------------------

TEST_F(GraphWindows, TheDialogStartsWithTwoRowsAndTheHistoryInEveryRow) {
    start();
    EXPECT_EQ(more.Caption, "More graphs");
    EXPECT_EQ(more.count(), 2);
    EXPECT_TRUE(more.MGRowPanels[1].Visible);
    EXPECT_FALSE(more.MGRowPanels[2].Visible);
    EXPECT_EQ(more.MGRowLabels[19].Caption, "20) Y=");
    EXPECT_EQ(more.MGRowFromLabels[0].Caption, "x from");
    EXPECT_EQ(more.MGRowToLabels[0].Caption, "to");
    EXPECT_EQ(more.MGRowPanels[3].Top, 37 * 3 + 2);
    EXPECT_EQ(more.MGRowPlus[0].Hint, "Add this formula to the formula history");
    EXPECT_EQ(more.MGMemo1.Lines, std::vector<std::string>{app.Lang.Text("MGNote")});
    EXPECT_EQ(more.MGRowFormulas[0].Text, "x");
    EXPECT_EQ(more.MGRowFromEdits[0].Text, "0");
    EXPECT_FALSE(more.MGRowFormulas[0].Items.empty());
    EXPECT_EQ(more.MGRowFormulas[0].Items, form.GraphEdit1.Items);
    // The folder holds the history file only: no set, and the box is emptied
    // as whenever a file is there.
    EXPECT_TRUE(more.MGComboBox2.Items.empty());
    EXPECT_EQ(more.MGComboBox2.Text, "");
    fs::remove(historyFile());
    TMoreGraphForm empty{form, host, app};
    empty.FormCreate();
    EXPECT_EQ(empty.MGComboBox2.Text, "New Graphic");
}

TEST_F(GraphWindows, TheTenBadCharactersAreRefusedAsKeys) {
    start();
    EXPECT_FALSE(more.MGRuleLabel.Visible);
    for (char32_t k : std::u32string(U"\\/:*?\"<>|.")) {
        char32_t key = k;
        more.MGComboBox2KeyPress(key);
        EXPECT_EQ(key, 0u) << static_cast<char>(k);
        // The dialog says why, with every character it refuses.
        EXPECT_TRUE(more.MGRuleLabel.Visible);
        EXPECT_NE(more.MGRuleLabel.Caption.find(static_cast<char>(k)), std::string::npos) << static_cast<char>(k);
    }
    EXPECT_EQ(host.beeps, 10);
    for (char32_t k : std::u32string(U"a _-(я")) {
        char32_t key = k;
        more.MGComboBox2KeyPress(key);
        EXPECT_EQ(key, k);
        EXPECT_FALSE(more.MGRuleLabel.Visible);  // a key taken ends the news
    }
    EXPECT_EQ(host.beeps, 10);
    char32_t slash = U'/';
    more.MGComboBox2KeyPress(slash);
    more.ShowModal();
    EXPECT_FALSE(more.MGRuleLabel.Visible);  // a new showing starts without it
}

TEST_F(GraphWindows, ASavedSetIsWrittenListedOfferedAndDrawn) {
    start();
    const auto before = history();
    more.MGComboBox2.Text = "Parabolas";
    more.MGComboBox2Change();
    EXPECT_FALSE(more.GraphsSaved);
    more.setCount(3);
    const char* rows[3][3] = {{"x^2", "-2", "2"}, {"x^2+1", "0", "0"}, {"-X^2", "-1", "1"}};
    for (size_t i = 0; i < 3; ++i) {
        more.MGRowFormulas[i].Text = rows[i][0];
        more.MGRowFromEdits[i].Text = rows[i][1];
        more.MGRowToEdits[i].Text = rows[i][2];
    }
    more.MGStaticText1Click();
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_TRUE(more.GraphsSaved);
    EXPECT_EQ(bytes(setFile("Parabolas")),
              "Quorvanta version 2.05\r\n3\r\nx^2\r\n-2\r\n2\r\nx^2+1\r\n0\r\n0\r\n-X^2\r\n-1\r\n1\r\n");
    auto after = before;
    after.push_back("<Parabolas>");
    EXPECT_EQ(history(), after);
    EXPECT_EQ(more.MGComboBox2.Text, "Parabolas");
    EXPECT_EQ(more.MGComboBox2.Items, std::vector<std::string>{"Parabolas"});
    // Both formula boxes of the page and the rows offer it now.
    auto offered = [](const TComboBox& b) {
        return std::count(b.Items.begin(), b.Items.end(), "<Parabolas>");
    };
    EXPECT_EQ(offered(form.GraphEdit1), 1);
    EXPECT_EQ(offered(form.GraphEdit2), 1);
    EXPECT_EQ(offered(more.MGRowFormulas[0]), 1);
    // Saving again adds no second entry.
    more.MGStaticText1Click();
    EXPECT_EQ(historyCount("<Parabolas>"), 1);

    form.GraphEdit1.Text = "<Parabolas>";
    form.GraphBitBtn1Click();
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_FALSE(picture.canvas_.linesIn(form.GraphColorBox1.Selected).empty());
}

TEST_F(GraphWindows, TheHistorysNameIsNeverASet) {
    start();
    struct Case {
        const char* typed;
        const char* saved;
    };
    // Letter case is ignored: set files and the history share one folder, in
    // which "EQSTRS" would otherwise be taken for the history file.
    for (const Case& c : {Case{"eqstrs", "eqstrs_"}, Case{"EQSTRS", "EQSTRS_"}, Case{"eqstrs_", "eqstrs_"}}) {
        SCOPED_TRACE(c.typed);
        const auto historyBefore = bytes(historyFile());
        more.MGComboBox2.Text = c.typed;
        more.MGStaticText1Click();
        EXPECT_EQ(more.MGComboBox2.Text, c.saved);
        EXPECT_TRUE(fs::exists(setFile(c.saved)));
        EXPECT_EQ(historyCount(std::string("<") + c.saved + ">"), 1);
        EXPECT_NE(bytes(historyFile()).substr(0, 10), "Quorvanta ");
        EXPECT_GE(bytes(historyFile()).size(), historyBefore.size());
    }
    // Typing the name loads nothing and starts a new set under the other name.
    more.MGComboBox2.Text = "eqstrs";
    more.MGComboBox2Change();
    EXPECT_EQ(more.MGComboBox2.Text, "eqstrs_");
    more.SetNameGraphs();
    for (const std::string& name : more.MGComboBox2.Items) EXPECT_FALSE(equalIgnoringCase(name, "eqstrs")) << name;
    // Set names match files without regard to letter case: "EQSTRS_" went into "eqstrs_".
    EXPECT_EQ(more.MGComboBox2.Items, std::vector<std::string>{"eqstrs_"});
}

TEST_F(GraphWindows, AnEmptyNameIsASetToo) {
    start();
    more.MGComboBox2.Text = "";
    more.MGStaticText1Click();
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_TRUE(fs::exists(setFile("")));
    EXPECT_EQ(historyCount("<>"), 1);
    EXPECT_EQ(more.MGComboBox2.Items, std::vector<std::string>{""});
    form.GraphEdit1.Text = "<>";
    form.GraphBitBtn1Click();
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_FALSE(picture.canvas_.linesIn(form.GraphColorBox1.Selected).empty());
}

TEST_F(GraphWindows, ChoosingASetShowsItsRowsAndANewNameTwoFreshRows) {
    home.write("Data/Equations/Five.qv2",
               "Quorvanta version 2.05\r\n5\r\nx\r\n0\r\n0\r\nx^2\r\n-1\r\n1\r\nsin(x)\r\n0\r\n3\r\n"
               "1/x\r\n0,5\r\n2\r\n|x|\r\n-3\r\n3\r\n");
    start();
    EXPECT_EQ(more.MGComboBox2.Items, std::vector<std::string>{"Five"});
    more.MGComboBox2.Text = "Five";
    more.MGComboBox2Change();
    EXPECT_TRUE(more.GraphsSaved);
    EXPECT_EQ(more.count(), 5);
    for (int n = 1; n <= 20; ++n) EXPECT_EQ(more.MGRowPanels[static_cast<size_t>(n - 1)].Visible, n <= 5) << n;
    EXPECT_EQ(more.MGRowFormulas[2].Text, "sin(x)");
    EXPECT_EQ(more.MGRowFromEdits[3].Text, "0,5");
    EXPECT_EQ(more.MGRowToEdits[4].Text, "3");
    // Typing a name, also one whose set exists, leaves the rows alone; a
    // confirmed name without a set starts a new set with these rows.
    for (const char* typed : {"F", "Fiv", "Five2", "Five"}) {
        more.MGComboBox2.Text = typed;
        more.MGComboBox2Edit();
        EXPECT_FALSE(more.GraphsSaved);
        EXPECT_EQ(more.count(), 5) << typed;
        EXPECT_EQ(more.MGRowFormulas[2].Text, "sin(x)") << typed;
    }
    more.MGComboBox2.Text = "Fresh";
    char32_t enter = KeyEnter;
    more.MGComboBox2KeyPress(enter);
    EXPECT_EQ(enter, 0u);
    EXPECT_EQ(more.count(), 5);
    EXPECT_EQ(more.MGRowFormulas[4].Text, "|x|");
    EXPECT_FALSE(more.GraphsSaved);
    EXPECT_TRUE(host.boxes.empty());
}

// Rows filled before the set is named are kept; a set chosen or confirmed over
// edited rows is loaded only after a Yes.
TEST_F(GraphWindows, TheRowsBeingEditedAreKeptUntilASetIsLoadedOverThem) {
    home.write("Data/Equations/Wave.qv2", "Quorvanta version 2.05\r\n1\r\nsin(x)\r\n0\r\n0\r\n");
    start();
    more.setCount(3);
    more.MGRowFormulas[2].Text = "x^3";
    more.ChangeEdit();
    EXPECT_TRUE(more.RowsEdited);
    // Typing "Wave2" passes "Wave", whose set exists: nothing is loaded.
    for (const char* typed : {"W", "Wa", "Wav", "Wave", "Wave2"}) {
        more.MGComboBox2.Text = typed;
        more.MGComboBox2Edit();
    }
    EXPECT_EQ(more.count(), 3);
    EXPECT_EQ(more.MGRowFormulas[2].Text, "x^3");
    EXPECT_TRUE(host.boxes.empty());
    more.MGStaticText1Click();  // saved as Wave2 with the rows typed
    EXPECT_EQ(bytes(setFile("Wave2")), "Quorvanta version 2.05\r\n3\r\nx\r\n0\r\n0\r\nx\r\n0\r\n0\r\nx^3\r\n0\r\n0\r\n");
    EXPECT_FALSE(more.RowsEdited);

    // Chosen from the list over edited rows: asked first; No keeps the rows.
    more.MGRowFormulas[0].Text = "cos(x)";
    more.ChangeEdit();
    more.MGComboBox2.Text = "Wave";
    host.answers = {MsgResult::No};
    more.MGComboBox2Change();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "The rows hold changes that are not saved. Load the set Wave?");
    EXPECT_EQ(host.boxes[0].icon, MsgIcon::Question);
    EXPECT_EQ(more.MGRowFormulas[0].Text, "cos(x)");
    EXPECT_EQ(more.count(), 3);
    EXPECT_FALSE(more.GraphsSaved);
    // Yes loads it.
    host.answers = {MsgResult::Yes};
    more.MGComboBox2Change();
    EXPECT_EQ(more.count(), 1);
    EXPECT_EQ(more.MGRowFormulas[0].Text, "sin(x)");
    EXPECT_TRUE(more.GraphsSaved);
    EXPECT_FALSE(more.RowsEdited);
    // Unedited rows are loaded over without a question, also by Enter.
    host.boxes.clear();
    more.MGComboBox2.Text = "Wave2";
    char32_t enter = KeyEnter;
    more.MGComboBox2KeyPress(enter);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(more.count(), 3);
    EXPECT_EQ(more.MGRowFormulas[2].Text, "x^3");
}

// The count takes typed digits as well as the arrows' steps.
TEST_F(GraphWindows, TheCountTakesTypedDigits) {
    start();
    for (char32_t k : std::u32string(U"0123456789")) {
        char32_t key = k;
        more.MGUpDown1KeyPress(key);
        EXPECT_EQ(key, k);
    }
    char32_t back = KeyBackspace;
    more.MGUpDown1KeyPress(back);
    EXPECT_EQ(back, KeyBackspace);
    EXPECT_EQ(host.beeps, 0);
    for (char32_t k : std::u32string(U"a-+,. ")) {
        char32_t key = k;
        more.MGUpDown1KeyPress(key);
        EXPECT_EQ(key, 0u);
        EXPECT_TRUE(more.MGRuleLabel.Visible);
        EXPECT_EQ(more.MGRuleLabel.Caption, "Only the digits 0-9 can be typed here.");
    }
    EXPECT_EQ(host.beeps, 6);
    char32_t enter = KeyEnter;
    more.MGUpDown1KeyPress(enter);
    EXPECT_EQ(enter, 0u);  // swallowed: the dialog stays open
    EXPECT_EQ(host.beeps, 6);
    more.MGUpDown1Set(15);
    EXPECT_EQ(more.count(), 15);
    EXPECT_TRUE(more.MGRowPanels[14].Visible);
    EXPECT_FALSE(more.MGRowPanels[15].Visible);
    EXPECT_FALSE(more.GraphsSaved);
    more.MGUpDown1Set(99);
    EXPECT_EQ(more.count(), 20);
}

TEST_F(GraphWindows, LongAndBrokenSetFiles) {
    std::string longSet = "Quorvanta version 2.05\r\n25\r\n";
    for (int n = 1; n <= 25; ++n) longSet += "x+" + std::to_string(n) + "\r\n0\r\n0\r\n";
    home.write("Data/Equations/Long.qv2", longSet);
    home.write("Data/Equations/Count.qv2", "Quorvanta version 2.05\r\nabc\r\nx\r\n0\r\n0\r\n");
    home.write("Data/Equations/Short.qv2", "Quorvanta version 2.05\r\n3\r\nx+7\r\n1\r\n2\r\nx+8\r\n3\r\n4\r\nx+9\r\n");
    start();
    more.MGComboBox2.Text = "Long";
    more.MGComboBox2Change();
    EXPECT_EQ(more.count(), 20);
    EXPECT_EQ(more.MGRowFormulas[19].Text, "x+20");
    EXPECT_TRUE(more.MGRowPanels[19].Visible);

    more.GraphsSaved = false;
    more.MGComboBox2.Text = "Count";
    EXPECT_THROW(more.MGComboBox2Change(), Failure);
    EXPECT_EQ(more.MGRowFormulas[0].Text, "x+1");  // nothing read
    EXPECT_FALSE(more.GraphsSaved);

    // A damaged file is named, and none of its bytes is quoted.
    home.write("Data/Equations/Binary.qv2", std::string("\x7F" "ELF\r\n\x01\x02\x1B[31m\r\n", 12));
    for (const char* name : {"Count", "Short", "Binary"}) {
        more.MGComboBox2.Text = name;
        try {
            more.MGComboBox2Change();
            ADD_FAILURE() << name << " loads";
        } catch (const Failure& f) {
            EXPECT_EQ(f.kind(), FailureKind::SetFileDamaged) << name;
            EXPECT_EQ(f.detail(), setFile(name).string());
        }
    }
    more.MGComboBox2.Text = "Short";
    EXPECT_THROW(more.MGComboBox2Change(), Failure);
    EXPECT_EQ(more.count(), 3);
    EXPECT_EQ(more.MGRowFormulas[0].Text, "x+7");  // the rows read so far
    EXPECT_EQ(more.MGRowToEdits[1].Text, "4");
    EXPECT_EQ(more.MGRowFormulas[2].Text, "x+3");  // the row that did not read
    EXPECT_FALSE(more.GraphsSaved);
}

// A set of an older version in Windows-1251 is saved back in Windows-1251.
TEST_F(GraphWindows, AWindows1251SetIsSavedInWindows1251) {
    home.write("Data/Equations/Old.qv2", "Quorvanta version 2.05\r\n1\r\n\xE4(x)\r\n0\r\n0\r\n");
    start();
    more.MGComboBox2.Text = "Old";
    more.MGComboBox2Change();
    EXPECT_EQ(more.MGRowFormulas[0].Text, "\xD0\xB4(x)");  // "д(x)"
    more.MGRowToEdits[0].Text = "5";
    more.MGStaticText1Click();
    EXPECT_TRUE(host.boxes.empty());
    const std::string saved = bytes(setFile("Old"));
    EXPECT_NE(saved.find("\r\n\xE4(x)\r\n0\r\n5\r\n"), std::string::npos) << saved;
}

TEST_F(GraphWindows, OkAsksWhenTheRowsChanged) {
    home.write("Data/Equations/Pair.qv2", "Quorvanta version 2.05\r\n2\r\nx\r\n0\r\n0\r\n-x\r\n0\r\n0\r\n");
    start();
    more.MGComboBox2.Text = "Pair";
    more.MGComboBox2Change();
    more.ShowModal();
    more.BitBtn1Click();  // nothing changed: closes without a question
    EXPECT_FALSE(more.Visible);
    EXPECT_TRUE(host.boxes.empty());

    more.ShowModal();
    more.MGRowToEdits[1].Text = "5";
    more.ChangeEdit();
    host.answers = {MsgResult::Cancel};
    more.BitBtn1Click();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Save the set of graphs Pair?");
    EXPECT_EQ(host.boxes[0].caption, "Quorvanta 2");
    EXPECT_EQ(host.boxes[0].icon, MsgIcon::Question);
    EXPECT_TRUE(more.Visible);
    EXPECT_EQ(more.MGRowToEdits[1].Text, "5");

    host.answers = {MsgResult::No};
    more.BitBtn1Click();
    EXPECT_FALSE(more.Visible);
    EXPECT_NE(bytes(setFile("Pair")).find("-x\r\n0\r\n0\r\n"), std::string::npos);  // not saved

    more.ShowModal();
    host.answers = {MsgResult::Yes};
    more.BitBtn1Click();
    EXPECT_FALSE(more.Visible);
    EXPECT_NE(bytes(setFile("Pair")).find("-x\r\n0\r\n5\r\n"), std::string::npos);
    EXPECT_TRUE(more.GraphsSaved);

    // Another count is another set as well.
    more.ShowModal();
    more.MGUpDown1Click(true);
    EXPECT_EQ(more.count(), 3);
    EXPECT_TRUE(more.MGRowPanels[2].Visible);
    EXPECT_FALSE(more.GraphsSaved);
    more.MGUpDown1Click(false);
    more.MGUpDown1Click(false);
    more.MGUpDown1Click(false);
    EXPECT_EQ(more.count(), 1);  // never below one row
}

TEST_F(GraphWindows, RowButtonsChangeTheHistoryAsThePagesDo) {
    start();
    ASSERT_EQ(historyCount("x^2"), 1);
    const auto before = history();
    more.MGComboBox2.Text = "kept";
    more.MGRowFormulas[1].Text = "X^2";
    more.MGSTClickPlus(2);
    EXPECT_EQ(history(), before);  // there in another letter case
    EXPECT_EQ(more.MGComboBox2.Text, "kept");
    more.MGRowFormulas[1].Text = "2*x+1";
    more.MGSTClickPlus(2);
    EXPECT_EQ(history().back(), "2*x+1");
    EXPECT_EQ(std::count(form.GraphEdit2.Items.begin(), form.GraphEdit2.Items.end(), "2*x+1"), 1);
    EXPECT_EQ(std::count(more.MGRowFormulas[5].Items.begin(), more.MGRowFormulas[5].Items.end(), "2*x+1"), 1);
    more.MGRowFormulas[1].Text = "X^2";
    more.MGSTClickMinus(2);
    EXPECT_EQ(historyCount("x^2"), 0);
    EXPECT_EQ(more.MGRowFormulas[1].Text, "X^2");  // the rows keep their texts
    EXPECT_EQ(more.MGComboBox2.Text, "kept");  // the name being typed is not lost
}

TEST_F(GraphWindows, DeletingASet) {
    start();
    more.MGComboBox2.Text = "Gone";
    more.MGStaticText1Click();
    more.MGComboBox2.Text = "Other";
    more.MGStaticText1Click();
    ASSERT_TRUE(fs::exists(setFile("Gone")));
    more.MGComboBox2.Text = "gone";  // letter case does not matter
    // A saved set is deleted only after a Yes.
    for (MsgResult answer : {MsgResult::No, MsgResult::Cancel}) {
        host.answers = {answer};
        more.MGStaticText2Click();
        EXPECT_TRUE(fs::exists(setFile("Gone")));
        EXPECT_EQ(historyCount("<Gone>"), 1);
    }
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[0].text, "Delete the set of graphs gone?");
    EXPECT_EQ(host.boxes[0].caption, "Quorvanta 2");
    EXPECT_EQ(host.boxes[0].icon, MsgIcon::Question);
    host.boxes.clear();
    host.answers = {MsgResult::Yes};
    more.MGStaticText2Click();
    EXPECT_EQ(host.boxes.size(), 1u);
    host.boxes.clear();
    EXPECT_FALSE(fs::exists(setFile("Gone")));
    EXPECT_EQ(historyCount("<Gone>"), 0);
    EXPECT_EQ(more.MGComboBox2.Items, std::vector<std::string>{"Other"});
    EXPECT_EQ(more.MGComboBox2.Text, "");  // a set is left, so the box is emptied
    EXPECT_EQ(std::count(form.GraphEdit1.Items.begin(), form.GraphEdit1.Items.end(), "<Gone>"), 0);

    // The file already gone: the history entry still goes, without a question.
    fs::remove(setFile("Other"));
    more.MGComboBox2.Text = "Other";
    more.MGStaticText2Click();
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(historyCount("<Other>"), 0);
}

TEST_F(GraphWindows, BadNamesTouchNoFile) {
    start();
    const auto historyBefore = bytes(historyFile());
    // Control characters too: a line break would split the history's entry,
    // an escape sequence would act on every terminal that lists the sets.
    for (const char* name : {"a/b", "..", "c:d", "x|y", "what?", "a\nb", "esc\x1B[31m", "tab\tname", "del\x7F"}) {
        SCOPED_TRACE(name);
        host.boxes.clear();
        more.MGComboBox2.Text = name;  // pasted
        more.GraphsSaved = false;
        more.MGStaticText1Click();
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, message(ErrorKey::ErrorFileName));
        EXPECT_FALSE(more.GraphsSaved);
        more.MGStaticText2Click();
        EXPECT_EQ(host.boxes.size(), 2u);
        // Loading such a name reads nothing and keeps the rows.
        more.setCount(3);
        more.MGComboBox2Change();
        EXPECT_EQ(more.count(), 3);
    }
    EXPECT_EQ(bytes(historyFile()), historyBefore);
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(home.path())) files.insert(e.path().filename().string());
    EXPECT_EQ(files.count("b.qv2"), 0u);
    EXPECT_EQ(files.count("d.qv2"), 0u);
}

TEST_F(GraphWindows, FailedWritesLeaveTheOldFilesAndReachTheReport) {
    start();
    more.MGComboBox2.Text = "Safe";
    more.MGStaticText1Click();
    const std::string setBefore = bytes(setFile("Safe"));
    const std::string historyBefore = bytes(historyFile());
    more.MGRowFormulas[0].Text = "x^3";
    writer.fail = true;
    EXPECT_THROW(more.MGStaticText1Click(), Failure);
    EXPECT_EQ(bytes(setFile("Safe")), setBefore);
    EXPECT_EQ(bytes(historyFile()), historyBefore);
    writer.fail = false;

    // A history that does not read: the set file is written, then the report.
    fs::remove(historyFile());
    more.MGComboBox2.Text = "NoHistory";
    try {
        more.MGStaticText1Click();
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.kind(), FailureKind::FileRead);
    }
    EXPECT_TRUE(fs::exists(setFile("NoHistory")));
}

TEST_F(GraphWindows, ALanguageChangeRecaptionsTheDialogsRows) {
    start();
    app.Lang.LanguagePath = "Data\\russian.lng";
    app.LanguageOption.reset();
    form.SetCaptions();
    more.MGSetCaptions();
    EXPECT_EQ(more.Caption, "Наборы графиков");
    EXPECT_EQ(more.MGRowFromLabels[7].Caption, "x от");
    EXPECT_EQ(more.MGRowMinus[7].Hint, "Удалить формулу из истории формул");
}

}  // namespace

// An equations folder that is there but cannot be listed (here a file stands
// in its place) is said when the dialog shows, never shown as an empty list.
TEST_F(GraphWindows, AnEquationsFolderThatCannotBeListedIsSaidWhenTheDialogShows) {
    const fs::path folder = historyFile().parent_path();
    fs::remove_all(folder);
    std::ofstream(folder) << "not a folder";
    more.SetNameGraphs();
    host.boxes.clear();
    more.ShowModal();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, Failure(FailureKind::FolderRead, folder.string() + ": Not a directory").what());
    more.Close();
    // Once it lists again, nothing is said.
    fs::remove(folder);
    fs::create_directories(folder);
    more.SetNameGraphs();
    host.boxes.clear();
    more.ShowModal();
    EXPECT_TRUE(host.boxes.empty());
    more.Close();
}
