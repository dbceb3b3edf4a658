#pragma once
// Exact drawing of one formula, column by column. A column stands for every x
// of its half-open interval (from its left edge up to its right edge, that
// edge not included) and each row for every y from its bottom edge up to its
// top; the edges are exact rationals, computed from the view's step and
// centre as the decimals they were typed as. A pixel is Drawn only when it is
// proven that the graph meets it, Empty only when it is proven that it does
// not, and Undecided when the refinement limit came first.
//
// Proofs: the interval value of a sub-interval says which rows it can reach;
// a point value inside one row meets that row; a formula continuous on a
// sub-interval meets every row between its values at the two ends; and one
// proven continuous and strictly monotone (or constant) there meets exactly
// the rows between its values at the ends, which are compared with the row
// edges exactly (or at a precision raised until they tell).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "expr/IntervalFormula.h"

namespace qv {

enum class ExactPixel : std::uint8_t { Empty, Drawn, Undecided };

// Where the pixels lie. Column c shows x = CenterX + (c - MiddleColumn) Step
// and reaches half a step either side; row r shows y = (RowZero - r) Step.
struct ExactGeometry {
    std::string Step;     // decimal texts with "." as the point ("0.02", "-1e-9")
    std::string CenterX;  // the x of the middle column
    std::int64_t MiddleColumn = 0;
    std::int64_t RowZero = 0;
    int Height = 0;
};

// The open range a formula of an equation set is drawn on (its bounds are
// not points of its graph); Bounded false for all x.
struct ExactBounds {
    bool Bounded = false;
    long double From = 0, To = 0;
};

// Sub-intervals one column may be split into before its open rows are left
// undecided.
constexpr int ExactRefinementLimit = 4096;

struct ExactColumnStats {
    int pieces = 0;                  // sub-intervals evaluated
    int first = 1 << 30, last = -1;  // the rows that may hold something other than Empty
};

// The columns of one formula in one drawing, in any order (each column's
// right edge is kept for the next one's left edge).
class ExactSweep {
public:
    virtual ~ExactSweep() = default;
    // Fills pixels (Height entries) for column c.
    virtual ExactColumnStats column(std::int64_t c, const ExactBounds& bounds, std::vector<ExactPixel>& pixels) = 0;
};

// Null when a text of the geometry does not read as a decimal.
std::unique_ptr<ExactSweep> exactSweep(const Recognition::IntervalFormula& f, const ExactGeometry& geometry);

}  // namespace qv
