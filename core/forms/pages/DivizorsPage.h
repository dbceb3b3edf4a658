#pragma once
// The divisors page: every number of a range with all its divisors and their count.

#include <cstdint>
#include <memory>
#include <string>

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

    void DivBitBtn1Click();  // "Compute": the divisors of every number of the range
    void DivBitBtn2Click();  // empties the table
    void DivEdit1KeyPress(TEdit& Sender, char32_t& Key);
    void DivEdit2KeyPress(TEdit& Sender, char32_t& Key);

    DivisorTable& divisorTable() { return *divTable_; }

    // The numbers the table lists, whatever rows their lists take on screen:
    // the last run's first number and how many it did (none before a run and
    // after a clear), with the text the number 0 shows.
    struct ListedNumbers {
        std::uint32_t from = 0;
        std::uint64_t count = 0;
        std::string zeroText;
    };
    const ListedNumbers& listedNumbers() const { return listed_; }

private:
    // The range of the two fields, ordered and written back; false when a field holds no integer.
    bool readRange(std::uint32_t& from, std::uint32_t& to);
    std::shared_ptr<DivisorTable> divTable_;
    ListedNumbers listed_;
};

}  // namespace qv
