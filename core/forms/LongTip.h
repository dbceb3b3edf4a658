#pragma once
// The tool tip of a text too long for one: a number of tens of thousands of
// digits, or a list of thousands of divisors, is told by its ends, its size
// and where the whole of it is to be had.

#include <cstddef>
#include <string>
#include <string_view>

#include "i18n/Language.h"

namespace qv {

// Characters of each end of a shortened tip.
constexpr std::size_t LongTipEnds = 200;

// The first and last LongTipEnds characters with "…" between them, then how
// many digits the text holds (how many divisors, for a list) and that
// Copy gives the whole text, one line each. A text of 2 LongTipEnds
// characters or fewer comes back as it is.
std::string shortenedTip(std::string_view text, const Language& L);

}  // namespace qv
