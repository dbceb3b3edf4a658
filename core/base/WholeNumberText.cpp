/*
 * Works out the whole part of a decimal text in 64-bit integers, so no digit is lost to rounding.
 * The mantissa digits are gathered without their separator, the exponent shifts the place of the
 * point, and the digits before it build the magnitude while those after it only tell whether a
 * fraction is left. "12,5E1" gives the digits 125 with the point moved from 2 to 3: magnitude 125,
 * no fraction.
 */
#include "base/WholeNumberText.h"

#include <algorithm>
#include <string>

namespace qv {

std::optional<ExactWhole> exactWholePart(std::string_view text, char sep) {
    ExactWhole w;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) w.negative = text[i++] == '-';
    std::string digits;  // every mantissa digit, the point taken out
    std::int64_t point = -1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c == sep && point < 0) {
            point = static_cast<std::int64_t>(digits.size());
        } else {
            break;
        }
    }
    if (digits.empty()) return std::nullopt;
    if (point < 0) point = static_cast<std::int64_t>(digits.size());
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool minus = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) minus = text[i++] == '-';
        std::int64_t e = 0;
        const std::size_t first = i;
        // Saturated: beyond a million places every digit is on one side anyway.
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) e = std::min<std::int64_t>(e * 10 + (text[i] - '0'), 1000000);
        if (i == first) return std::nullopt;
        point += minus ? -e : e;
    }
    if (i != text.size()) return std::nullopt;

    const auto length = static_cast<std::int64_t>(digits.size());
    w.fits = true;
    for (std::int64_t k = 0; k < length; ++k) {
        const auto d = static_cast<std::uint64_t>(digits[static_cast<std::size_t>(k)] - '0');
        // point can be zero or negative, as for "5E-1"; every digit is then fractional.
        if (k >= point) {
            if (d != 0) w.fractional = true;
            continue;
        }
        // The loop runs on after an overflow because later digits still decide fractional.
        if (!w.fits) continue;
        // Dividing the limit tests the step without overflowing.
        if (w.magnitude > (UINT64_MAX - d) / 10) w.fits = false;
        else w.magnitude = w.magnitude * 10 + d;
    }
    // Zeros that the exponent appends to the whole part.
    for (std::int64_t k = length; k < point && w.fits && w.magnitude != 0; ++k) {
        if (w.magnitude > UINT64_MAX / 10) w.fits = false;
        else w.magnitude *= 10;
    }
    if (!w.fits) w.magnitude = 0;
    return w;
}

}  // namespace qv
