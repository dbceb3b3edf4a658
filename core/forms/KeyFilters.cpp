/*
 * Decides, one typed character at a time, what an edit field takes in: the key itself, the same
 * letter in its other case, or 0 for a refusal. No state is kept between calls, so where a sign or
 * separator stands in the field plays no part.
 */
#include "forms/KeyFilters.h"

namespace qv {

namespace {
bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
char32_t upper(char32_t c) { return (c >= U'a' && c <= U'z') ? c - U'a' + U'A' : c; }
bool isControl(char32_t c) { return c == KeyBackspace || c == KeyEnter; }
}  // namespace

char32_t applyKeyFilter(KeyFilter filter, char32_t key, char decimalSeparator) {
    switch (filter) {
    case KeyFilter::None:
        return key;
    case KeyFilter::Formula:
        // Formula refuses nothing and only lowers X, the reverse of Equation, which raises x.
        return key == U'X' ? U'x' : key;
    case KeyFilter::Digit:
        return (isControl(key) || isDigit(key)) ? key : 0;
    case KeyFilter::SignedDigit:
        return (isControl(key) || isDigit(key) || key == U'-') ? key : 0;
    case KeyFilter::Decimal:
        return (isControl(key) || isDigit(key) || key == U'-' || key == U',' ||
                key == static_cast<char32_t>(decimalSeparator) || key == U'e' || key == U'E' || key == U'+')
                   ? key
                   : 0;
    case KeyFilter::BaseDigit: {
        // Raised before the test, so a typed f returns as F.
        char32_t k = upper(key);
        return (isControl(k) || isDigit(k) || (k >= U'A' && k <= U'Z')) ? k : 0;
    }
    case KeyFilter::Equation: {
        char32_t k = upper(key);
        switch (k) {
        case U'(': case U')': case U'*': case U'+': case U'-': case U'=': case U'X':
            return k;
        default:
            return (isControl(k) || isDigit(k)) ? k : 0;
        }
    }
    }
    return 0;
}

}  // namespace qv
