#pragma once
// Text widths that are sums of per-character advances. Where a font lays out
// some characters with fixed advances (no kerning or shaping between them),
// the width of a text of them is known without laying it out: the advances
// added up, then rounded to whole pixels as the font's own measurement does.

#include <array>
#include <cstdint>
#include <string_view>

namespace qv {

struct TextAdvances {
    // The advance of each character in 1/64 pixel; only the characters the
    // advances were measured for are meaningful.
    std::array<std::int32_t, 256> units{};

    // The width in pixels of a text whose advances add up to sum units:
    // rounded to the nearest pixel, halves up.
    static int pixels(std::int64_t sum) { return static_cast<int>((sum + 32) >> 6); }

    std::int64_t sum(std::string_view text) const {
        std::int64_t s = 0;
        for (char c : text) s += units[static_cast<unsigned char>(c)];
        return s;
    }
    int width(std::string_view text) const { return pixels(sum(text)); }
};

}  // namespace qv
