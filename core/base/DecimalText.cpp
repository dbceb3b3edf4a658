/*
 * Turns a whole text into a signed 32-bit integer, or into nothing when one character does not
 * fit.
 */
#include "base/DecimalText.h"

namespace qv {

std::optional<std::int32_t> parseDecimalInt(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Stops a long text before the 64-bit value can overflow; 2147483648 itself must pass,
        // because "-2147483648" is in range.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL || value < -2147483648LL) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace qv
