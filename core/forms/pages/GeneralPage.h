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
    static constexpr int DesignTitleWidth = 85;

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

public:
    // A longer divisor list shows this many and says so.
    static constexpr std::size_t MaxDivisorsShown = 10000;
};

}  // namespace qv
