#pragma once
// The divisors page: every number of a range with all its divisors and their count.

#include <cstdint>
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
    // While the window is idle after the list column's width changed: breaks
    // the table's lists again for the new width, RewrapSlice numbers at a time,
    // keeping the number at the top in view. False when nothing is left to do.
    bool DivRewrapSlice();
    static constexpr std::uint64_t RewrapSlice = 100000;

    DivisorTable& divisorTable() { return *divTable_; }

private:
    // The range of the two fields, ordered and written back; false when a field holds no integer.
    bool readRange(std::uint32_t& from, std::uint32_t& to);
    int listLimit() const;
    std::shared_ptr<DivisorTable> divTable_;
    bool running_ = false;
};

}  // namespace qv
