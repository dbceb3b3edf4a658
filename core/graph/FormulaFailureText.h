#pragma once
// The words for why a formula gives no value, from the language file with
// built-in English where a key is missing: the same texts for the graph page's
// box and for quorvanta-cli.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "expr/Recognition.h"
#include "i18n/Language.h"

namespace qv {

// The 1-based position in the formula as typed of a failure whose position
// counts in the prepared text (origins as PrepareFormula gives them).
std::optional<size_t> typedPosition(const Recognition::FailureInfo& why, const std::vector<size_t>& origins);

// "no number after "sin" at position 4", "the formula is empty", ...
std::string formulaFailureText(const Language& lang, const Recognition::FailureInfo& why,
                               std::optional<size_t> position, char decimalSeparator);

// Whether the reason is one of the text itself (a stray character, a missing
// operand, an empty number or bracket pair) rather than a value outside a
// function's or an operator's range.
bool isReadingFailure(Recognition::FailureReason reason);

}  // namespace qv
