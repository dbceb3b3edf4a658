#pragma once
// The number-system page: conversion between bases and 32-bit arithmetic on
// numbers written in bases of their own.

#include <string>
#include <string_view>

#include "forms/MainFormControls.h"
#include "forms/Page.h"

namespace qv {

class TSystemPage : public TSystemPageControls, protected TPage {
public:
    explicit TSystemPage(const PageContext& c) : TPage(c) {}
    void applyCaptions(const Language& L);

    bool IsBadSysStr(std::string_view s, int base) const;
    std::string SysStrToSysStr(std::string_view s, int inBase, int outBase) const;
    void SysBitBtn4Click();  // "Convert": the number from the first base into the second
    void SysBitBtn1Click();  // the two numbers added, in the result base
    void SysBitBtn2Click();  // subtracted
    void SysBitBtn3Click();  // multiplied
    // A spinner click on a base field: steps the field's number within the
    // spinner's range, without wrapping.
    void SpinBase(TUpDown& spinner, TEdit& field, bool up);

    void SysEdit1KeyPress(TEdit& Sender, char32_t& Key);
    void SysEdit2KeyPress(TEdit& Sender, char32_t& Key);  // SysEdit2, SysEdit3
    void SysEdit4KeyPress(TEdit& Sender, char32_t& Key);  // SysEdit4, SysEdit5
    void SysEdit6KeyPress(TEdit& Sender, char32_t& Key);  // SysEdit6, SysEdit7, SysEdit8

private:
    void arithmetic(char op);
};

}  // namespace qv
