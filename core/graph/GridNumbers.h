#pragma once
// The texts of the scale numbers. Grid line k stands for k grid steps, and its
// number is that value computed exactly from the grid step's decimal, so that
// far from 0 every line still reads its own value and no two lines read alike:
// - a whole value below 10^21 is written with all its digits;
// - any other is rounded to the digits that tell neighbouring lines apart,
//   at least 15 significant ones, in the general number format (plain from
//   0.0001 up to where the digits end, otherwise "1,5E-7", "1,000000002E300").

#include <cstdint>
#include <string>

namespace qv {

// A decimal digits x 10^exponent; digits has no trailing zero unless it is 0.
struct GridDecimal {
    std::uint64_t digits = 0;
    int exponent = 0;
    bool negative = false;
};

// The decimal a field's value stands for: the field's evaluation keeps 15
// significant digits, so its value text is the decimal that was typed (or
// computed). A value that is not finite gives 0.
GridDecimal fieldDecimal(long double value);

class GridNumbers {
public:
    // step: the grid step as its field reads; mirrored: the picture's step is
    // negative, so line k stands for -k steps.
    GridNumbers(long double step, bool mirrored, char decimalSeparator);

    // The number of grid line k.
    std::string text(std::int64_t k) const;

private:
    GridDecimal step_;
    int stepDecade_ = 0;  // floor(log10 |step|): the last digit that tells lines apart
    char sep_;
};

}  // namespace qv
