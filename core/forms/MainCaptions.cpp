// The main window's caption loader: loads the language file, refreshes the
// message table and sets every translatable text of the window.

#include <string>

#include "forms/MainForm.h"
#include "forms/LanguageLoader.h"

namespace qv {

void TMainForm::SetCaptions() {
    Language& L = app_.Lang;
    LoadLanguage(app_, host_);

    // A value that reads "Unknown" counts as missing: the built-in text comes back.
    for (int i = 0; i < ErrorKeyCount; ++i) {
        auto key = static_cast<ErrorKey>(i);
        std::string text = L.Text(TErrors::keyName(key));
        app_.Errors.setText(key, text == UnknownText ? std::string(TErrors::builtInText(key)) : text);
    }

    LoadHints(app_, host_);
    XNothing = L.Text("XNothing");
    XEveryThing = L.Text("XEveryThing");

    auto caption = [&L](auto& control, const char* name) { control.Caption = L.Caption(name); };
#define QV_CAPTION(c) caption(c, #c)
    QV_CAPTION(MFile);
    QV_CAPTION(MFile3);
    QV_CAPTION(MFile4);
    QV_CAPTION(MFile6);
    QV_CAPTION(Im1);
    QV_CAPTION(im2);
    QV_CAPTION(im3);
    QV_CAPTION(MTools);
    QV_CAPTION(MTools1);
    QV_CAPTION(MOptions);
    QV_CAPTION(MOptions2);
    QV_CAPTION(MOptions3);
    QV_CAPTION(MHelp);
    QV_CAPTION(MHelp1);
    QV_CAPTION(MHelp2);

    QV_CAPTION(GeneralNumberPage);
    QV_CAPTION(GeneralGroupBox1);
    QV_CAPTION(GeneralGroupBox2);
    QV_CAPTION(GeneralGroupBox3);
    QV_CAPTION(GeneralLabel1);
    QV_CAPTION(GeneralBitBtn1);
    for (int b = 2; b <= 36; ++b) GeneralStringGrid2.setCell(0, b - 2, std::to_string(b));
    const char* titles[11] = {"Number", nullptr, "Divizors", "NumberOfDivizors", "complication", "simpledivizors",
                              nullptr,  nullptr, "radically", "radically3", nullptr};
    const char* literals[11] = {nullptr, "+/-", nullptr, nullptr, nullptr, nullptr, "n^2", "n^3", nullptr, nullptr, "n!"};
    for (int row = 0; row < 11; ++row)
        GeneralStringGrid1.setCell(0, row, titles[row] ? L.Text(titles[row]) : std::string(literals[row]));

    QV_CAPTION(SystemPage);
    QV_CAPTION(SysGroupBox1);
    QV_CAPTION(SysGroupBox2);
    QV_CAPTION(SysBitBtn4);

    QV_CAPTION(DivizorsPage);
    for (int col = 0; col < 3; ++col)
        DivStringGrid1.setCell(col, 0, L.Text("DivizorsStringGridText" + std::to_string(col)));
    QV_CAPTION(DivLabel1);
    QV_CAPTION(DivLabel2);
    QV_CAPTION(DivBitBtn1);
    QV_CAPTION(DivGroupBox1);
    QV_CAPTION(DivGroupBox2);

    QV_CAPTION(SimplePage);
    QV_CAPTION(SimpleLabel1);
    QV_CAPTION(SimpleLabel2);
    QV_CAPTION(SimpleGroupBox1);
    QV_CAPTION(SimpleGroupBox2);
    QV_CAPTION(SimpleBitBtn1);

    QV_CAPTION(XPage);
    QV_CAPTION(XGroupBox1);
    QV_CAPTION(XGroupBox2);
    QV_CAPTION(XBitBtn1);
    QV_CAPTION(XBitBtn2);
    QV_CAPTION(XRadioButton1);
    QV_CAPTION(XRadioButton2);
    QV_CAPTION(XLabel6);

    QV_CAPTION(MnPage);
    QV_CAPTION(MnBitBtn1);
    QV_CAPTION(MnBitBtn2);
    QV_CAPTION(MnBitBtn3);
    QV_CAPTION(MnGroupBox1);
    QV_CAPTION(MnGroupBox2);
    QV_CAPTION(MnGroupBox3);

    QV_CAPTION(GraphPage);
    QV_CAPTION(GraphLabel0);
    QV_CAPTION(GraphLabel1_1);
    QV_CAPTION(GraphLabel1_2);
    QV_CAPTION(GraphLabel2_1);
    QV_CAPTION(GraphLabel2_2);
    QV_CAPTION(GraphLabel3);
    QV_CAPTION(GraphLabel4);
    QV_CAPTION(GraphLabel5);
    GraphButton1_1.Caption = GraphButton2_1.Caption = L.Text("Dots");
    GraphButton1_2.Caption = GraphButton2_2.Caption = L.Text("Line");
    QV_CAPTION(GraphGroupBox1);
    QV_CAPTION(GraphGroupBox2);
    QV_CAPTION(GraphGroupBox3);
    QV_CAPTION(GraphCheckBox1);
    QV_CAPTION(GraphCheckBox2);
    QV_CAPTION(GraphCheckBox3);
    QV_CAPTION(GraphBitBtn1);
    QV_CAPTION(GraphBitBtn2);
    QV_CAPTION(GraphBitBtn3);
    QV_CAPTION(GraphBitBtn4);
#undef QV_CAPTION

    for (int level = 0; level < 6; ++level)
        PriorityFiles[static_cast<size_t>(level)] = L.Text("PriorityFiles" + std::to_string(level));
}

}  // namespace qv
