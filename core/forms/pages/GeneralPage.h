#pragma once
// The general page: one number with ten of its properties and its text in
// every base from 2 to 36.

#include <cstddef>
#include <cstdint>
#include <string>

#include "forms/MainFormControls.h"
#include "base/WholeNumberText.h"
#include "forms/Page.h"

namespace qv {

class TGeneralPage : public TGeneralPageControls, protected TPage {
public:
    explicit TGeneralPage(const PageContext& c) : TPage(c) {}
    void applyCaptions(const Language& L);
    // Widens the title column so that the longest row title of the language fits.
    void fitColumns();
    // The value column fills the grid beside the titles, and is wider where a
    // value needs more: the grid then scrolls sideways, so that no value is cut.
    void fitValueColumn();
    bool valuesWiderThanGrid() const;
    static constexpr int DesignTitleWidth = 85, DesignValueWidth = 232, DesignBaseWidth = 250;

    void GeneralBitBtn1Click();  // "Find": the properties of the number and its forms in bases 2 to 36
    void GeneralEdit1KeyPress(TEdit& Sender, char32_t& Key);

private:
    // The error box, or for a number that reads but is too large the box that
    // names the limit; then the error text in every value cell.
    void showFailure(bool beyondLimit);
    void fillBases(long double a, const ExactWhole& w);
    static std::string inBase(std::uint64_t v, int base);
    void fillDivisors(std::uint64_t n);
    void fillPowersAndRoots(long double a);
    void fillExactPowersAndRoots(const ExactWhole& w);
    void fillFactorial(long double a, bool whole, std::uint64_t n);
    // The widest value of the grid, measured once per result; the column of
    // the bases takes the width of its widest text.
    void measureValues();
    int valueWidth_ = 0;

public:
    // A longer divisor list shows this many and says so.
    static constexpr std::size_t MaxDivisorsShown = 10000;
};

}  // namespace qv
