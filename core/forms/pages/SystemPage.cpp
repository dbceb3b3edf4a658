// The number-system page: conversion between bases and 32-bit arithmetic on
// numbers written in bases of their own.

#include <cstdint>
#include <optional>

#include "forms/MainForm.h"
#include "base/DecimalText.h"
#include "math/HalvettoMath.h"

namespace qv {

namespace {
// A base field that holds no integer counts as a base outside 2 to 36.
int baseOf(const TEdit& field) { return parseDecimalInt(field.Text).value_or(-1); }
}  // namespace

bool TMainForm::IsBadSysStr(std::string_view s, int base) const {
    if (base < 2 || base > 36) return true;
    for (char c : s) {
        if (HalvettoMath::DigitAlphabet.find(c) == std::string_view::npos) return true;
        if (HalvettoMath::SysCharToDigit(c) >= base) return true;
    }
    return false;
}

std::string TMainForm::SysStrToSysStr(std::string_view s, int inBase, int outBase) const {
    return HalvettoMath::DecToSysStr(HalvettoMath::SysStrToDec(s, inBase), outBase);
}

void TMainForm::SysBitBtn4Click() {
    if (IsBadSysStr(SysEdit1.Text, baseOf(SysEdit2))) {
        ShowErrorBox(ErrorKey::ErrorNumber);
        return;
    }
    std::optional<std::int32_t> outBase = parseDecimalInt(SysEdit3.Text);
    if (outBase && (*outBase < 2 || *outBase > 36)) {
        ShowErrorBox(ErrorKey::ErrorNumber);
        return;
    }
    try {
        if (!outBase) throw ConversionError("output base is no integer");
        SysPanel1.Caption = SysStrToSysStr(SysEdit1.Text, baseOf(SysEdit2), *outBase);
    } catch (const ConversionError&) {
        ShowErrorBox(ErrorKey::ErrorNumber);
        SysPanel1.Caption = app_.Errors.text(ErrorKey::ErrorMain);
    }
}

void TMainForm::arithmetic(char op) {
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
        const auto a = static_cast<std::uint32_t>(std::stoll(HalvettoMath::SysStrToDec(SysEdit4.Text, baseOf(SysEdit6))));
        const auto b = static_cast<std::uint32_t>(std::stoll(HalvettoMath::SysStrToDec(SysEdit5.Text, baseOf(SysEdit7))));
        // Wrap-around modulo 2^32 on unsigned types.
        std::uint32_t r = op == '+' ? a + b : op == '-' ? a - b : a * b;
        SysPanel2.Caption =
            HalvettoMath::DecToSysStr(std::to_string(static_cast<std::int32_t>(r)), *resultBase);
        SysPanel3.Caption = std::string(1, op == '*' ? 'X' : op);
    } catch (const ConversionError&) {
        ShowErrorBox(ErrorKey::ErrorNumber);
        SysPanel2.Caption = app_.Errors.text(ErrorKey::ErrorMain);
    }
}

void TMainForm::SysBitBtn1Click() { arithmetic('+'); }
void TMainForm::SysBitBtn2Click() { arithmetic('-'); }
void TMainForm::SysBitBtn3Click() { arithmetic('*'); }

}  // namespace qv
