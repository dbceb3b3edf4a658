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
    // While the window is idle after the list column's width changed: breaks
    // the table's lists again for the new width, keeping the number at the top
    // in view. The numbers in view take it at once; a table of more than
    // RewrapSlice numbers is counted by worker threads in the background (as
    // many as the Threads setting allows), with its progress in status panel
    // 0, a shorter one at once. False when nothing is left to do.
    bool DivRewrapSlice();
    // Whether the re-wrap runs in the background, so that the caller need only look now and then.
    bool DivRewrapWaits() const;
    static constexpr std::uint64_t RewrapSlice = 100000;
    // More numbers than a view shows rows: each number takes one row at least.
    static constexpr std::uint64_t NumbersInView = 256;

    DivisorTable& divisorTable() { return *divTable_; }

    // The numbers the table lists, whatever rows their lists take on screen:
    // the last run's first number and how many it did (none before a run and
    // after a clear), with the text the number 0 shows.
    struct ListedNumbers {
        std::uint64_t from = 0;
        std::uint64_t count = 0;
        std::string zeroText;
    };
    const ListedNumbers& listedNumbers() const { return listed_; }

private:
    // The range of the two fields, ordered and written back; false when a field
    // holds no bound (outOfRange: a number, but not one the table takes).
    bool readRange(std::uint64_t& from, std::uint64_t& to, bool& outOfRange);
    int listLimit() const;
    std::shared_ptr<DivisorTable> divTable_;
    ListedNumbers listed_;
    bool running_ = false;
};

}  // namespace qv
