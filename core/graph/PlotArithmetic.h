#pragma once
// The plotter's arithmetic rules, shared by the view, the frame and the
// drawers: overflow, division by zero and invalid operations are errors (as in
// the formula engine), never infinities, and pixel counts are held far beyond
// any picture instead of wrapping.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/NumberFormat.h"
#include "expr/Recognition.h"

namespace qv {

inline long double checked(long double v) {
    if (std::isnan(v)) throw ArithmeticError(ArithmeticErrorKind::InvalidOperation);
    if (std::isinf(v)) throw ArithmeticError(ArithmeticErrorKind::Overflow);
    return v;
}

inline long double divide(long double a, long double b) {
    if (b == 0)
        throw ArithmeticError(a == 0 ? ArithmeticErrorKind::InvalidOperation : ArithmeticErrorKind::DivisionByZero);
    return checked(a / b);
}

// Pixel counts far beyond any picture are held at 2^60, which keeps sums and
// differences of rows inside 64 bits and changes nothing that can be seen.
constexpr long double PixelLimit = 1152921504606846976.0L;

// Rounded half to even, after the hold at PixelLimit; not a number counts as 0.
inline std::int64_t roundPixels(long double v) {
    if (std::isnan(v)) return 0;
    return roundHalfEven(std::clamp(v, -PixelLimit, PixelLimit));
}

}  // namespace qv
