/*
 * Builds controls of the main window's pages with their starting values and returns each by value,
 * keeping no state of its own.
 */
#include "forms/MainFormControls.h"

namespace qv {

TComboBox TGraphPageControls::makeFormulaBox(const char* text) {
    TComboBox box;
    box.Text = text;
    box.Sorted = true;
    return box;
}

TComboBox TGraphPageControls::makeZoomBox() {
    TComboBox box;
    box.Items = {"400%", "250%", "200%", "150%", "100%", "80%", "50%", "20%"};
    // Index 4 is the fifth item, "100%", so the list order, this index and Text must change
    // together.
    box.ItemIndex = 4;
    box.Text = "100%";
    return box;
}

TColorBox TGraphPageControls::makeColorBox(unsigned rgb) {
    TColorBox box;
    box.Selected = rgb;
    return box;
}

TSpeedButton TGraphPageControls::speedButton(bool down, bool enabled) {
    TSpeedButton b;
    b.Down = down;
    b.Enabled = enabled;
    return b;
}

TStringGrid TGeneralPageControls::makeGrid(int cols, int rows, std::vector<int> widths) {
    TStringGrid g;
    g.resize(cols, rows);
    g.FixedCols = 1;
    g.ColWidths = std::move(widths);
    return g;
}

TStringGrid TDivizorsPageControls::makeDivGrid() {
    TStringGrid g;
    g.FixedRows = 1;
    g.resize(3, 2);
    // The middle width is only a start: FormResize gives that column what the outer two leave,
    // less 25.
    g.ColWidths = {90, 382, 64};
    return g;
}

TStringGrid TSimplePageControls::makeSimpleGrid() {
    TStringGrid g;
    g.resize(7, 1);
    // Columns added from the stored settings copy the first width.
    g.ColWidths.assign(7, 70);
    return g;
}

TUpDown TSystemPageControls::baseSpinner() {
    return upDown(2, 36, 10);
}

}  // namespace qv
