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

// Optional sign, digits with at most one separator, optional exponent
// ("E" or "e", optional sign, digits). Values too small for the type read as 0;
// values too large do not read.
std::optional<long double> parseDecimalNumber(std::string_view text, char decimalSeparator);

// Nearest integer, halves to the even neighbour; clamped to the 64-bit range.
std::int64_t roundHalfEven(long double value);

}  // namespace qv
