// The number-system page: conversion between bases and 32-bit arithmetic on
// numbers written in bases of their own.

#include <cstdint>
#include <optional>

#include "forms/pages/SystemPage.h"
#include "base/DecimalText.h"
#include "math/HalvettoMath.h"

namespace qv {

namespace {
// A base field that holds no integer counts as a base outside 2 to 36.
int baseOf(const TEdit& field) { return parseDecimalInt(field.Text).value_or(-1); }
}  // namespace

// An empty text passes as good, since the loop finds nothing to object to. A base field without an
// integer arrives as -1 from baseOf and is refused by the range test.
bool TSystemPage::IsBadSysStr(std::string_view s, int base) const {
    if (base < 2 || base > 36) return true;
    for (char c : s) {
        if (HalvettoMath::DigitAlphabet.find(c) == std::string_view::npos) return true;
        // A digit must be below the base: base 2 takes 0 and 1 and refuses 2. The alphabet test
        // comes first, so only known characters are turned into values.
        if (HalvettoMath::SysCharToDigit(c) >= base) return true;
    }
    return false;
}

// Goes by way of decimal text: the input is read into decimal, and that is written in outBase. The
// bases are not tested here, so the caller checks them first.
std::string TSystemPage::SysStrToSysStr(std::string_view s, int inBase, int outBase) const {
    return HalvettoMath::DecToSysStr(HalvettoMath::SysStrToDec(s, inBase), outBase);
}

void TSystemPage::SysBitBtn4Click() {
    if (IsBadSysStr(SysEdit1.Text, baseOf(SysEdit2))) {
        ShowErrorBox(ErrorKey::ErrorNumber);
        return;
    }
    std::optional<std::int32_t> outBase = parseDecimalInt(SysEdit3.Text);
    // An output base that reads but lies outside 2 to 36 gives the box alone and leaves the panel
    // as it was. One that does not read passes this test and fails below, where the panel gets the
    // error text too.
    if (outBase && (*outBase < 2 || *outBase > 36)) {
        ShowErrorBox(ErrorKey::ErrorNumber);
        return;
    }
    try {
        if (!outBase) throw ConversionError("output base is no integer");
        showResult(SysPanel1, SysStrToSysStr(SysEdit1.Text, baseOf(SysEdit2), *outBase));
    } catch (const ConversionError&) {
        ShowErrorBox(ErrorKey::ErrorNumber);
        showResult(SysPanel1, app_.Errors.text(ErrorKey::ErrorMain));
    }
}

void TSystemPage::arithmetic(char op) {
    if (IsBadSysStr(SysEdit4.Text, baseOf(SysEdit6)) || IsBadSysStr(SysEdit5.Text, baseOf(SysEdit7))) {
        ShowErrorBox(ErrorKey::ErrorNumber);
        return;
    }
    std::optional<std::int32_t> resultBase = parseDecimalInt(SysEdit8.Text);
    if (resultBase && (*resultBase < 2 || *resultBase > 36)) {
        ShowErrorBox(ErrorKey::ErrorNumber);
        return;
    }
    try {
        if (!resultBase) throw ConversionError("result base is no integer");
        // The decimal text is read as 64 bits and cut to its low 32, so a value of -1 becomes
        // 4294967295.
        const auto a = static_cast<std::uint32_t>(std::stoll(HalvettoMath::SysStrToDec(SysEdit4.Text, baseOf(SysEdit6))));
        const auto b = static_cast<std::uint32_t>(std::stoll(HalvettoMath::SysStrToDec(SysEdit5.Text, baseOf(SysEdit7))));
        // Wrap-around modulo 2^32 on unsigned types.
        std::uint32_t r = op == '+' ? a + b : op == '-' ? a - b : a * b;
        // Read as signed again, the result can change sign: 2147483647 + 1 shows as -2147483648 in
        // base 10.
        SysPanel2.Caption =
            HalvettoMath::DecToSysStr(std::to_string(static_cast<std::int32_t>(r)), *resultBase);
        // Set after the result has been converted, so a failed conversion leaves the sign of the
        // previous operation here.
        SysPanel3.Caption = std::string(1, op == '*' ? 'X' : op);
    } catch (const ConversionError&) {
        ShowErrorBox(ErrorKey::ErrorNumber);
        SysPanel2.Caption = app_.Errors.text(ErrorKey::ErrorMain);
    }
}

void TSystemPage::SysBitBtn1Click() { arithmetic('+'); }
void TSystemPage::SysBitBtn2Click() { arithmetic('-'); }
void TSystemPage::SysBitBtn3Click() { arithmetic('*'); }

void TSystemPage::SysEdit1KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::BaseDigit, false, Key, [this] { SysBitBtn4Click(); });
}

void TSystemPage::SysEdit2KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::SignedDigit, true, Key, [this] { SysBitBtn4Click(); });
}

void TSystemPage::SysEdit4KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::BaseDigit, false, Key, [this] { SysBitBtn1Click(); });
}

// The result base field shares this handler, so its callback adds, whichever operation ran last.
void TSystemPage::SysEdit6KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::SignedDigit, true, Key, [this] { SysBitBtn1Click(); });
}

void TSystemPage::SpinBase(TUpDown& spinner, TEdit& field, bool up) {
    int pos = spinner.Position;
    // A typed number within the range is the starting point; otherwise the spinner's own last
    // position is.
    if (auto typed = parseDecimalInt(field.Text); typed && *typed >= spinner.Min && *typed <= spinner.Max)
        pos = *typed;
    pos += up ? 1 : -1;
    // With a range of 2 to 36, a step up from 36 gives 37, which becomes 2 if Wrap is set and 36
    // if not.
    if (pos > spinner.Max) pos = spinner.Wrap ? spinner.Min : spinner.Max;
    if (pos < spinner.Min) pos = spinner.Wrap ? spinner.Max : spinner.Min;
    spinner.Position = pos;
    field.Text = std::to_string(pos);
}

void TSystemPage::applyCaptions(const Language& L) {
    QV_CAPTION(L, SystemPage);
    QV_CAPTION(L, SysGroupBox1);
    QV_CAPTION(L, SysGroupBox2);
    QV_CAPTION(L, SysBitBtn4);
}

}  // namespace qv
