// The graph page's handlers.

#include "forms/pages/GraphPage.h"

namespace qv {

// Enter in the graph fields will draw ("Create...") once the plotter is built.
void TGraphPage::GraphEdit1KeyPress(char32_t& Key) { filterKey(nullptr, KeyFilter::Formula, false, Key, {}); }
void TGraphPage::GraphEdit3KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::None, false, Key, {});
}

void TGraphPage::applyCaptions(const Language& L) {
    QV_CAPTION(L, GraphPage);
    QV_CAPTION(L, GraphLabel0);
    QV_CAPTION(L, GraphLabel1_1);
    QV_CAPTION(L, GraphLabel1_2);
    QV_CAPTION(L, GraphLabel2_1);
    QV_CAPTION(L, GraphLabel2_2);
    QV_CAPTION(L, GraphLabel3);
    QV_CAPTION(L, GraphLabel4);
    QV_CAPTION(L, GraphLabel5);
    GraphButton1_1.Caption = GraphButton2_1.Caption = L.Text("Dots");
    GraphButton1_2.Caption = GraphButton2_2.Caption = L.Text("Line");
    QV_CAPTION(L, GraphGroupBox1);
    QV_CAPTION(L, GraphGroupBox2);
    QV_CAPTION(L, GraphGroupBox3);
    QV_CAPTION(L, GraphCheckBox1);
    QV_CAPTION(L, GraphCheckBox2);
    QV_CAPTION(L, GraphCheckBox3);
    QV_CAPTION(L, GraphBitBtn1);
    QV_CAPTION(L, GraphBitBtn2);
    QV_CAPTION(L, GraphBitBtn3);
    QV_CAPTION(L, GraphBitBtn4);
}

}  // namespace qv
