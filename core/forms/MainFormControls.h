/*
 * Gives the window's pages their controls as plain members: constructing a group leaves each
 * control with its start text and state, and no handler lives here. Members that need several
 * settings are filled by the static functions at the end of their group, called from the member
 * initializers. Edit fields are also found by their member names as text, in TMainForm::editByName
 * and KeyPress, so renaming one means changing its entries in both tables.
 */
#pragma once
// The controls of the main window, one group per tab page, with their design
// texts and initial values.

#include "forms/Controls.h"

namespace qv {

// Items with a second text carry their keyboard shortcut there.
struct TMainMenuControls {
    TMenuItem MFile{"File"};
    TMenuItem MFile6{"SaveGraph"};
    TMenuItem MFile7{"PrintGraph"};
    TMenuItem MFile4{"Export"};
    TMenuItem Im1{"General"};
    TMenuItem im2{"Divizors"};
    TMenuItem im3{"Simple"};
    TMenuItem MFile3{"Exit"};
    TMenuItem MTools{"Tools"};
    TMenuItem MTools1{"calc", "Ctrl+Alt+C"};
    TMenuItem MTools2{"CopyGraph"};
    TMenuItem MOptions{"Options"};
    TMenuItem MOptions2{"save"};
    TMenuItem MOptions3{"Options", "F10"};
    TMenuItem MHelp{"Help"};
    TMenuItem MHelp1{"help", "F1"};
    TMenuItem MHelp2{"about", "Shift+F1"};
};

// The two graph groups have the same layout, but only the first starts enabled. Their formula
// fields are combo boxes while GraphEdit3 to GraphEdit6 are TEdit, which is why KeyPress handles
// the formula fields before its table lookup.
struct TGraphPageControls {
    TTabSheet GraphPage{"Graphicks"};
    TLabel GraphLabel0{"Parameters:"};
    TScrollBox GraphScrollBox1;
    TGroupBox GraphGroupBox1{"Graph1"};
    TCheckBox GraphCheckBox1{"Enabled", true};
    TLabel GraphLabel1{"Y ="};
    TComboBox GraphEdit1 = makeFormulaBox("x");
    TLabel StaticText1{"+"};
    TLabel StaticText2{"-"};
    TRadioButton GraphButton1_1{"Dots", false};
    TRadioButton GraphButton1_2{"Line", true};
    TLabel GraphLabel1_1{"GraphLabel1_1"};
    TLabel GraphLabel1_2{"GraphLabel1_2"};
    TColorBox GraphColorBox1 = makeColorBox(0x0000FF);
    TColorBox GraphColorBox2 = makeColorBox(0xFFFFFF);
    TGroupBox GraphGroupBox2{"Graph2"};
    TCheckBox GraphCheckBox2{"Enabled", false};
    TLabel GraphLabel2{"Y ="};
    TComboBox GraphEdit2 = makeFormulaBox("x^2");
    TLabel StaticText4{"+"};
    TLabel StaticText3{"-"};
    TRadioButton GraphButton2_1{"Dots", false};
    TRadioButton GraphButton2_2{"Line", true};
    TLabel GraphLabel2_1{"GraphLabel2_1"};
    TLabel GraphLabel2_2{"GraphLabel2_2"};
    TColorBox GraphColorBox3 = makeColorBox(0xFF0000);
    TColorBox GraphColorBox4 = makeColorBox(0xFFFFFF);
    TButton GraphBitBtn4{"MoreGraphs..."};
    TGroupBox GraphGroupBox3{"Options"};
    TLabel GraphLabel3{"Step:"};
    // The start value is text with a decimal comma; nothing here adapts it to the separator in
    // AppState.
    TEdit GraphEdit3{"0,05"};
    TCheckBox GraphCheckBox3{"Lines", true};
    TLabel GraphLabel4{"StepLine:"};
    TEdit GraphEdit4{"1"};
    TLabel GraphLabel5{"Center:"};
    TLabel GraphLabel6{"X ="};
    TEdit GraphEdit5{"0"};
    TLabel GraphLabel7{"Y ="};
    TEdit GraphEdit6{"0"};
    TButton GraphBitBtn3{"Advanced"};
    TButton GraphBitBtn2{"Help..."};
    TButton GraphBitBtn1{"Create..."};
    TPanel GraphPanel1;
    TScrollBox GraphScrollBox2;
    TImage GraphImage1;
    // The picture's context menu: "Copy graph" and "Copy (x, y)".
    TMenuItem GraphPopup1{"Copy graph"};
    TMenuItem GraphPopup2{"Copy (x, y)"};
    // A member initializer can only hold an expression, so hidden() makes the control, clears
    // Visible and returns it.
    TImage GraphImage2 = hidden<TImage>();
    // The first button starts pressed and usable, the second released and disabled.
    TSpeedButton GraphSpeedButton1 = speedButton(true, true);
    TSpeedButton GraphSpeedButton2 = speedButton(false, false);
    TComboBox GraphComboBox1 = makeZoomBox();

    static TComboBox makeFormulaBox(const char* text);
    static TComboBox makeZoomBox();
    static TColorBox makeColorBox(unsigned rgb);
    static TSpeedButton speedButton(bool down, bool enabled);
    template <class T> static T hidden() { T t; t.Visible = false; return t; }
};

struct TGeneralPageControls {
    TTabSheet GeneralNumberPage{"general"};
    TGroupBox GeneralGroupBox1{"GeneralGroupBox1"};
    TLabel GeneralLabel1{"Number"};
    TEdit GeneralEdit1{"0"};
    TButton GeneralBitBtn1{"find"};
    TGroupBox GeneralGroupBox2{"GeneralGroupBox2"};
    // One width for each column: the fixed first column gets 85, the second 232.
    TStringGrid GeneralStringGrid1 = makeGrid(2, 11, {85, 232});
    TGroupBox GeneralGroupBox3{"GeneralGroupBox3"};
    TStringGrid GeneralStringGrid2 = makeGrid(2, 35, {20, 250});

    static TStringGrid makeGrid(int cols, int rows, std::vector<int> widths);
};

// Each of the five base fields goes with a spinner, for example SysEdit2 with SysUpDown1. The
// field's text "10" and the spinner's Position of 10 are set separately, so a new start base has
// to be entered in both places.
struct TSystemPageControls {
    TTabSheet SystemPage{"calcsystem"};
    TGroupBox SysGroupBox1{"SysGroupBox1"};
    TEdit SysEdit1{"0", true};
    TEdit SysEdit2{"10"};
    TUpDown SysUpDown1 = baseSpinner();
    TLabel SysLabel2{"="};
    TPanel SysPanel1{"0"};
    TEdit SysEdit3{"10"};
    TUpDown SysUpDown2 = baseSpinner();
    TButton SysBitBtn4{"SysBitBtn4"};
    TGroupBox SysGroupBox2{"SysGroupBox2"};
    TPanel SysPanel3{""};
    TEdit SysEdit4{"0", true};
    TEdit SysEdit6{"10"};
    TUpDown SysUpDown3 = baseSpinner();
    TEdit SysEdit5{"0", true};
    TEdit SysEdit7{"10"};
    TUpDown SysUpDown4 = baseSpinner();
    TLabel SysLabel1{"="};
    TPanel SysPanel2{"0"};
    TEdit SysEdit8{"10"};
    TUpDown SysUpDown5 = baseSpinner();
    TButton SysBitBtn1{"+"};
    TButton SysBitBtn2{"--"};
    TButton SysBitBtn3{"X"};
    TGroupBox GroupBox1{"Halvetto"};
    TImage HalvettoImage1;

    static TUpDown baseSpinner();
};

struct TDivizorsPageControls {
    TTabSheet DivizorsPage{"devizors"};
    TGroupBox DivGroupBox1{"DivGroupBox1"};
    TLabel DivLabel1{"from"};
    TEdit DivEdit1{"1"};
    TLabel DivLabel2{"to"};
    TEdit DivEdit2{"10"};
    TButton DivBitBtn1{"DivBitBtn1"};
    TButton DivBitBtn2{""};
    TGroupBox DivGroupBox2{"DivGroupBox2"};
    // Starts with one fixed row for the titles and one row below it; the three widths add up to
    // 536.
    TStringGrid DivStringGrid1 = makeDivGrid();

    static TStringGrid makeDivGrid();
};

struct TSimplePageControls {
    TTabSheet SimplePage{"Simple"};
    TGroupBox SimpleGroupBox1{"SimpleGroupBox1"};
    TLabel SimpleLabel1{"from"};
    TEdit SimpleEdit1{"1"};
    TLabel SimpleLabel2{"to"};
    TEdit SimpleEdit2{"10"};
    TButton SimpleBitBtn1{"SimpleBitBtn1"};
    TButton SimpleBitBtn2{""};
    TGroupBox SimpleGroupBox2{"SimpleGroupBox2"};
    // Seven columns are only the design state. When the stored components are applied, the count
    // comes from the settings, held between 1 and MaxStoredColumns, and added columns take the
    // width of the first one.
    TStringGrid SimpleStringGrid1 = makeSimpleGrid();
    // Pop-up menu of the grid; these two captions are fixed.
    TMenuItem N5{"добавть"};
    TMenuItem N6{"удалить"};

    static TStringGrid makeSimpleGrid();
};

struct TXPageControls {
    TTabSheet XPage{"StringX"};
    TGroupBox XGroupBox1{"XGroupBox1"};
    TEdit XEdit1{"X=0"};
    TPanel XPanel1{"0"};
    TPanel XPanel2{""};
    // Only this button is stored in the settings. On loading, XRadioButton2 is set to its
    // opposite, so just one of the two may start checked here as well.
    TRadioButton XRadioButton1{"XRadioButton1", true};
    TRadioButton XRadioButton2{"XRadioButton2", false};
    TButton XBitBtn1{"XBitBtn1"};
    TGroupBox XGroupBox2{"XGroupBox2"};
    TLabel XLabel3{"X^0"};
    TLabel XLabel4{"X^1"};
    TLabel XLabel5{"X^2"};
    TEdit XEdit2{"0"};
    TEdit XEdit3{"0"};
    TEdit XEdit4{"0"};
    TLabel XLabel1{"X1 ="};
    TLabel XLabel2{"X2 ="};
    TPanel XPanel3{"0"};
    TPanel XPanel4{"0"};
    TLabel XLabel6{"note:"};
    TButton XBitBtn2{"XBitBtn2"};
};

// The start results fit the start fields, 1 and 1 with the panel "1", and 2 with "2 = 2", so the
// page is consistent before the first calculation. Change a field's start text together with its
// panel.
struct TMnPageControls {
    TTabSheet MnPage{"LGD && MGM"};
    TGroupBox MnGroupBox1{"MGM"};
    TEdit MnEdit1{"1"};
    TEdit MnEdit2{"1"};
    TButton MnBitBtn1{"MnBitBtn1"};
    TPanel MnPanel1{"1"};
    TGroupBox MnGroupBox2{"LGD"};
    TEdit MnEdit3{"1"};
    TEdit MnEdit4{"1"};
    TButton MnBitBtn2{"MnBitBtn2"};
    TPanel MnPanel2{"1"};
    TGroupBox MnGroupBox3{"Simple Multiplers"};
    TEdit MnEdit5{"2"};
    TButton MnBitBtn3{"MnBitBtn3"};
    TPanel MnPanel3{"2 = 2"};
    TGroupBox GroupBox2{"Halvetto"};
    TImage HalvettoImage2;
};

}  // namespace qv
