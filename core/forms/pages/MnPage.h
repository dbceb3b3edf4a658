#pragma once
// The page of the least common multiple, the greatest common divisor and the
// prime factorisation.

#include "forms/MainFormControls.h"
#include "forms/Page.h"

namespace qv {

class TMnPage : public TMnPageControls, protected TPage {
public:
    explicit TMnPage(const PageContext& c) : TPage(c) {}
    void applyCaptions(const Language& L);

    void MnBitBtn1Click();  // "LCM" of the two numbers
    void MnBitBtn2Click();  // "GCD" of the two numbers
    void MnBitBtn3Click();  // "Factorise": the prime factors of the number
    void MnEdit1KeyPress(TEdit& Sender, char32_t& Key);  // MnEdit1, MnEdit2
    void MnEdit3KeyPress(TEdit& Sender, char32_t& Key);  // MnEdit3, MnEdit4
    void MnEdit5KeyPress(TEdit& Sender, char32_t& Key);
};

}  // namespace qv
