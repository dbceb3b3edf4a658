#pragma once
// A drawer puts one curve of a graph slot (one formula of it) onto the
// picture. BuildGraph sweeps the columns from 0 to W (the last one just
// outside the picture) and hands each drawer every column in turn, slot 1's
// before slot 2's, so that the picture is built column by column, reports its
// progress per column and can be stopped after any of them. A kind of curve
// that is not drawn by columns draws its part of the curve for each column.

#include <cstdint>

namespace qv {

class CurveDrawer {
public:
    virtual ~CurveDrawer() = default;
    // The part of the curve that belongs to column c, whose x is x (the view's
    // columnX). An overflow or an invalid operation is an ArithmeticError,
    // which ends the drawing.
    virtual void drawColumn(std::int64_t c, long double x) = 0;
    // After the last column drawn, also when the sweep was stopped or ended
    // by an error: what a drawer still holds goes onto the picture.
    virtual void finish() {}
};

}  // namespace qv
