/*
 * Formats a share as a whole percentage without the sign.
 */
#include "forms/LongLoop.h"

#include "base/NumberFormat.h"

namespace qv {

std::string percentText(std::uint64_t part, std::uint64_t whole) {
    if (whole == 0) return "0";
    // 1 of 8 is 12.5, giving "12".
    return std::to_string(roundHalfEven(static_cast<long double>(part) / static_cast<long double>(whole) * 100));
}

}  // namespace qv
