// The graph page's handlers with a scripted host, a picture kept in memory
// and a home folder of its own: first start, the slots' boxes, "Create..."
// with its progress, Stop and failures, the formula history, the zoom, the
// read-out under the mouse, the tools and saving.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "MemoryPicture.h"
#include "PlainWriter.h"
#include "ScriptedHost.h"
#include "TempHome.h"
#include "base/Failure.h"
#include "base/ProgramPaths.h"
#include "forms/MainForm.h"
#include "forms/WaitForm.h"
#include "settings/SettingsStore.h"
#include "SignificantDigits.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

constexpr Color Blue = 0x0000FF, Green = 0x008000, White = 0xFFFFFF, Black = 0x000000, Silver = 0xC0C0C0;

struct GraphPage : ::testing::Test {
    test::TempHome home;
    test::ScriptedHost host;
    test::PlainWriter writer;
    test::MemoryPicture picture;
    MemorySettingsStore settings;  // empty: a first start
    AppState app;
    TMainForm form{host, app};
    TWaitForm wait{form, app};

    GraphPage() {
        fillHomeFolder(home.path(), QUORVANTA_SOURCE_DATA, writer);
        app.HomeFolder = home.path();
        app.LanguageOption = "Data\\english.lng";
        form.RegIni = &settings;
        app.Writer = &writer;
        form.Picture = &picture;
        // A picture of 200 x 100 pixels in a view that shows 150 x 80 of it.
        form.GraphPanel1.Width = 208;
        form.GraphPanel1.Height = 173;
        form.GraphScrollBox2.Width = 150;
        form.GraphScrollBox2.Height = 80;
        form.FormResize();
        form.FormCreate();
        form.WaitForm = &wait;
        wait.FormCreate();
        form.Enabled = true;
    }

    fs::path historyPath() const { return resolveProgramPath(home.path(), TGraphPage::HistoryFile); }
    void writeHistory(const std::string& bytes) { home.write("Data/Equations/eqstrs.qv2", bytes); }
    std::string historyBytes() const { return test::contents(historyPath()); }
    // The user size of the options, so that the zoom and the hand tool apply.
    void userSize(int w, int h) {
        form.GraphOptions.StandartSize = false;
        form.GraphOptions.GraphW = w;
        form.GraphOptions.GraphH = h;
        form.ApplyPictureSize();
    }
    std::set<int> columnsIn(Color c) const {
        std::set<int> out;
        for (int x = 0; x < picture.canvas_.width(); ++x)
            for (int y = 0; y < picture.canvas_.height(); ++y)
                if (picture.canvas_.at(x, y) == c) out.insert(x);
        return out;
    }
    std::string text(const char* key) const { return app.Lang.Text(key); }
    std::string message(ErrorKey key) const { return app.Errors.text(key); }
};

using Items = std::vector<std::string>;

}  // namespace

TEST_F(GraphPage, FirstStartShowsTheDefaultsOfTheSettings) {
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(form.GraphEdit1.Text, "x");
    EXPECT_EQ(form.GraphEdit2.Text, "-x");
    EXPECT_EQ(form.GraphEdit3.Text, "0,02");
    EXPECT_EQ(form.GraphEdit4.Text, "1");
    EXPECT_EQ(form.GraphEdit5.Text, "0");
    EXPECT_EQ(form.GraphEdit6.Text, "0");
    EXPECT_EQ(form.GraphColorBox1.Selected, Blue);
    EXPECT_EQ(form.GraphColorBox2.Selected, White);
    EXPECT_EQ(form.GraphColorBox3.Selected, Green);
    EXPECT_EQ(form.GraphColorBox4.Selected, White);
    EXPECT_TRUE(form.GraphCheckBox1.Checked);
    EXPECT_TRUE(form.GraphEdit1.Enabled);
    EXPECT_FALSE(form.GraphCheckBox2.Checked);
    EXPECT_FALSE(form.GraphColorBox3.Enabled);  // slot 2's controls follow its box
    EXPECT_FALSE(form.GraphButton2_2.Enabled);
    EXPECT_TRUE(form.GraphCheckBox3.Checked);
    EXPECT_TRUE(form.GraphEdit4.Enabled);
    EXPECT_EQ(form.GraphZoom, 100);
    EXPECT_FALSE(form.GraphComboBox1.Enabled);     // standard size: no zoom
    EXPECT_FALSE(form.GraphSpeedButton2.Enabled);  // and no hand
    EXPECT_TRUE(form.GraphSpeedButton1.Down);
    EXPECT_EQ(form.GraphImage1.Width, 200);
    EXPECT_EQ(form.GraphImage1.Height, 100);
    // The shipped history, sorted, in both boxes.
    EXPECT_EQ(form.GraphEdit1.Items, (Items{"-x", "1/x", "abs(x)", "cos(x)", "exp(x)", "ln(x)", "sin(x)", "tg(x)",
                                            "x", "x^2", "x^3"}));
    EXPECT_EQ(form.GraphEdit2.Items, form.GraphEdit1.Items);
}

TEST_F(GraphPage, TheStepIsWrittenWithTheLocalesSeparator) {
    AppState pointApp;
    pointApp.DecimalSeparator = '.';
    pointApp.HomeFolder = home.path();
    pointApp.LanguageOption = "Data\\english.lng";
    MemorySettingsStore firstStart;
    TMainForm pointForm{host, pointApp};
    pointForm.RegIni = &firstStart;
    pointForm.FormCreate();
    EXPECT_EQ(pointForm.GraphEdit3.Text, "0.02");
}

TEST_F(GraphPage, AMissingHistoryAtStartIsReportedAndLeavesEmptyLists) {
    fs::remove(historyPath());
    host.boxes.clear();
    form.FormCreate();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, message(ErrorKey::NotFileEqaution));
    EXPECT_TRUE(form.GraphEdit1.Items.empty());
    EXPECT_TRUE(form.GraphEdit2.Items.empty());
}

TEST_F(GraphPage, EachSlotsControlsFollowItsBox) {
    const std::vector<TControl*> slot1 = {&form.GraphLabel1,   &form.GraphEdit1,     &form.GraphColorBox1,
                                          &form.GraphColorBox2, &form.GraphLabel1_1,  &form.GraphLabel1_2,
                                          &form.GraphButton1_1, &form.GraphButton1_2};
    const std::vector<TControl*> slot2 = {&form.GraphLabel2,   &form.GraphEdit2,     &form.GraphColorBox3,
                                          &form.GraphColorBox4, &form.GraphLabel2_1,  &form.GraphLabel2_2,
                                          &form.GraphButton2_1, &form.GraphButton2_2};
    for (bool on : {false, true, false}) {
        form.GraphCheckBox1.Checked = on;
        form.GraphCheckBox1Click();
        form.GraphCheckBox2.Checked = !on;
        form.GraphCheckBox2Click();
        for (TControl* c : slot1) EXPECT_EQ(c->Enabled, on);
        for (TControl* c : slot2) EXPECT_EQ(c->Enabled, !on);
        form.GraphCheckBox3.Checked = on;
        form.GraphCheckBox3Click();
        EXPECT_EQ(form.GraphLabel4.Enabled, on);
        EXPECT_EQ(form.GraphEdit4.Enabled, on);
        EXPECT_TRUE(form.GraphEdit3.Enabled);
    }
}

// ---- Create... ----

TEST_F(GraphPage, CreateDrawsTheCurveAndAxesAndRestoresThePage) {
    form.GraphEdit3.Text = "0,05";
    form.MainPages.ActivePageIndex = 0;
    form.MainPagesChange();
    std::vector<std::string> progress;
    std::vector<bool> waitShown, mainEnabled;
    host.onPump = [&] {
        progress.push_back(form.StatusBar1.Panels[1]);
        waitShown.push_back(wait.Visible);
        mainEnabled.push_back(form.Enabled);
    };
    form.GraphBitBtn1Click();

    const test::RecordingCanvas& c = picture.canvas_;
    ASSERT_EQ(c.width(), 200);
    ASSERT_EQ(c.height(), 100);
    EXPECT_EQ(c.at(100, 50), Black);           // the axes cross in the middle
    EXPECT_EQ(c.at(100, 3), Black);            // the vertical axis
    EXPECT_EQ(c.at(7, 50), Black);             // the horizontal axis
    EXPECT_EQ(c.at(130, 20), Blue);            // y = x at x = 1,5: 30 pixels right of the centre, 30 up
    EXPECT_EQ(c.at(1, 1), Silver);             // the background
    // One pump after each of the W + 1 columns, the strip of each repainted
    // before its pump; the progress of the column before shows at each pump.
    ASSERT_EQ(progress.size(), 201u);
    EXPECT_EQ(picture.columns.size(), 201u);
    EXPECT_EQ(picture.columns.back(), 200);
    EXPECT_EQ(progress[0], "Graph");
    EXPECT_EQ(progress[1], "Graph (0%)");
    EXPECT_EQ(progress[2], "Graph (0%)");    // 100 * 1 / 200 = 0.5 rounds to even
    EXPECT_EQ(progress[4], "Graph (2%)");    // 1.5 rounds to 2
    EXPECT_EQ(progress[101], "Graph (50%)");
    EXPECT_EQ(progress[199], "Graph (99%)");
    EXPECT_EQ(progress[200], "Graph (100%)");  // 99.5 rounds to even
    EXPECT_TRUE(std::all_of(waitShown.begin(), waitShown.end(), [](bool v) { return v; }));
    EXPECT_TRUE(std::none_of(mainEnabled.begin(), mainEnabled.end(), [](bool v) { return v; }));
    // Afterwards.
    EXPECT_EQ(form.StatusBar1.Panels[1], "Graph");
    EXPECT_FALSE(wait.Visible);
    EXPECT_TRUE(form.Enabled);
    EXPECT_FALSE(app.StopFlag);
    EXPECT_TRUE(form.GraphImage1.Visible);
    EXPECT_FALSE(form.Drawing);
    EXPECT_EQ(form.SmoothOfGraph, 1);
    EXPECT_GE(picture.repaints, 2);  // cleared, and finished
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(GraphPage, StopEndsTheDrawingAfterTheColumnButTheAxesAreDrawn) {
    form.GraphEdit3.Text = "0,05";
    int pumps = 0;
    host.onPump = [&] {
        if (++pumps == 120) wait.WaitBitBtn1Click();  // after column 119
    };
    form.GraphBitBtn1Click();
    EXPECT_EQ(picture.columns.size(), 120u);
    const std::set<int> blue = columnsIn(Blue);
    ASSERT_FALSE(blue.empty());
    EXPECT_EQ(*blue.rbegin(), 119);
    EXPECT_EQ(picture.canvas_.at(100, 50), Black);  // axes over what was drawn
    EXPECT_EQ(picture.canvas_.at(150, 50), Black);
    EXPECT_FALSE(app.StopFlag);
    EXPECT_FALSE(wait.Visible);
    EXPECT_TRUE(form.Enabled);
}

TEST_F(GraphPage, AnArithmeticErrorKeepsWhatWasDrawnUnderTheAxesAndSaysWhy) {
    // exp(20000 x) overflows once x passes about 0.568: column 112 at step 0,05.
    form.GraphEdit1.Text = "exp(20000*x)";
    form.GraphEdit3.Text = "0,05";
    form.MainPages.ActivePageIndex = 0;
    form.MainPagesChange();
    bool waitShownAtTheBox = true;
    host.onBox = [&] { waitShownAtTheBox = wait.Visible; };
    form.GraphBitBtn1Click();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text,
              "The drawing ended early: Floating point overflow. What was drawn before stays.");
    EXPECT_EQ(host.boxes[0].caption, message(ErrorKey::ErrorMain));
    EXPECT_EQ(host.boxes[0].icon, MsgIcon::Error);
    EXPECT_FALSE(waitShownAtTheBox);  // said once the page is itself again
    const std::set<int> blue = columnsIn(Blue);
    ASSERT_FALSE(blue.empty());
    EXPECT_LT(*blue.rbegin(), 113);
    EXPECT_EQ(picture.canvas_.at(150, 50), Black);  // axes over what was drawn
    EXPECT_EQ(picture.canvas_.at(100, 10), Black);
    EXPECT_EQ(form.StatusBar1.Panels[1], "Graph");
    EXPECT_FALSE(wait.Visible);
    EXPECT_TRUE(form.Enabled);
    EXPECT_TRUE(form.GraphImage1.Visible);
}

TEST_F(GraphPage, AnUnreadableSetEndsTheDrawingWithABoxNamingIt) {
    home.write("Data/Equations/bad.qv2", "Quorvanta version 2.05\r\nthree\r\n");
    form.GraphEdit1.Text = "<bad>";
    form.GraphBitBtn1Click();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text,
              "The drawing ended early: line 2 of the equation set \"bad\" does not read. What was drawn before "
              "stays.");
    EXPECT_EQ(picture.canvas_.at(100, 50), Black);  // the axes
    EXPECT_FALSE(wait.Visible);
}

// A formula that cannot be read is said before anything is drawn, and only
// its slot is left out.
TEST_F(GraphPage, AnUnreadableFormulaIsSaidAndItsSlotIsNotDrawn) {
    form.GraphEdit1.Text = "sin(";
    form.GraphCheckBox2.Checked = true;
    form.GraphCheckBox2Click();
    form.GraphEdit2.Text = "x/2";
    bool waitShownAtTheBox = true;
    host.onBox = [&] { waitShownAtTheBox = wait.Visible; };
    form.GraphBitBtn1Click();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text,
              "Graph 1: the formula \"sin(\" cannot be read: a bracket not closed at position 4. It is not drawn.");
    EXPECT_FALSE(waitShownAtTheBox);
    EXPECT_TRUE(columnsIn(Blue).empty());
    EXPECT_TRUE(columnsIn(White).empty());  // no markers over the picture
    EXPECT_FALSE(columnsIn(Green).empty());
    EXPECT_TRUE(form.GraphCheckBox1.Checked);  // the formula stays to be mended
    EXPECT_TRUE(form.GraphEdit1.Enabled);
}

TEST_F(GraphPage, AStepOfZeroIsResetWithTheErrorUserBoxAndTheDrawingGoesOn) {
    form.GraphEdit3.Text = "0";
    form.GraphBitBtn1Click();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "The step \"0\" cannot be used: it must be a number other than 0. The step 0,02 is taken.");
    EXPECT_EQ(form.GraphEdit3.Text, "0,02");
    EXPECT_FALSE(columnsIn(Blue).empty());
    EXPECT_EQ(picture.canvas_.at(100, 50), Black);
}

TEST_F(GraphPage, AMissingSetFileIsReportedAndItsSlotDrawsNothing) {
    form.GraphEdit1.Text = "<nothere>";
    form.GraphBitBtn1Click();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, message(ErrorKey::ErrorFileOpen) + ": the set of graphs \"nothere\" does not exist.");
    EXPECT_EQ(host.boxes[0].caption, message(ErrorKey::ErrorMain));
    EXPECT_TRUE(columnsIn(Blue).empty());
    EXPECT_EQ(picture.canvas_.at(100, 50), Black);  // the drawing went on
    EXPECT_TRUE(form.GraphCheckBox1.Checked);
}

TEST_F(GraphPage, ASetFromTheHistoryIsDrawn) {
    home.write("Data/Equations/two.qv2", "Quorvanta version 2.05\r\n2\r\nx\r\n-1\r\n1\r\n1\r\n1\r\n2\r\n");
    form.GraphEdit1.Text = "<two>";
    form.GraphEdit3.Text = "0,05";
    form.GraphBitBtn1Click();
    EXPECT_TRUE(host.boxes.empty());
    const std::set<int> blue = columnsIn(Blue);
    ASSERT_FALSE(blue.empty());
    EXPECT_GT(*blue.begin(), 80);    // nothing left of x = -1
    EXPECT_LT(*blue.rbegin(), 140);  // nothing right of x = 2
}

TEST_F(GraphPage, EmptyingTheFirstFormulaClearsAndGreysOutSlot1) {
    form.GraphCheckBox2.Checked = true;
    form.GraphCheckBox2Click();
    form.GraphEdit1.Text = "";
    form.GraphEdit2.Text = "";
    form.GraphBitBtn1Click();
    EXPECT_FALSE(form.GraphCheckBox1.Checked);
    EXPECT_FALSE(form.GraphEdit1.Enabled);
    EXPECT_FALSE(form.GraphColorBox1.Enabled);
    EXPECT_FALSE(form.GraphCheckBox2.Checked);
    EXPECT_FALSE(form.GraphColorBox3.Enabled);
}

TEST_F(GraphPage, FieldsThatDoNotEvaluateAreResetWithTheirBoxes) {
    form.GraphEdit3.Text = "abc";
    form.GraphEdit5.Text = "abc";
    form.GraphBitBtn1Click();
    EXPECT_EQ(form.GraphEdit3.Text, "0,02");
    EXPECT_EQ(form.GraphEdit5.Text, "0");
    ASSERT_EQ(host.boxes.size(), 2u);
    // Each box names its field, what was typed and what is taken.
    EXPECT_EQ(host.boxes[0].text, "The step \"abc\" cannot be used: it must be a number other than 0. The step 0,02 is taken.");
    EXPECT_EQ(host.boxes[1].text, "The centre X \"abc\" cannot be used: it must be a number. X = 0 is taken.");
    EXPECT_EQ(host.boxes[1].caption, message(ErrorKey::ErrorMain));
    // A grid step that cannot be used keeps the grid of the last drawing:
    // 50 pixels at step 0,02, so 2 at step 0,04.
    form.GraphEdit3.Text = "0,04";
    form.GraphEdit4.Text = "?";
    host.boxes.clear();
    form.GraphBitBtn1Click();
    EXPECT_EQ(form.GraphEdit4.Text, "2");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "The grid step \"?\" cannot be used: it must be a number. The grid step 2 is taken.");
    form.GraphEdit3.Text = "0,05";
    form.GraphEdit4.Text = "0,1";  // 2 pixels at step 0,05
    host.boxes.clear();
    form.GraphBitBtn1Click();
    EXPECT_EQ(form.GraphEdit4.Text, "0,5");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, text("SmallStepLine") + " " + text("SmallStepLineTaken") + " 0,5");
    EXPECT_EQ(host.boxes[0].icon, MsgIcon::Information);
}

TEST_F(GraphPage, TheGraphOptionsColoursAndNumbersAreUsed) {
    form.GraphOptions.BGIndex = 15;  // white
    form.GraphOptions.FGIndex = 9;   // red
    form.GraphBitBtn1Click();
    EXPECT_EQ(picture.canvas_.at(1, 1), White);
    EXPECT_EQ(picture.canvas_.at(100, 3), 0xFF0000u);
    EXPECT_FALSE(picture.canvas_.texts.empty());
    picture.canvas_ = test::RecordingCanvas();
    form.GraphOptions.IsVisOpt = false;
    form.GraphBitBtn1Click();
    EXPECT_TRUE(picture.canvas_.texts.empty());
}

TEST_F(GraphPage, ThePictureIsHiddenWhileDrawingUnlessShownOnBuild) {
    std::vector<bool> visible;
    host.onPump = [&] { visible.push_back(form.GraphImage1.Visible); };
    form.GraphShowOnBuild = false;
    form.GraphBitBtn1Click();
    ASSERT_FALSE(visible.empty());
    EXPECT_FALSE(visible.front());
    EXPECT_TRUE(form.GraphImage1.Visible);
    visible.clear();
    form.GraphShowOnBuild = true;
    form.GraphBitBtn1Click();
    EXPECT_TRUE(visible.front());
}

TEST_F(GraphPage, ThePictureKeepsItsSizeWhileItIsDrawn) {
    int pumps = 0;
    host.onPump = [&] {
        if (++pumps != 10) return;
        form.GraphPanel1.Width = 408;  // the window is resized meanwhile
        form.GraphPanel1.Height = 273;
        form.FormResize();
        EXPECT_EQ(form.GraphImage1.Width, 200);
    };
    form.GraphBitBtn1Click();
    EXPECT_EQ(picture.canvas_.width(), 200);
    EXPECT_EQ(picture.columns.size(), 201u);
    EXPECT_EQ(form.GraphImage1.Width, 400);  // the new size once the drawing ended
    EXPECT_EQ(form.GraphImage1.Height, 200);
}

TEST_F(GraphPage, EnterInEachFieldDraws) {
    struct Field {
        const char* name;
        std::function<void(char32_t&)> press;
    };
    const std::vector<Field> fields = {
        {"GraphEdit1", [&](char32_t& k) { form.GraphEdit1KeyPress(k); }},
        {"GraphEdit2", [&](char32_t& k) { form.GraphEdit1KeyPress(k); }},
        {"GraphEdit3", [&](char32_t& k) { form.GraphEdit3KeyPress(form.GraphEdit3, k); }},
        {"GraphEdit4", [&](char32_t& k) { form.GraphEdit3KeyPress(form.GraphEdit4, k); }},
        {"GraphEdit5", [&](char32_t& k) { form.GraphEdit3KeyPress(form.GraphEdit5, k); }},
        {"GraphEdit6", [&](char32_t& k) { form.GraphEdit3KeyPress(form.GraphEdit6, k); }},
    };
    for (const Field& f : fields) {
        picture.canvas_ = test::RecordingCanvas();
        char32_t k = KeyEnter;
        f.press(k);
        EXPECT_EQ(k, 0u) << f.name;  // the field never takes Enter
        EXPECT_EQ(picture.canvas_.resizes, 1) << f.name;
        EXPECT_EQ(picture.canvas_.at(100, 50), Black) << f.name;
    }
    EXPECT_EQ(host.beeps, 0);
}

// ---- The history ----

TEST_F(GraphPage, HistoryAddsAndDeletesWithoutRegardToCaseInBothBoxes) {
    writeHistory("X^2\r\nsin(x)\r\n");
    form.GraphEdit1.Text = "x^2";
    form.StaticText1Click();  // "+": "X^2" is there already
    EXPECT_EQ(historyBytes(), "X^2\r\nsin(x)\r\n");
    EXPECT_EQ(form.GraphEdit1.Items, (Items{"sin(x)", "X^2"}));
    form.GraphEdit2.Text = "X^2";
    form.StaticText3Click();  // "-" of slot 2 with the other spelling
    EXPECT_EQ(historyBytes(), "sin(x)\r\n");
    EXPECT_EQ(form.GraphEdit1.Items, Items{"sin(x)"});
    EXPECT_EQ(form.GraphEdit2.Items, Items{"sin(x)"});
    form.GraphEdit2.Text = "cos(x)";
    form.StaticText4Click();  // "+" of slot 2
    form.GraphEdit1.Text = "Abs(x)";
    form.StaticText1Click();
    EXPECT_EQ(historyBytes(), "sin(x)\r\ncos(x)\r\nAbs(x)\r\n");  // the file keeps the order of adding
    EXPECT_EQ(form.GraphEdit2.Items, (Items{"Abs(x)", "cos(x)", "sin(x)"}));  // the lists are sorted
    EXPECT_TRUE(host.boxes.empty());
    form.GraphEdit1.Text = "tg(x)";
    form.StaticText2Click();  // "-" of something not there changes nothing, and says so
    EXPECT_EQ(historyBytes(), "sin(x)\r\ncos(x)\r\nAbs(x)\r\n");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, Failure(FailureKind::EntryMissing, historyPath().string()).what());
}

TEST_F(GraphPage, HistoryDeletesOnlyTheFirstOfTwoEqualEntries) {
    writeHistory("x\nX\rsin(x)");  // any line ends are read
    form.GraphEdit1.Text = "x";
    form.StaticText2Click();
    EXPECT_EQ(historyBytes(), "X\r\nsin(x)\r\n");
}

// The history takes UTF-8 text of visible characters: anything else is
// refused with the file and the reason, and the file is left as it was.
TEST_F(GraphPage, HistoryRefusesEmptyForeignAndControlText) {
    const std::string file = historyPath().string();
    const struct {
        const char* text;
        FailureKind kind;
    } cases[] = {
        {"", FailureKind::TextEmpty},          {"   ", FailureKind::TextEmpty},
        {"\xE9t\xE9", FailureKind::TextNotUtf8}, {"x\xC3", FailureKind::TextNotUtf8},
        {"\x1B[31mred", FailureKind::TextControl}, {"x\ty", FailureKind::TextControl},
        {"x\x7F", FailureKind::TextControl},
    };
    writeHistory("x\r\n\xD0\xBF\r\n");  // UTF-8: "п"
    for (const auto& c : cases) {
        host.boxes.clear();
        form.GraphEdit1.Text = c.text;
        form.StaticText1Click();
        EXPECT_EQ(historyBytes(), "x\r\n\xD0\xBF\r\n") << c.text;
        ASSERT_EQ(host.boxes.size(), 1u) << c.text;
        EXPECT_EQ(host.boxes[0].text, Failure(c.kind, file).what()) << c.text;
    }
    // Still UTF-8: "п" is deleted as typed.
    host.boxes.clear();
    form.GraphEdit1.Text = "\xD0\xBF";
    form.StaticText2Click();
    EXPECT_EQ(historyBytes(), "x\r\n");
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(GraphPage, AMissingHistoryStartsEmpty) {
    fs::remove(historyPath());
    form.GraphEdit1.Text = "x^3";
    form.StaticText1Click();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, message(ErrorKey::NotFileEqaution));
    EXPECT_EQ(historyBytes(), "x^3\r\n");  // the added entry is the file's only line
    EXPECT_EQ(form.GraphEdit2.Items, Items{"x^3"});
}

// A history that is there but does not read (here a folder stands in its
// place) is the user's: "+" reports it and writes nothing over it.
TEST_F(GraphPage, AHistoryThatExistsButDoesNotReadIsNeverReplaced) {
    fs::remove(historyPath());
    fs::create_directory(historyPath());
    fs::path inside = historyPath() / "keep";
    std::ofstream(inside) << "mine";
    form.GraphEdit1.Text = "x^3";
    form.StaticText1Click();
    ASSERT_EQ(host.boxes.size(), 1u);
    // The box names the file and says why.
    EXPECT_EQ(host.boxes[0].text.rfind("Cannot read the file " + historyPath().string() + ": ", 0), 0u)
        << host.boxes[0].text;
    EXPECT_TRUE(fs::is_directory(historyPath()));
    EXPECT_TRUE(fs::exists(inside));
}

TEST_F(GraphPage, AHistoryThatCannotBeWrittenIsReportedAndKept) {
    writeHistory("x\r\n");
    writer.fail = true;
    form.GraphEdit1.Text = "x^3";
    form.StaticText1Click();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Cannot write the file " + historyPath().string() + ": No space left on device");
    EXPECT_EQ(historyBytes(), "x\r\n");
    app.Writer = nullptr;  // no writer at all: the window's own words
    form.StaticText1Click();
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[1].text, message(ErrorKey::SaveFileEqaution));
    EXPECT_EQ(historyBytes(), "x\r\n");
}

// The history's lock not had: a box that names the file and the reason, and
// the file is neither read for the change nor written.
TEST_F(GraphPage, AHistoryWhoseLockIsNotHadIsReportedAndKept) {
    writeHistory("x\r\n");
    writer.lockRefused = true;
    const int writesBefore = writer.writes;
    form.GraphEdit1.Text = "x^3";
    form.StaticText1Click();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Cannot write the file " + historyPath().string() + ": Resource busy");
    EXPECT_EQ(writer.writes, writesBefore);
    EXPECT_EQ(historyBytes(), "x\r\n");
}

TEST_F(GraphPage, AHistoryEntryIsOneLine) {
    writeHistory("x\r\n");
    form.GraphEdit1.Text = "sin(x)\r\ncos(x)";  // pasted across two lines
    form.StaticText1Click();
    EXPECT_EQ(historyBytes(), "x\r\nsin(x)  cos(x)\r\n");
}

TEST_F(GraphPage, TheHistoryFolderIsMadeWhenMissing) {
    fs::remove_all(historyPath().parent_path());
    form.GraphEdit1.Text = "x";
    form.StaticText1Click();
    EXPECT_EQ(historyBytes(), "x\r\n");
}

// A history of an older version in Windows-1251 stays Windows-1251: its bytes
// come back as they were, with the new entry in the same code page; an entry
// the code page cannot hold is refused and the file kept.
TEST_F(GraphPage, AWindows1251HistoryIsWrittenBackInWindows1251) {
    writeHistory("caf\xE9(x)\r\n");  // Latin-1 "café(x)" reads as Windows-1251
    form.GraphEdit1.Text = "\xD0\xB4(x)";  // "д(x)", which Windows-1251 holds
    form.StaticText1Click();
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(historyBytes(), "caf\xE9(x)\r\n\xE4(x)\r\n");

    form.GraphEdit1.Text = "\xC3\xA9(x)";  // "é(x)", which it does not
    form.StaticText1Click();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_NE(host.boxes[0].text.find(historyPath().string()), std::string::npos);
    EXPECT_NE(host.boxes[0].text.find("Windows-1251"), std::string::npos);
    EXPECT_EQ(historyBytes(), "caf\xE9(x)\r\n\xE4(x)\r\n");
}

TEST_F(GraphPage, AUtf8HistoryKeepsItsByteOrderMark) {
    writeHistory("\xEF\xBB\xBF\xD0\xB4(x)\r\n");
    form.GraphEdit1.Text = "\xC3\xA9(x)";
    form.StaticText1Click();
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(historyBytes(), "\xEF\xBB\xBF\xD0\xB4(x)\r\n\xC3\xA9(x)\r\n");
}

// UTF-16 or binary data is read as well as it can be and never rewritten.
TEST_F(GraphPage, AHistoryInAForeignEncodingIsShownAndNeverRewritten) {
    for (const std::string& bytes : {std::string("\xFF\xFEx\0\r\0\n\0", 8), std::string("\x7F" "ELF\x02\x01\0\0\r\n", 10)}) {
        host.boxes.clear();
        writeHistory(bytes);
        form.LoadEquationHistory();
        EXPECT_FALSE(form.GraphEdit1.Items.empty());
        for (auto click : {&TMainForm::StaticText1Click, &TMainForm::StaticText2Click}) {
            form.GraphEdit1.Text = "x^2";
            (form.*click)();
        }
        ASSERT_EQ(host.boxes.size(), 2u);
        EXPECT_NE(host.boxes[0].text.find(historyPath().string()), std::string::npos);
        EXPECT_NE(host.boxes[0].text.find("not changed"), std::string::npos) << host.boxes[0].text;
        EXPECT_EQ(historyBytes(), bytes);
    }
}

// ---- Zoom ----

TEST_F(GraphPage, ZoomTexts) {
    userSize(300, 200);
    EXPECT_TRUE(form.GraphComboBox1.Enabled);
    struct Case {
        const char* text;
        int zoom, width, height;
        bool error;
    };
    const Case cases[] = {
        {"200%", 200, 600, 400, false}, {"200 %", 200, 600, 400, false}, {" 2 0 0", 200, 600, 400, false},
        {"50%", 50, 150, 100, false},   {"100%", 100, 300, 200, false},  {"abc", 100, 300, 200, true},
        {"0%", 100, 300, 200, true},    {"-50%", 100, 300, 200, true},   {"", 100, 300, 200, true},
        {"20000%", 100, 300, 200, true}, {"5%", 5, 15, 10, false},       {"2,5%", 100, 300, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        form.GraphComboBox1.Text = "250%";
        form.GraphComboBox1Change();
        host.boxes.clear();
        form.GraphComboBox1.Text = c.text;
        form.GraphComboBox1Change();
        EXPECT_EQ(form.GraphZoom, c.zoom);
        EXPECT_EQ(form.GraphImage1.Width, c.width);
        EXPECT_EQ(form.GraphImage1.Height, c.height);
        EXPECT_TRUE(form.GraphImageStretch);
        ASSERT_EQ(host.boxes.size(), c.error ? 1u : 0u);
        if (c.error) {
            EXPECT_EQ(host.boxes[0].text, message(ErrorKey::ErrorUser));
        }
    }
}

TEST_F(GraphPage, TheNextDrawingTakesTheZoomedSize) {
    userSize(300, 200);
    form.GraphComboBox1.Text = "150%";
    form.GraphComboBox1Change();
    ASSERT_EQ(form.GraphImage1.Width, 450);
    // A user size goes back to 100 % before the drawing, as applying the options does.
    form.GraphBitBtn1Click();
    EXPECT_EQ(form.GraphZoom, 100);
    EXPECT_EQ(form.GraphComboBox1.Text, "150%");  // the list's text stays
    EXPECT_EQ(picture.canvas_.width(), 300);
}

// ---- The read-out under the mouse ----

TEST_F(GraphPage, CoordinatesUnderTheMouse) {
    form.GraphEdit3.Text = "0,05";
    form.GraphBitBtn1Click();
    struct Case {
        int X, Y;
        const char* center[2];
        int zoom;
        double ratio;
        const char* expected;
    };
    const Case cases[] = {
        {100, 50, {"0", "0"}, 100, 1, "x = 0   y = 0"},          // the middle column, on the x axis
        {120, 30, {"0", "0"}, 100, 1, "x = 1   y = 1"},
        {90, 60, {"0", "0"}, 100, 1, "x = -0,5   y = -0,5"},
        {100, 50, {"1", "-2"}, 100, 1, "x = 1   y = -2"},        // the centre fields name the middle
        {80, 10, {"1", "-2"}, 100, 1, "x = 0   y = 0"},          // and the origin is where the axes cross
        {0, 0, {"0", "0"}, 100, 1, "x = -5   y = 2,5"},
        {150, 50, {"0", "0"}, 100, 2, "x = 2,5   y = 0"},        // screen pixels, whatever the device's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        form.GraphEdit5.Text = c.center[0];
        form.GraphEdit6.Text = c.center[1];
        form.PixelRatio = c.ratio;
        form.GraphBitBtn1Click();
        form.GraphZoom = c.zoom;
        form.GraphImage1MouseMove(c.X, c.Y);
        EXPECT_EQ(form.StatusBar1.Panels[0], c.expected);
    }
}

TEST_F(GraphPage, CoordinatesOfAZoomedPicture) {
    userSize(200, 100);
    form.GraphEdit3.Text = "0,05";
    form.GraphBitBtn1Click();
    form.GraphComboBox1.Text = "200%";
    form.GraphComboBox1Change();
    ASSERT_EQ(form.GraphImage1.Width, 400);
    form.GraphImage1MouseMove(200, 100);  // the middle of the stretched picture
    EXPECT_EQ(form.StatusBar1.Panels[0], "x = 0   y = 0");
    form.GraphImage1MouseMove(240, 100);  // 40 screen pixels are 20 picture pixels
    EXPECT_EQ(form.StatusBar1.Panels[0], "x = 1   y = 0");

    // Halved, with the centre away from the origin: the axis still reads 0.
    form.GraphComboBox1.Text = "100%";
    form.GraphComboBox1Change();
    form.GraphEdit5.Text = "-3";  // x = 0 at column 100 + 60 of the picture
    form.GraphEdit6.Text = "1";   // y = 0 at row 50 + 20
    form.GraphBitBtn1Click();
    form.GraphComboBox1.Text = "50%";
    form.GraphComboBox1Change();
    ASSERT_EQ(form.GraphImage1.Width, 100);
    form.GraphImage1MouseMove(80, 35);
    EXPECT_EQ(form.StatusBar1.Panels[0], "x = 0   y = 0");
}

// "Copy (x, y)" copies what the read-out last showed, the two numbers apart
// by a tab; before the pointer was ever over the picture it copies nothing.
TEST_F(GraphPage, CopyXYTakesTheCoordinatesUnderThePointer) {
    userSize(200, 100);
    form.GraphEdit3.Text = "0,05";
    form.GraphBitBtn1Click();
    form.GraphPopup2Click();
    EXPECT_TRUE(picture.texts.empty());
    form.GraphImage1MouseMove(90, 60);
    form.GraphPopup2Click();
    form.GraphImage1MouseMove(120, 30);
    form.GraphPopup2Click();
    EXPECT_EQ(picture.texts, (std::vector<std::string>{"-0,5\t-0,5", "1\t1"}));
}

// Copy and print reach the picture from the menus and the context menu; before
// the first drawing the picture is the empty view, as for a save.
TEST_F(GraphPage, CopyAndPrintUseTheShownPicture) {
    form.MTools2Click();
    EXPECT_EQ(picture.copies, 1);
    EXPECT_EQ(picture.canvas_.width(), 200);
    EXPECT_EQ(picture.canvas_.at(5, 5), White);
    form.GraphPopup1Click();
    form.MFile7Click();
    EXPECT_EQ(picture.copies, 2);
    EXPECT_EQ(picture.prints, 1);
}

TEST_F(GraphPage, ThePointPlacesMatchTheReadOutInAPointLocale) {
    app.DecimalSeparator = '.';
    form.GraphEdit3.Text = "0.05";
    form.GraphBitBtn1Click();
    form.GraphImage1MouseMove(110, 50);
    EXPECT_EQ(form.StatusBar1.Panels[0], "x = 0.5   y = 0");
}

// ---- Tools ----

TEST_F(GraphPage, PointerAndHandTools) {
    EXPECT_EQ(form.GraphImageCursor, PictureCursor::Cross);
    form.GraphSpeedButton2Click();  // standard size: the pointer tool instead
    EXPECT_TRUE(form.GraphSpeedButton1.Down);
    EXPECT_FALSE(form.GraphSpeedButton2.Down);
    EXPECT_EQ(form.GraphImageCursor, PictureCursor::Arrow);
    userSize(400, 300);
    EXPECT_TRUE(form.GraphSpeedButton2.Enabled);
    form.GraphSpeedButton2Click();
    EXPECT_TRUE(form.GraphSpeedButton2.Down);
    EXPECT_FALSE(form.GraphSpeedButton1.Down);
    EXPECT_EQ(form.GraphImageCursor, PictureCursor::PointingHand);
    form.GraphSpeedButton1Click();
    EXPECT_TRUE(form.GraphSpeedButton1.Down);
    EXPECT_FALSE(form.GraphSpeedButton2.Down);
    EXPECT_EQ(form.GraphImageCursor, PictureCursor::Arrow);
    // Back to the standard size: the hand is released and disabled.
    form.GraphSpeedButton2Click();
    form.GraphOptions.StandartSize = true;
    form.ApplyPictureSize();
    EXPECT_FALSE(form.GraphSpeedButton2.Enabled);
    EXPECT_FALSE(form.GraphSpeedButton2.Down);
    EXPECT_EQ(form.GraphImageCursor, PictureCursor::Arrow);
}

TEST_F(GraphPage, DraggingWithTheHandScrollsALargerPicture) {
    userSize(400, 300);  // the view shows 150 x 80 of it
    form.GraphSpeedButton2Click();
    form.GraphImage1MouseDown(100, 100);
    form.GraphImage1MouseMove(70, 90);  // the picture follows the pointer
    EXPECT_EQ(form.GraphScrollX, 30);
    EXPECT_EQ(form.GraphScrollY, 10);
    form.GraphImage1MouseMove(100, 100);  // the pressed point under the pointer again: no further scroll
    EXPECT_EQ(form.GraphScrollX, 30);
    EXPECT_EQ(form.GraphScrollY, 10);
    form.GraphImage1MouseMove(-1000, -1000);  // never beyond the picture's edges
    EXPECT_EQ(form.GraphScrollX, 400 - 150);
    EXPECT_EQ(form.GraphScrollY, 300 - 80);
    form.GraphImage1MouseUp();
    form.GraphImage1MouseMove(500, 500);
    EXPECT_EQ(form.GraphScrollX, 250);
    // The pointer tool only reads out.
    form.GraphSpeedButton1Click();
    form.GraphImage1MouseDown(100, 100);
    form.GraphImage1MouseMove(0, 0);
    EXPECT_EQ(form.GraphScrollX, 250);
    EXPECT_FALSE(form.HandPressed);
}

TEST_F(GraphPage, AFirstVisitShowsTheHelpOnce) {
    std::vector<bool> shown;
    form.ShowGraphHelp = [&](bool modal) { shown.push_back(modal); };
    int pumps = host.pumps;
    form.GraphPageShow();
    form.GraphPageShow();
    EXPECT_EQ(shown, std::vector<bool>{false});  // not modal, and only at the first visit
    EXPECT_FALSE(form.GraphPageFirstVisible);
    EXPECT_EQ(host.pumps, pumps + 2);
}

// ---- Saving ----

TEST_F(GraphPage, SaveNames) {
    using F = GraphPicture::Format;
    struct Case {
        int filter;
        const char* chosen;
        const char* written;
        F format;
    };
    const Case cases[] = {
        {1, "plot", "plot.bmp", F::Bmp},
        {1, "plot.bmp", "plot.bmp", F::Bmp},
        {1, "plot.BMP", "plot.BMP", F::Bmp},  // the ending in any letter case
        {1, "plot.bmp.old", "plot.bmp.old.bmp", F::Bmp},  // only the ending counts
        {1, "g1.png", "g1.png", F::Png},  // a known ending whatever the filter
        {1, "plot.jpg", "plot.jpg", F::Jpeg},
        {1, "plot.Jpeg", "plot.Jpeg", F::Jpeg},
        {2, "plot", "plot.jpg", F::Jpeg},
        {2, "plot.jpg", "plot.jpg", F::Jpeg},
        {2, "plot.jpeg", "plot.jpeg", F::Jpeg},
        {2, "plot.bmp", "plot.bmp", F::Bmp},
        {2, "plot.jp", "plot.jp.jpg", F::Jpeg},
        {3, "plot", "plot.png", F::Png},
        {3, "plot.png", "plot.png", F::Png},
        {3, "plot.png.old", "plot.png.old.png", F::Png},
        {3, "plot.svg", "plot.svg", F::Svg},
        {4, "plot", "plot.svg", F::Svg},
        {4, "plot.pdf", "plot.pdf", F::Pdf},
        {4, "plot.", "plot..svg", F::Svg},
        {5, "plot", "plot.pdf", F::Pdf},
        {5, "plot.PDF", "plot.PDF", F::Pdf},
        {5, "my.plot.svg", "my.plot.svg", F::Svg},
        {6, "plot", "plot.bmp", F::Bmp},  // a type the dialog does not list: the first
        {6, "plot.png", "plot.png", F::Png}
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        picture.saved.clear();
        host.saveAnswers.push_back(test::SaveAnswer{(home.path() / c.chosen).string(), c.filter});
        form.MFile6Click();
        ASSERT_EQ(picture.saved.size(), 1u);
        EXPECT_EQ(picture.saved[0].file, (home.path() / c.written).string());
        EXPECT_EQ(picture.saved[0].format, c.format);
        // The changed name stays in the dialog for its next use.
        EXPECT_EQ(form.SaveGraphDialog.FileName, (home.path() / c.written).string());
        EXPECT_EQ(form.SaveGraphDialog.FilterIndex, c.filter);
    }
    ASSERT_FALSE(host.saveDialogs.empty());
    EXPECT_EQ(host.saveDialogs[0].Filter,
              "Bitmaps (*.bmp)|*.bmp|Jpeg (*.jpg *.jpeg)|*.jpg *.jpeg|PNG (*.png)|*.png|SVG (*.svg)|*.svg|PDF (*.pdf)|*.pdf");
    EXPECT_EQ(host.saveDialogs[0].FilterIndex, 1);
    EXPECT_EQ(host.saveDialogs[1].FileName, (home.path() / "plot.bmp").string());
}

TEST_F(GraphPage, CancellingTheSaveDialogSavesNothing) {
    form.MFile6Click();  // no answer: Cancel
    EXPECT_EQ(host.saveDialogs.size(), 1u);
    EXPECT_TRUE(picture.saved.empty());
    EXPECT_EQ(form.SaveGraphDialog.FileName, "");
}

TEST_F(GraphPage, APictureThatCannotBeWrittenReachesTheGenericReport) {
    form.GraphBitBtn1Click();
    picture.failWith = "Permission denied";
    const std::string name = (home.path() / "plot").string();
    host.saveAnswers.push_back(test::SaveAnswer{name, 1});
    try {
        form.MFile6Click();
        FAIL() << "the failure must reach the generic report";
    } catch (const Failure& f) {
        EXPECT_EQ(f.kind(), FailureKind::FileWrite);
        EXPECT_NE(f.detail().find(name + ".bmp"), std::string::npos);
        EXPECT_NE(f.detail().find("Permission denied"), std::string::npos);
    }
    EXPECT_TRUE(host.boxes.empty());
}

// A folder under the picture's name, or a folder that is not there, is said
// before anything is drawn or asked, and nothing is replaced.
TEST_F(GraphPage, APictureNameThatCannotTakeAFileIsRefusedBeforeTheSave) {
    form.GraphBitBtn1Click();
    fs::create_directory(home.path() / "taken.bmp");
    for (const std::string& name : {(home.path() / "taken").string(), (home.path() / "missing" / "plot").string()}) {
        host.saveAnswers.push_back(test::SaveAnswer{name, 1});
        try {
            form.MFile6Click();
            ADD_FAILURE() << name << ": refused without a failure";
        } catch (const Failure& f) {
            EXPECT_EQ(f.kind(), FailureKind::FileWrite);
            EXPECT_EQ(f.detail().rfind(name + ".bmp: ", 0), 0u) << f.detail();
        }
    }
    EXPECT_TRUE(picture.saved.empty());
    EXPECT_TRUE(host.boxes.empty());  // not even the question whether to replace it
    EXPECT_TRUE(fs::is_directory(home.path() / "taken.bmp"));
}

TEST_F(GraphPage, SavingBeforeAnyDrawingWritesTheEmptyView) {
    host.saveAnswers.push_back(test::SaveAnswer{"plot", 1});
    form.MFile6Click();
    ASSERT_EQ(picture.saved.size(), 1u);
    EXPECT_EQ(picture.canvas_.width(), 200);
    EXPECT_EQ(picture.canvas_.at(5, 5), White);
}

// A picture already under the final name is replaced only when the user says yes.
TEST_F(GraphPage, AnExistingPictureIsReplacedOnlyAfterAYes) {
    const fs::path existing = home.path() / "plot.bmp";
    std::ofstream(existing) << "earlier picture";
    host.saveAnswers.push_back(test::SaveAnswer{(home.path() / "plot").string(), 1});
    host.answers.push_back(MsgResult::No);
    form.MFile6Click();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].icon, MsgIcon::Question);
    EXPECT_NE(host.boxes[0].text.find(existing.string()), std::string::npos);
    EXPECT_TRUE(picture.saved.empty());

    host.saveAnswers.push_back(test::SaveAnswer{(home.path() / "plot").string(), 1});
    host.answers.push_back(MsgResult::Yes);
    form.MFile6Click();
    ASSERT_EQ(picture.saved.size(), 1u);
    EXPECT_EQ(picture.saved[0].file, existing.string());
}

// ---- Moving about the picture ----

struct GraphNavigation : GraphPage {
    GraphNavigation() {
        form.GraphEdit3.Text = "0,05";
        form.GraphEdit4.Text = "1";
        form.GraphBitBtn1Click();  // 200 x 100, the middle at (100, 50)
        host.boxes.clear();
        picture.columns.clear();
    }
    // The read-out of a control point, as the page gives it.
    std::string readOut(int X, int Y) {
        form.GraphImage1MouseMove(X, Y);
        return form.StatusBar1.Panels[0];
    }
};

TEST_F(GraphNavigation, TheWheelZoomsAboutThePointerQuietly) {
    const std::string before = readOut(140, 30);  // x = 2, y = 1
    ASSERT_EQ(before, "x = 2   y = 1");
    const int repaints = picture.repaints;
    form.GraphImage1MouseWheel(140, 30, 1);
    EXPECT_EQ(form.GraphEdit3.Text, "0,04");
    // The point under the pointer stays there: X = 2 - 40 * 0.04, Y = 1 - 20 * 0.04.
    EXPECT_EQ(form.GraphEdit5.Text, "0,4");
    EXPECT_EQ(form.GraphEdit6.Text, "0,2");
    EXPECT_EQ(readOut(140, 30), before);
    EXPECT_EQ(form.MainGraph.Step, 0.04L);
    // Redrawn at once: no box, no wait window, no column handed out.
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_FALSE(wait.Visible);
    EXPECT_TRUE(picture.columns.empty());
    EXPECT_GT(picture.repaints, repaints);
    // And back out: two notches away, then two closer, give the view again.
    form.GraphImage1MouseWheel(140, 30, -2);
    form.GraphImage1MouseWheel(140, 30, 2);
    EXPECT_EQ(form.GraphEdit3.Text, "0,04");
    EXPECT_EQ(readOut(140, 30), before);
}

TEST_F(GraphNavigation, ZoomingOutReChoosesTheGridStepWithoutABox) {
    for (int i = 0; i < 12; ++i) form.GraphImage1ZoomKey(-1);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_GE(form.MainGraph.StepLinePix, 10);
    EXPECT_NE(form.GraphEdit4.Text, "1");
    // About the middle: the centre does not move.
    EXPECT_EQ(form.GraphEdit5.Text, "0");
    EXPECT_EQ(form.GraphEdit6.Text, "0");
    // The steps keep at most 15 significant digits.
    EXPECT_LE(form.GraphEdit3.Text.size(), 18u);
}

TEST_F(GraphNavigation, ADragPansAndHomeGoesBackToAFirstStart) {
    form.GraphImage1DragStart(100, 50);
    form.GraphImage1DragEnd(140, 30);  // the origin dragged 40 right and 20 up
    EXPECT_EQ(form.GraphEdit5.Text, "-2");
    EXPECT_EQ(form.GraphEdit6.Text, "-1");
    EXPECT_EQ(readOut(140, 30), "x = 0   y = 0");
    EXPECT_TRUE(host.boxes.empty());
    // A release without a press moves nothing.
    form.GraphImage1DragEnd(10, 10);
    EXPECT_EQ(form.GraphEdit5.Text, "-2");

    form.GraphImage1MouseWheel(10, 10, 3);
    form.GraphImage1Home();
    EXPECT_EQ(form.GraphEdit3.Text, "0,02");
    EXPECT_EQ(form.GraphEdit4.Text, "1");
    EXPECT_EQ(form.GraphEdit5.Text, "0");
    EXPECT_EQ(form.GraphEdit6.Text, "0");
    EXPECT_EQ(readOut(100, 50), "x = 0   y = 0");
}


// The grid keeps the spacing of the last "Create..." (20 pixels: grid step 1
// at step 0,05) however far the wheel goes, and comes back to the same grid.
TEST_F(GraphNavigation, TheGridFollowsTheZoomAndComesBack) {
    std::vector<std::string> grids;
    for (int i = 0; i < 30; ++i) {
        form.GraphImage1MouseWheel(60, 20, -1);
        SCOPED_TRACE(form.GraphEdit3.Text);
        EXPECT_LE(significantDigits(form.GraphEdit3.Text), 3);
        const long double spacing = form.MainGraph.StepLinePix;
        // The nearest 1, 2 or 5 x 10^k is within a factor of the square root of 2.5 of it.
        EXPECT_GE(spacing, 20 / 1.5812L);
        EXPECT_LE(spacing, 20 * 1.5812L);
        grids.push_back(form.GraphEdit4.Text);
    }
    EXPECT_EQ(form.GraphEdit3.Text, "40,4");  // 0,05 x 1,25^30 = 40,39
    for (int i = 29; i >= 0; --i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(form.GraphEdit4.Text, grids[static_cast<size_t>(i)]);
        form.GraphImage1MouseWheel(60, 20, 1);
        EXPECT_LE(significantDigits(form.GraphEdit3.Text), 3);
    }
    EXPECT_EQ(form.GraphEdit3.Text, "0,05");
    EXPECT_EQ(form.GraphEdit4.Text, "1");
    EXPECT_EQ(form.MainGraph.StepLine, 20);
    EXPECT_TRUE(host.boxes.empty());
    // The point under the pointer stayed there all the way.
    EXPECT_EQ(readOut(60, 20), "x = -2   y = 1,5");
}

// The spacing to keep comes from "Create...", Home or a grid step typed
// since the last move; a drag keeps it too. "Create..." draws the field's own value.
TEST_F(GraphNavigation, TheSpacingKeptIsSetByCreateHomeOrATypedGridStep) {
    form.GraphEdit4.Text = "3";  // typed: 60 pixels at step 0,05
    form.GraphImage1ZoomKey(-1);  // step 0,0625: 3,75 is nearest 5 (80 pixels) before 2 (32)
    EXPECT_EQ(form.GraphEdit3.Text, "0,0625");
    EXPECT_EQ(form.GraphEdit4.Text, "5");
    form.GraphEdit4.Text = "3";
    form.GraphBitBtn1Click();  // "Create..." keeps the 3 typed: 48 pixels
    EXPECT_EQ(form.GraphEdit4.Text, "3");
    EXPECT_EQ(form.MainGraph.StepLine, 48);
    form.GraphImage1DragStart(100, 50);
    form.GraphImage1DragEnd(110, 50);  // the same step: the nearest to 48 pixels is 2 (32) before 5 (80)
    EXPECT_EQ(form.GraphEdit4.Text, "2");
    form.GraphImage1Home();  // 50 pixels at the first start's step 0,02
    EXPECT_EQ(form.GraphEdit4.Text, "1");
    form.GraphImage1ZoomKey(1);
    form.GraphImage1ZoomKey(1);  // step 0,0128: 0,64 is nearest 0,5 (39 pixels)
    EXPECT_EQ(form.GraphEdit3.Text, "0,0128");
    EXPECT_EQ(form.GraphEdit4.Text, "0,5");
    // Without grid lines the grid step field stays as it is.
    form.GraphCheckBox3.Checked = false;
    form.GraphImage1ZoomKey(1);
    EXPECT_EQ(form.GraphEdit4.Text, "0,5");
}

// After a zoom or a drag the centre fields hold the shortest number within a
// quarter of a pixel of the centre.
TEST_F(GraphNavigation, CentreFieldsStayShort) {
    form.GraphEdit3.Text = "0,03";
    form.GraphBitBtn1Click();
    form.GraphImage1MouseWheel(137, 21, 1);  // step 0,024
    // Exactly 37 x 0,03 - 37 x 0,024 = 0,222 and 29 x 0,03 - 29 x 0,024 = 0,174.
    EXPECT_EQ(form.GraphEdit5.Text, "0,22");
    EXPECT_EQ(form.GraphEdit6.Text, "0,17");
    form.GraphImage1DragStart(100, 50);
    form.GraphImage1DragEnd(103, 50);  // 3 x 0,024 = 0,072 to the left
    EXPECT_EQ(form.GraphEdit5.Text, "0,15");
    EXPECT_EQ(form.GraphEdit6.Text, "0,17");
}

// The read-out follows every redraw at the pointer, not only the next move.
TEST_F(GraphNavigation, TheReadOutIsFreshAfterEveryRedraw) {
    ASSERT_EQ(readOut(140, 30), "x = 2   y = 1");
    form.GraphImage1Home();  // step 0,02: 40 and 20 pixels from the middle
    EXPECT_EQ(form.StatusBar1.Panels[0], "x = 0,8   y = 0,4");
    form.GraphImage1ZoomKey(-1);  // step 0,025, about the middle
    EXPECT_EQ(form.StatusBar1.Panels[0], "x = 1   y = 0,5");
    form.GraphImage1DragStart(140, 30);
    form.GraphImage1DragEnd(100, 50);  // the point pressed comes to the middle
    EXPECT_EQ(form.StatusBar1.Panels[0], "x = 1   y = 0,5");
    form.GraphImage1MouseMove(140, 30);
    form.GraphEdit3.Text = "0,1";
    form.GraphBitBtn1Click();  // 40 and 20 pixels from the centre (1; 0,5)
    EXPECT_EQ(form.StatusBar1.Panels[0], "x = 5   y = 2,5");
    // Off the picture the read-out stays as it was.
    form.GraphImage1MouseLeave();
    form.GraphImage1Home();
    EXPECT_EQ(form.StatusBar1.Panels[0], "x = 5   y = 2,5");
}

// The drawn axes read 0, also when the centre puts 0 a fraction of a pixel
// beside their column.
TEST_F(GraphNavigation, TheAxesReadZero) {
    form.GraphEdit5.Text = "0,01";  // a fifth of a pixel at step 0,05
    form.GraphEdit6.Text = "-0,02";  // rows are whole steps from the centre rounded to a row
    form.GraphBitBtn1Click();
    ASSERT_EQ(picture.canvas_.at(100, 10), Black);  // the vertical axis
    ASSERT_EQ(picture.canvas_.at(10, 50), Black);   // the horizontal one
    EXPECT_EQ(readOut(100, 10), "x = 0   y = 2");
    EXPECT_EQ(readOut(10, 50), "x = -4,49   y = 0");
    EXPECT_EQ(readOut(101, 51), "x = 0,06   y = -0,05");
    // At 200 % the toolkit rounds the pointer to whole pixels, so the
    // second device row of the axis comes as the row below it: that reads 0 too.
    form.PixelRatio = 2;
    form.PointerRounded = true;
    EXPECT_EQ(readOut(101, 51), "x = 0   y = 0");
    EXPECT_EQ(readOut(102, 52), "x = 0,11   y = -0,1");
    form.PointerRounded = false;  // a position the toolkit gave exactly
    EXPECT_EQ(readOut(101, 51), "x = 0,06   y = -0,05");
}

// The status line names the field that keeps a move from being taken, the
// field's whole reason as its tip.
TEST_F(GraphNavigation, AFieldThatDoesNotReadGoesToTheStatusLine) {
    form.GraphEdit5.Text = "abc";
    form.GraphImage1MouseWheel(100, 50, 1);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(form.StatusBar1.Panels[0], "The centre X \"abc\" cannot be used");
    EXPECT_EQ(form.StatusBar1.hint(0), "The centre X \"abc\" cannot be used: it must be a number.");
    EXPECT_EQ(form.GraphEdit3.Text, "0,05");
    form.GraphEdit5.Text = "0";
    form.GraphEdit6.Text = "1/0";
    form.GraphImage1DragStart(100, 50);
    form.GraphImage1DragEnd(110, 50);
    EXPECT_EQ(form.StatusBar1.Panels[0], "The centre Y \"1/0\" cannot be used");
    form.GraphEdit6.Text = "0";
    form.GraphEdit3.Text = "0";
    form.GraphImage1ZoomKey(-1);
    EXPECT_EQ(form.StatusBar1.Panels[0], "The step \"0\" cannot be used");
    EXPECT_EQ(form.StatusBar1.hint(0), "The step \"0\" cannot be used: it must be a number other than 0.");
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(form.GraphEdit3.Text, "0");
}

// Far from 0 the wheel stops at the last step whose columns can be told
// apart: the notch beyond is not taken, the picture stays and the status
// line says why; a notch back out is taken again.
TEST_F(GraphNavigation, ANotchThatWouldTakeTheViewTooFarIsNotTaken) {
    form.GraphEdit1.Text = "0";
    form.GraphEdit5.Text = "1000000";
    form.GraphBitBtn1Click();
    ASSERT_TRUE(host.boxes.empty());
    // The reason in the status line, the whole box text as its tip.
    const std::string tooFar = "The view is too far from 0 at this step";
    std::string lastStep;
    long double lastDrawn = 0;
    int notches = 0;
    for (; notches < 200 && form.StatusBar1.Panels[0] != tooFar; ++notches) {
        lastStep = form.GraphEdit3.Text;
        lastDrawn = form.MainGraph.Step;
        form.GraphImage1MouseWheel(150, 50, 1);
    }
    ASSERT_EQ(form.StatusBar1.Panels[0], tooFar);
    EXPECT_EQ(form.StatusBar1.hint(0), text("ViewTooFar"));
    EXPECT_TRUE(host.boxes.empty());
    // 10^6 / step pixels reach the limit of 2^60 between 8,7E-13 and 1,1E-12.
    EXPECT_GT(lastDrawn, 1e6L / 1152921504606846976.0L);
    EXPECT_LT(lastDrawn, 1.25L * 1e6L / 1152921504606846976.0L);
    EXPECT_EQ(form.GraphEdit3.Text, lastStep);
    EXPECT_EQ(form.MainGraph.Step, lastDrawn);
    // The last view that could be drawn stays on the picture, its x axis
    // over the line y = 0 (a view refused would leave the bare background).
    EXPECT_EQ(picture.canvas_.at(20, 50), Black);
    // Turning on does not move; turning back out does.
    form.GraphImage1MouseWheel(150, 50, 1);
    EXPECT_EQ(form.GraphEdit3.Text, lastStep);
    form.GraphImage1MouseWheel(150, 50, -1);
    EXPECT_NE(form.GraphEdit3.Text, lastStep);
    EXPECT_GT(form.MainGraph.Step, lastDrawn);
    EXPECT_NE(form.StatusBar1.Panels[0], tooFar);
    EXPECT_EQ(picture.canvas_.at(20, 50), Black);
    // A drag that would pass the limit is refused alike.
    form.GraphEdit3.Text = "1E-12";
    form.GraphEdit5.Text = "1152921,5046068467";  // 76 pixels inside the limit at step 1E-12
    form.GraphBitBtn1Click();
    ASSERT_TRUE(host.boxes.empty());
    form.GraphImage1DragStart(150, 50);
    form.GraphImage1DragEnd(0, 50);
    EXPECT_EQ(form.StatusBar1.Panels[0], tooFar);
    EXPECT_EQ(form.GraphEdit5.Text, "1152921,5046068467");
    // The note goes with the next view drawn, also with the pointer off the picture.
    form.GraphImage1MouseLeave();
    form.GraphEdit5.Text = "0";
    form.GraphBitBtn1Click();
    EXPECT_EQ(form.StatusBar1.Panels[0], "");
    EXPECT_EQ(form.StatusBar1.hint(0), "");
}

// Far from 0 the read-out and "Copy (x, y)" keep as many digits as tell
// neighbouring pixels apart; near 0 they keep their 15 digits.
TEST_F(GraphNavigation, TheReadOutTellsNeighbouringPixelsApartFarFromZero) {
    form.GraphEdit3.Text = "1E-12";
    form.GraphEdit5.Text = "1000000";
    form.GraphEdit6.Text = "3,88";
    form.GraphBitBtn1Click();
    ASSERT_TRUE(host.boxes.empty());
    EXPECT_EQ(readOut(101, 50), "x = 1000000,000000000001   y = 3,88");
    EXPECT_EQ(readOut(102, 49), "x = 1000000,000000000002   y = 3,880000000001");
    form.GraphPopup2Click();
    EXPECT_EQ(picture.texts, (std::vector<std::string>{"1000000,000000000002\t3,880000000001"}));
    form.GraphImage1Home();
    EXPECT_EQ(readOut(133, 17), "x = 0,66   y = 0,66");
}

// A quiet redraw that ends early says why in the status line, not a bare "Error".
TEST_F(GraphNavigation, AQuietRedrawThatEndsEarlySaysWhy) {
    form.GraphEdit1.Text = "exp(2000*x)";  // overflows once x passes about 5,68
    form.GraphBitBtn1Click();
    ASSERT_TRUE(host.boxes.empty());
    form.GraphImage1ZoomKey(-3);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(form.StatusBar1.Panels[0], "The drawing ended early: Floating point overflow. What was drawn before stays.");
}

TEST_F(GraphNavigation, ATurnDuringADrawingStopsItAndDrawsTheNewViewAfterwards) {
    // The wheel turns while "Create..." lets events through.
    bool turned = false;
    host.onPump = [&] {
        if (turned || !form.Drawing) return;
        turned = true;
        form.GraphImage1MouseWheel(100, 50, 1);
        EXPECT_TRUE(app.StopFlag);
    };
    form.GraphBitBtn1Click();
    EXPECT_TRUE(turned);
    EXPECT_EQ(form.MainGraph.Step, 0.04L);  // the new view was drawn last
    EXPECT_FALSE(form.Drawing);
    EXPECT_FALSE(app.StopFlag);
}

// The save dialog takes its title, its words and its filter names from the
// language file; the patterns and their order stay, so the chosen type is the same.
TEST(SaveGraphDialogTexts, FollowTheLanguageAndKeepThePatterns) {
    test::ScriptedHost host;
    AppState app;
    app.HomeFolder = QUORVANTA_SOURCE_DATA;
    app.Lang.LanguagePath = "Data\\english.lng";
    TMainForm form{host, app};
    form.FormCreate();
    const SaveDialogState& d = form.SaveGraphDialog;
    const std::string others = "|PNG (*.png)|*.png|SVG (*.svg)|*.svg|PDF (*.pdf)|*.pdf";
    EXPECT_EQ(d.Filter, "Bitmaps (*.bmp)|*.bmp|Jpeg (*.jpg *.jpeg)|*.jpg *.jpeg" + others);
    EXPECT_EQ(d.Texts.Accept, "&Save");
    EXPECT_EQ(d.Title.find('&'), std::string::npos);

    app.Lang.LanguagePath = "Data\\russian.lng";
    form.SetCaptions();
    EXPECT_EQ(d.Filter, "Точечные рисунки (*.bmp)|*.bmp|Jpeg (*.jpg *.jpeg)|*.jpg *.jpeg|Рисунки PNG (*.png)|*.png|"
                        "Векторные рисунки SVG (*.svg)|*.svg|Документы PDF (*.pdf)|*.pdf");
    EXPECT_EQ(d.Texts.FileName, "Имя файла:");
    EXPECT_EQ(d.Texts.Reject, "Отмена");
    EXPECT_EQ(d.Title, menuText(app.Lang.Caption("MFile6")));

    // A type the language file does not name keeps its own name.
    EXPECT_EQ(filterInLanguage(app.Lang, "Tiff (*.tif)|*.tif|Bitmaps (*.bmp)|*.bmp"),
              "Tiff (*.tif)|*.tif|Точечные рисунки (*.bmp)|*.bmp");
    EXPECT_TRUE(host.boxes.empty());
}


// A formula of a megabyte (as a settings file may hold) that does not read:
// in plain and in exact drawing, its box quotes a bounded piece of it, so
// that the box cannot outgrow the screen.
TEST_F(GraphPage, AFormulaOfAMegabyteGivesABoxOfBoundedSize) {
    std::string huge;
    for (int i = 0; i < 500000; ++i) huge += "x+";
    huge += "x)";
    for (bool exact : {false, true}) {
        host.boxes.clear();
        form.GraphOptions.ExactGraph = exact;
        form.GraphEdit1.Text = huge;
        form.GraphCheckBox1.Checked = true;
        form.GraphBitBtn1Click();
        ASSERT_FALSE(host.boxes.empty()) << exact;
        for (const auto& box : host.boxes) EXPECT_LT(box.text.size(), 1000u) << exact << ": " << box.text.substr(0, 300);
    }
}


// A long history is not one list item an entry in every box: the boxes and
// the more-graphs rows hold its latest entries, and the rest is found by
// what it holds.
TEST_F(GraphPage, ALongHistoryShowsItsLatestEntriesAndTheRestIsFound) {
    const std::size_t total = TGraphPage::HistoryShown + 2500;
    std::string bytes;
    for (std::size_t k = 1; k <= total; ++k) bytes += "sin(x)+" + std::to_string(k) + "\r\n";
    writeHistory(bytes);
    ASSERT_TRUE(form.LoadEquationHistory());
    EXPECT_EQ(form.History.size(), total);
    ASSERT_EQ(form.GraphEdit1.Items.size(), TGraphPage::HistoryShown);
    EXPECT_EQ(form.GraphEdit2.Items, form.GraphEdit1.Items);
    const std::set<std::string> shown(form.GraphEdit1.Items.begin(), form.GraphEdit1.Items.end());
    EXPECT_EQ(shown.count("sin(x)+" + std::to_string(total)), 1u);      // the latest
    EXPECT_EQ(shown.count("sin(x)+1"), 0u);                             // the oldest is not listed...
    EXPECT_EQ(form.historyMatches("SIN(X)+1\r", 10), Items{});          // nothing holds a line break
    const Items found = form.historyMatches("SIN(X)+1", 5000);          // ...but found by typing
    EXPECT_EQ(std::count(found.begin(), found.end(), "sin(x)+1"), 1);
    EXPECT_EQ(found.size(), 1u + 10 + 100 + 1000);  // the numbers of 3500 and below that begin with 1
    EXPECT_EQ(form.historyMatches("+3499", 10), Items{"sin(x)+3499"});
    EXPECT_EQ(form.historyMatches("+3", 7).size(), 7u);                 // at most the limit
    EXPECT_TRUE(form.historyMatches("", 10).empty());
}
