#pragma once
// The linear solver of the equation page. An equation in X is read in one pass
// over its text: every side is a sum of products of whole numbers, X and
// brackets, and each part is kept as a·X + b with exact 64-bit coefficients.
// Whatever cannot be answered exactly as a linear equation is refused with a
// failure kind, never answered approximately.

#include <cstdint>
#include <string>

#include "base/Failure.h"

namespace qv {

struct LinearSums {
    std::int32_t sumX = 0;  // coefficient of X, reduced, never negative
    std::int32_t sumC = 0;  // the constant: X = sumC / sumX
};

// The text the solver reads:
//   equation := side [ "=" side ]          (without "=", the side equals 0)
//   side     := term { ("+" | "-") term }
//   term     := factor { ["*"] factor }    ("*" may be left out before X and "(")
//   factor   := { "+" | "-" } ( number | "X" | "(" side ")" )
// Numbers are whole, at most 2147483648 in size; a product of two factors that
// both hold X is not linear. The reduced answer must fit signed 32 bits.
// Throws Failure with one of the Equation… kinds.
LinearSums SolveLinear(const std::string& equation);

// Removes the leading signed term of s (its first character, then everything
// up to the next "+" or "-") and returns its value; throws Failure
// (EquationTerm) when that is no integer.
std::int32_t ExtractTerm(std::string& s);

}  // namespace qv
