#pragma once
// The divisors grid's text widths, measured by the host in the grid's font;
// sums of advances where the host vouches for them.

#include <optional>
#include <string>

#include "forms/Host.h"
#include "math/DivisorTable.h"

namespace qv {

class HostListWidth : public ListWidth {
public:
    HostListWidth(Host& host, FontSpec font)
        : host_(host), font_(std::move(font)), advances_(host.textAdvances(font_, "0123456789, ")) {}
    int width(const std::string& text) const override { return host_.textWidth(text, font_); }
    const TextAdvances* advances() const override { return advances_ ? &*advances_ : nullptr; }

private:
    Host& host_;
    FontSpec font_;
    std::optional<TextAdvances> advances_;
};

}  // namespace qv
