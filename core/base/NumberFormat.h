#pragma once
// The program's one way of writing a floating-point value, reading decimal
// numbers, and rounding pixels and percentages.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Rounded to 15 significant digits; plain notation for 0.0001 <= |v| < 1e15,
// scientific ("1E20", "1,5E-7") outside; the separator is handed in.
std::string formatGeneral(long double value, char decimalSeparator);

// Significant digits d1d2...dn (no trailing zeros) worth d1.d2...dn x 10^lead,
// laid out as formatGeneral lays them out: plainly for -4 <= lead < plainBelow,
// else "d1,d2...dnE<lead>". The sign is the caller's.
std::string layoutDigits(const std::string& digits, int lead, char decimalSeparator, int plainBelow = 15);

// Optional sign, digits with at most one separator, optional exponent
// ("E" or "e", optional sign, digits). Values too small for the type read as 0;
// values too large do not read.
std::optional<long double> parseDecimalNumber(std::string_view text, char decimalSeparator);

// Nearest integer, halves to the even neighbour; clamped to the 64-bit range.
std::int64_t roundHalfEven(long double value);

}  // namespace qv
