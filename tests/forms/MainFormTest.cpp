/*
 * Drives the main window by calling its handlers directly and reading back captions, widths and
 * what the scripted host recorded, so nothing depends on a real desktop. Tests on the MainForm
 * fixture start from the constructor's state; those that need language texts set LanguagePath
 * first and then call FormCreate, which loads them. The last two tests build their own objects:
 * one resolves program paths in a temporary folder, the other compares grid columns with widths
 * computed from the host's character width.
 */
#include <gtest/gtest.h>

#include "ScriptedHost.h"
#include "TempHome.h"
#include "forms/MainForm.h"
#include "base/ProgramPaths.h"

using namespace qv;

namespace {
// The form takes host and app by reference, so both must be declared before it: members are built
// in this order and destroyed in reverse. FormCreate is not called here, which leaves the design
// state visible to the tests.
struct MainForm : ::testing::Test {
    test::ScriptedHost host;
    AppState app;
    TMainForm form{host, app};
};
}  // namespace

TEST_F(MainForm, DesignState) {
    EXPECT_EQ(form.Caption, "Quorvanta - version 2");
    EXPECT_FALSE(form.Enabled);  // created disabled
    EXPECT_EQ(form.MainPages.ActivePageIndex, 0);  // GraphPage; page 6 is the settings' default
    EXPECT_EQ(form.StatusBar1.PanelWidths, (std::vector<int>{350, 300}));
    // Captions hold a doubled ampersand for one literal ampersand; the page-change test expects
    // the single one in the status bar.
    const char* captions[] = {"Graphicks", "general", "calcsystem", "devizors", "Simple", "StringX", "LGD && MGM"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(form.page(i).Caption, captions[i]);
    EXPECT_EQ(form.SysPanel1.Caption, "0");
    EXPECT_EQ(form.MnPanel3.Caption, "2 = 2");
    EXPECT_EQ(form.XEdit1.Text, "X=0");
    EXPECT_EQ(form.GraphEdit3.Text, "0,05");
    EXPECT_EQ(form.GraphComboBox1.Text, "100%");
    EXPECT_EQ(form.MTools1.ShortCut, "Ctrl+Alt+C");
    EXPECT_EQ(form.MHelp2.ShortCut, "Shift+F1");
    EXPECT_TRUE(form.SysEdit1.UpperCase);
    EXPECT_TRUE(form.GraphBitBtn1.Enabled);
    EXPECT_FALSE(form.GraphBitBtn3.Enabled);  // the graph options are not there yet
    EXPECT_EQ(form.N5.Caption, "добавть");
    for (TUpDown* u : {&form.SysUpDown1, &form.SysUpDown5}) {
        EXPECT_EQ(u->Min, 2);
        EXPECT_EQ(u->Max, 36);
        EXPECT_EQ(u->Position, 10);
        EXPECT_FALSE(u->Wrap);
    }
}

TEST_F(MainForm, PageChangeAndHover) {
    // Filled beforehand so that the page change can be seen to clear it.
    form.StatusBar1.Panels[0] = "progress";
    form.MainPages.ActivePageIndex = 6;
    form.MainPagesChange();
    EXPECT_EQ(form.StatusBar1.Panels[1], "LGD & MGM");  // as the tab shows it
    EXPECT_EQ(form.StatusBar1.Panels[0], "");
    form.MnPanel3.Caption = "1073741824 = 2 * 2 * 2 * 2 * 2 * 2 * 2 * 2 * 2 * 2 * 2 * 2 ";
    form.SysPanel1MouseMove(form.MnPanel3);
    EXPECT_EQ(form.MnPanel3.Hint, form.MnPanel3.Caption);
    EXPECT_EQ(form.StatusBar1.Panels[1], form.MnPanel3.Caption);
}

TEST_F(MainForm, LayoutRules) {
    // With the sizes set by hand the results follow from arithmetic: the second general column
    // gets 400 - 85 = 315 and the second divisor column 500 - 90 - 64 - 25 = 321.
    form.GeneralStringGrid1.Width = 400;
    form.DivStringGrid1.Width = 500;
    form.SysPanel2.Left = 200;
    form.SysUpDown5.Left = 380;
    form.SysUpDown5.Width = 17;  // R = 397, w = (397 - 200 - 6) / 3 = 63
    form.GraphPanel1.Width = 300;
    form.GraphPanel1.Height = 350;
    form.FormResize();
    EXPECT_EQ(form.GeneralStringGrid1.ColWidths[1], 400 - 85);
    EXPECT_EQ(form.DivStringGrid1.ColWidths[1], 500 - 90 - 64 - 25);
    // The buttons sit 3 apart: 200 + 63 + 3 = 266 and 266 + 63 + 3 = 332. The last one runs to R
    // instead of taking w, so it is 65 wide and absorbs the remainder of 191 / 3.
    EXPECT_EQ(form.SysBitBtn1.Left, 200);
    EXPECT_EQ(form.SysBitBtn1.Width, 63);
    EXPECT_EQ(form.SysBitBtn2.Left, 266);
    EXPECT_EQ(form.SysBitBtn2.Width, 63);
    EXPECT_EQ(form.SysBitBtn3.Left, 332);
    EXPECT_EQ(form.SysBitBtn3.Width, 397 - 332);
    // The image is the panel less 8 in width and less 73 in height.
    EXPECT_EQ(form.GraphImage1.Width, 292);
    EXPECT_EQ(form.GraphImage1.Height, 277);
    // Here R = 195, so w = (195 - 200 - 6) / 3 = -11 / 3 = -3; rounding down would give -4.
    form.SysUpDown5.Left = 195;  // narrower than the gaps: w truncates toward zero
    form.SysUpDown5.Width = 0;
    form.FormResize();
    EXPECT_EQ(form.SysBitBtn1.Width, -3);
}

TEST_F(MainForm, MenuActions) {
    test::TempHome home;
    // Spelled unlike the Help/index.htm that the next test sees requested, so the page is found
    // without regard to case and opened under its name on disk.
    home.write("HELP/Index.htm", "<html></html>");
    app.HomeFolder = home.path();
    form.MHelp1Click();
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0], (home.path() / "HELP" / "Index.htm").string());
    form.MTools1Click();
    EXPECT_TRUE(host.calculatorStarted);
    form.MFile3Click();
    EXPECT_TRUE(host.closed);
    form.FormClose();
    EXPECT_TRUE(app.StopFlag);
}

// Nothing that cannot be opened goes unsaid: the box names what it was.
TEST_F(MainForm, MenuActionsThatFindNothingSaySo) {
    test::TempHome home;
    app.HomeFolder = home.path();
    form.MHelp1Click();  // no help page, no language file: the built-in text
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Cannot open: " + (home.path() / "Help" / "index.htm").string());
    EXPECT_EQ(host.boxes[0].caption, "Error");
    EXPECT_EQ(host.boxes[0].icon, MsgIcon::Error);
    EXPECT_TRUE(host.opened.empty());

    // Boxes accumulate in the host, so each failure below must add exactly one. With the page
    // present and the desktop refusing, the message has to change from a missing file to a missing
    // program.
    home.write("Help/index.htm", "<html></html>");
    host.desktopOpens = false;
    form.MHelp1Click();
    ASSERT_EQ(host.boxes.size(), 2u);
    // The page is there; what is missing is a program to show it.
    EXPECT_EQ(host.boxes[1].text, "No program is registered to open " + (home.path() / "Help" / "index.htm").string());

    host.calculatorFound = false;
    form.MTools1Click();
    ASSERT_EQ(host.boxes.size(), 3u);
    // rfind with position 0 matches only at the start of the text. Checking the beginning and one
    // later name leaves the rest of the list free to change.
    EXPECT_EQ(host.boxes[2].text.rfind("Cannot open: gnome-calculator, kcalc, ", 0), 0u) << host.boxes[2].text;
    EXPECT_NE(host.boxes[2].text.find("xcalc"), std::string::npos);
}

// Each shipped language names a help page of its own, which is shipped too; the
// box speaks the language.
TEST_F(MainForm, HelpPageOfTheLanguage) {
    app.HomeFolder = QUORVANTA_SOURCE_DATA;
    // The first pair fixes the element type, which lets the second be plain braces. English must
    // stay last, because the check after the loop reads the box left by the final pass.
    for (const auto& [file, page] : {std::pair("Data\\russian.lng", "index_ru.htm"), {"Data\\english.lng", "index.htm"}}) {
        SCOPED_TRACE(file);
        host.opened.clear();
        host.boxes.clear();
        host.desktopOpens = true;
        app.Lang.LanguagePath = file;
        form.FormCreate();
        form.MHelp1Click();
        ASSERT_EQ(host.opened.size(), 1u);
        EXPECT_EQ(std::filesystem::path(host.opened[0]).filename(), page);
        host.desktopOpens = false;
        form.MHelp1Click();
        ASSERT_EQ(host.boxes.size(), 1u);
        std::string want = app.Lang.Text("ErrorNoOpener");
        // Replaces the two characters of the placeholder with the path. A text without %1 would
        // make replace throw and fail the test.
        want.replace(want.find("%1"), 2, host.opened[0]);
        EXPECT_EQ(host.boxes[0].text, want);
        EXPECT_EQ(host.boxes[0].caption, app.Lang.Text("ErrorMain"));
    }
    EXPECT_EQ(host.boxes[0].text.rfind("No program is registered to open ", 0), 0u);
}

TEST(ProgramPaths, ResolvedWithoutRegardToCaseAndSeparator) {
    test::TempHome home;
    home.write("Data/Equations/eqstrs.qv2", "x\n");
    EXPECT_EQ(resolveProgramPath(home.path(), "Data\\Equations\\eqstrs.qv2"), home.path() / "Data/Equations/eqstrs.qv2");
    EXPECT_EQ(resolveProgramPath(home.path(), "DATA\\EQUATIONS\\EQSTRS.QV2"), home.path() / "Data/Equations/eqstrs.qv2");
    // A file that does not exist yet still gets its folders in their spelling on disk, while its
    // own name stays as requested; this is the case of a file about to be created.
    EXPECT_EQ(resolveProgramPath(home.path(), "data/equations/new.qv2"), home.path() / "Data/Equations/new.qv2");
    EXPECT_EQ(resolveProgramPath(home.path(), "/etc/hostname"), std::filesystem::path("/etc/hostname"));
}

// Grid columns are at least their design widths and wide enough for their
// widest values: twenty-digit primes, ten-digit numbers elsewhere, and the
// longest row title of the language.
TEST(GridColumns, FitTheirWidestValues) {
    for (int charWidth : {5, 7, 12}) {
        SCOPED_TRACE(charWidth);
        test::ScriptedHost host;
        // Set before FormCreate, which fits the columns. Host, state and form are new in each
        // pass, so no width carries over.
        host.charWidth = charWidth;
        AppState app;
        app.HomeFolder = QUORVANTA_SOURCE_DATA;
        app.Lang.LanguagePath = "Data\\english.lng";
        TMainForm form(host, app);
        form.FormCreate();
        // size() counts bytes, so this holds for text with one byte per character, such as digits.
        auto need = [&](const std::string& s) { return charWidth * static_cast<int>(s.size()) + TPage::CellPadding; };

        const auto& primes = form.SimpleStringGrid1.ColWidths;
        ASSERT_EQ(primes.size(), 7u);
        // At the narrowest setting twenty digits already take 5 * 20 = 100 plus padding, so the
        // text outweighs the design width of 70 in all three passes.
        for (int w : primes) EXPECT_EQ(w, std::max(70, need("18446744073709551557")));
        // The last column after this click must have the fitted width as well, not the bare design
        // width.
        form.N5Click();
        EXPECT_EQ(form.SimpleStringGrid1.ColWidths.back(), primes.front());

        const auto& general = form.GeneralStringGrid1;
        // Starting from the design width keeps the expected value from falling below it when the
        // titles are short.
        int longest = 85;
        for (int r = 0; r < general.RowCount; ++r) longest = std::max(longest, need(general.cell(0, r)));
        EXPECT_EQ(general.ColWidths[0], longest);
        EXPECT_GE(form.DivStringGrid1.ColWidths[0], need("4294967295"));
        EXPECT_GE(form.DivStringGrid1.ColWidths[2], need(form.DivStringGrid1.cell(2, 0)));
    }
}
