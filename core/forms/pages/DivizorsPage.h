#pragma once
// The divisors page: every number of a range with all its divisors and their count.

#include <memory>

#include "forms/MainFormControls.h"
#include "forms/Page.h"
#include "math/DivisorTable.h"

namespace qv {

class TDivizorsPage : public TDivizorsPageControls, protected TPage {
public:
    explicit TDivizorsPage(const PageContext& c);
    void applyCaptions(const Language& L);
    // Makes the number and count columns wide enough for their widest values and titles.
    void fitColumns();

    void DivBitBtn1Click();
    void DivBitBtn2Click();
    void DivEdit1KeyPress(TEdit& Sender, char32_t& Key);
    void DivEdit2KeyPress(TEdit& Sender, char32_t& Key);

    DivisorTable& divisorTable() { return *divTable_; }

private:
    std::shared_ptr<DivisorTable> divTable_;
};

}  // namespace qv
