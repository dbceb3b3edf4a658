#pragma once
// The exact value of a decimal number text, as far as its whole part goes:
// "12345678901234567890,3" is no whole number although a long double reads it
// as one.

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

struct ExactWhole {
    bool negative = false;
    bool fits = false;        // the whole part's magnitude is below 2^64
    std::uint64_t magnitude = 0;  // of the whole part, when it fits
    bool fractional = false;  // some digit after the point is not 0
};

// For a text that parseDecimalNumber accepts (optional sign, digits with at
// most one sep, optional exponent); nothing for any other text.
std::optional<ExactWhole> exactWholePart(std::string_view text, char sep);

}  // namespace qv
