#pragma once
// The equation page: a linear equation in X typed as text, and a quadratic
// equation from its three coefficients.

#include <string>

#include "forms/MainFormControls.h"
#include "forms/Page.h"

namespace qv {

class TXPage : public TXPageControls, protected TPage {
public:
    explicit TXPage(const PageContext& c) : TPage(c) {}
    void applyCaptions(const Language& L);

    // Texts of the panel when no X or every X satisfies the equation.
    std::string XNothing = "Unknown", XEveryThing = "Unknown";

    void XBitBtn1Click();  // "Solve" the linear equation typed as text
    void XBitBtn2Click();  // "Solve" the quadratic equation of the three coefficients
    void XEdit1KeyPress(TEdit& Sender, char32_t& Key);
    void XEdit2KeyPress(TEdit& Sender, char32_t& Key);  // XEdit2, XEdit3, XEdit4
};

}  // namespace qv
