#pragma once
// The graph page: two formulas, or sets of them, drawn on a picture.

#include "forms/MainFormControls.h"
#include "forms/Page.h"

namespace qv {

class TGraphPage : public TGraphPageControls, protected TPage {
public:
    explicit TGraphPage(const PageContext& c) : TPage(c) {}
    void applyCaptions(const Language& L);

    void GraphEdit1KeyPress(char32_t& Key);                 // GraphEdit1, GraphEdit2
    void GraphEdit3KeyPress(TEdit& Sender, char32_t& Key);  // GraphEdit3 to GraphEdit6
};

}  // namespace qv
