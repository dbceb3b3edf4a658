#pragma once
// The primes page: the primes of a range, row by row in a table of C columns.

#include <memory>

#include "forms/MainFormControls.h"
#include "forms/Page.h"
#include "math/Primes.h"

namespace qv {

class TSimplePage : public TSimplePageControls, protected TPage {
public:
    explicit TSimplePage(const PageContext& c);
    void applyCaptions(const Language& L);
    // Makes every column wide enough for a twenty-digit prime.
    void fitColumns();
    static constexpr int DesignColumnWidth = 70;

    void SimpleBitBtn1Click();  // "Compute": the primes of the range
    void SimpleBitBtn2Click();  // empties the table
    void N5Click();  // pop-up menu of the grid: add a column
    void N6Click();  // remove a column
    void SimpleEdit1KeyPress(TEdit& Sender, char32_t& Key);
    void SimpleEdit2KeyPress(TEdit& Sender, char32_t& Key);

    PrimeTable& primeTable() { return *primeTable_; }

private:
    std::shared_ptr<PrimeTable> primeTable_;
    int columnWidth_ = DesignColumnWidth;
};

}  // namespace qv
