// The number-system page on any field texts: conversion and the three
// calculations either refuse with a box or give the value that an
// independent reading of the digits gives. Fields are separated by line
// breaks: the number, its base, the result base, then the second number and
// its base.

#include <cstdlib>
#include <optional>

#include "FuzzInput.h"
#include "QuietHost.h"
#include "forms/MainForm.h"

namespace {

// A decimal base field as the page reads it: an optional sign and digits in
// the 32-bit range.
std::optional<long long> decimal(const std::string& s) {
    size_t i = s.size() > 0 && (s[0] == '+' || s[0] == '-') ? 1 : 0;
    if (i == s.size()) return std::nullopt;
    long long v = 0;
    for (size_t k = i; k < s.size(); ++k) {
        if (s[k] < '0' || s[k] > '9') return std::nullopt;
        v = v * 10 + (s[k] - '0');
        if (v > 2147483648LL) return std::nullopt;
    }
    v = s[0] == '-' ? -v : v;
    if (v > 2147483647LL) return std::nullopt;
    return v;
}

// The value of digits 0-9 and A-Z in a base, when it is at most 2^31 - 1.
std::optional<unsigned long long> digits(const std::string& s, long long base) {
    unsigned long long v = 0;
    for (char c : s) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'Z' ? c - 'A' + 10 : 99;
        if (d >= base) return std::nullopt;
        v = v * static_cast<unsigned long long>(base) + static_cast<unsigned long long>(d);
        if (v > 2147483647ULL) return std::nullopt;
    }
    return v;
}

std::string written(unsigned long long v, long long base) {
    std::string out;
    do {
        out.insert(out.begin(), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[v % static_cast<unsigned long long>(base)]);
        v /= static_cast<unsigned long long>(base);
    } while (v != 0);
    return out;
}

// What the page must show, or nothing when it must refuse.
std::optional<unsigned long long> valueOf(const std::string& number, const std::string& baseText) {
    auto base = decimal(baseText);
    if (!base || *base < 2 || *base > 36) return std::nullopt;
    return digits(number, *base);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qv::fuzz::QuietHost host;
    static qv::AppState app;
    static qv::TMainForm form{host, app};
    qv::fuzz::Input in(data, size);
    const std::string a = in.field(), baseA = in.field(), resultBase = in.field(), b = in.field(),
                      baseB = in.field();
    auto outBase = decimal(resultBase);
    const bool outOk = outBase && *outBase >= 2 && *outBase <= 36;

    form.SysEdit1.Text = a;
    form.SysEdit2.Text = baseA;
    form.SysEdit3.Text = resultBase;
    int before = host.boxes;
    form.SysBitBtn4Click();
    auto va = valueOf(a, baseA);
    if (va && outOk) {
        if (host.boxes != before || form.SysPanel1.Caption != written(*va, *outBase)) std::abort();
    } else if (host.boxes == before) {
        std::abort();
    }

    form.SysEdit4.Text = a;
    form.SysEdit6.Text = baseA;
    form.SysEdit5.Text = b;
    form.SysEdit7.Text = baseB;
    form.SysEdit8.Text = resultBase;
    auto vb = valueOf(b, baseB);
    const char ops[] = {'+', '-', '*'};
    for (char op : ops) {
        before = host.boxes;
        if (op == '+') form.SysBitBtn1Click();
        if (op == '-') form.SysBitBtn2Click();
        if (op == '*') form.SysBitBtn3Click();
        if (va && vb && outOk) {
            std::uint32_t x = static_cast<std::uint32_t>(*va), y = static_cast<std::uint32_t>(*vb);
            std::uint32_t r = op == '+' ? x + y : op == '-' ? x - y : x * y;
            if (host.boxes != before || form.SysPanel2.Caption != written(r, *outBase)) std::abort();
        } else if (host.boxes == before) {
            std::abort();
        }
    }
    return 0;
}
