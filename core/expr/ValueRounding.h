#pragma once
// The value a number has after it was written as its value text and read back:
// rounded to 15 significant digits, then to the nearest extended value. The
// evaluator applies it to every intermediate result; doing it without text is
// what makes the compiled form fast.

#include <string>

namespace qv::Recognition {

// Equal, bit for bit, to reading back the value text of v (which is what
// roundThroughText does). Zero and every value whose 15-digit text reads as 0
// give +0. v must be finite.
long double roundToValueText(long double v);

// The same through the text itself: the reference, and the route for values
// far from 1.
long double roundThroughText(long double v);

// Whether every value within the given units in the last place of v (the
// 64-bit mantissa's) has the value text of v. false where it cannot tell
// cheaply (v zero, below 10^-12 or from 10^14 in size).
bool roundsAlikeWithin(long double v, unsigned units);

// Appends the value text of v (the general number format), character for
// character what formatGeneral writes, without its slow general printing.
void appendValueText(std::string& out, long double v, char decimalSeparator);

}  // namespace qv::Recognition
