#pragma once
// Square and cube roots of whole numbers below 2^64, and their powers, written
// exactly as far as it matters: a root that is whole is written as such, one
// that is not never looks whole.

#include <cstdint>
#include <string>

namespace qv {

// The k-th root (k = 2 or 3) of n: the whole root when there is one; otherwise
// rounded to 15 significant digits, or to as many more (up to MaxRootDigits)
// as it takes to show a fraction, with "≈" before it when even those round to
// a whole number. sep is the decimal separator.
std::string wholeRootText(std::uint64_t n, int k, char sep);
constexpr int MaxRootDigits = 40;

// n raised to the power p (1 to 3), with a "-" for a negative base and an odd
// power: every digit, as the LCM page writes its results.
std::string wholePowerText(std::uint64_t n, bool negative, int p);

}  // namespace qv
