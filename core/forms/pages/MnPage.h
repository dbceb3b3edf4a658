#pragma once
// The page of the least common multiple, the greatest common divisor and the
// prime factorisation.

#include "forms/MainFormControls.h"
#include "forms/Page.h"
#include "math/FactorizeWhole.h"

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

    // The longest number the fields take, in digits.
    static constexpr std::size_t MaxDigits = 10000;
    // How long a factorisation runs before the wait window comes up.
    static constexpr std::int64_t MomentMs = 300;

private:
    FactorOutcome factorUnderWaitWindow(const BigInteger& n);
};

}  // namespace qv
