#pragma once
// The five character filters of the edit fields. A filter sees one typed
// character; it returns the character to let into the field (possibly changed)
// or 0 when the character is refused.

namespace qv {

constexpr char32_t KeyBackspace = 8;
constexpr char32_t KeyEnter = 13;

enum class KeyFilter { None, Digit, SignedDigit, Decimal, BaseDigit, Equation, Formula };

// The decimal filter takes "," and, where the locale writes decimals with a
// point, the point as well; and "e", "E" and "+" of an exponent, which the
// field that uses it reads.
char32_t applyKeyFilter(KeyFilter filter, char32_t key, char decimalSeparator = ',');

}  // namespace qv
