/*
 * Fills numbered blanks by copying the pattern into a new string and putting a value in wherever a
 * blank names one.
 */
#include "base/PatternText.h"

namespace qv {

std::string fillPattern(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < values.size()) {
                out += values.begin()[n];
                // The loop's own step then passes the digit.
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace qv
