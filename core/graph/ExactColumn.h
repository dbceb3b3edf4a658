#pragma once
// Exact drawing of one formula in one picture column. The column stands for
// every x of its interval and each row for every y of its own; a pixel is
// Drawn only when it is proven that the graph meets it, Empty only when it is
// proven that it does not, and Undecided when the refinement limit came first.
//
// Proofs: the interval value of a sub-interval says which rows it can reach;
// a point value inside one row meets that row; a formula continuous on a
// sub-interval meets every row between its values at the two ends.

#include <cstdint>
#include <vector>

#include "expr/IntervalFormula.h"

namespace qv {

enum class ExactPixel : std::uint8_t { Empty, Drawn, Undecided };

// The rows of the picture: row r covers the y from (RowZero - r - 1/2) * Step
// to (RowZero - r + 1/2) * Step, RowZero being the row of y = 0.
struct ExactRows {
    long double Step = 1;
    std::int64_t RowZero = 0;
    int Height = 0;
};

// Sub-intervals one column may be split into before its open rows are left
// undecided.
constexpr int ExactRefinementLimit = 4096;

// The value at the right end of the last column, which is the left end of the
// next one: each column boundary is evaluated once.
struct ExactEnds {
    bool valid = false;
    double x = 0;
    Recognition::ValueSet value;
};

struct ExactColumnStats {
    int pieces = 0;              // sub-intervals evaluated
    int first = 1 << 30, last = -1;  // the rows that may hold something other than Empty
};

// Fills pixels (Height entries) for the x from lo to hi (each end taken as its
// nearest double, so that neighbouring columns share their boundary). An open
// end (a bound of an equation set) is not itself a point of the graph.
ExactColumnStats exactColumn(const Recognition::IntervalFormula& f, const ExactRows& rows, long double lo,
                             long double hi, bool openLo, bool openHi, std::vector<ExactPixel>& pixels,
                             ExactEnds* ends = nullptr);

}  // namespace qv
