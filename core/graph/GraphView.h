#pragma once
// The view of the graph page: the picture's size, Step (world units per pixel,
// in x and in y) and the centre, and how columns and rows map to x and y. The
// drawers, the frame, the mouse read-out, zoom and drag all place and read
// points through it, so that a pixel means the same x and y everywhere.
//
// Rounding rules (W x H pixels, W div 2 the integer division, "rounded" to the
// nearest integer with halves to even):
// - column c stands for x = (c - W div 2) Step - CenterX Step; the centre in x
//   is kept unrounded, so that x = 0 falls between columns where it lies;
// - row r stands for y = (rowZero - r) Step with rowZero = (H / 2) rounded +
//   CenterYPix: the rows are whole steps from a centre rounded to whole rows;
// - the axes stand at (W / 2 + CenterXPix) rounded and (H / 2 + CenterYPix)
//   rounded, which for an odd side can be one pixel beside x = 0 or rowZero.

#include <cstdint>

#include "graph/MainGraph.h"
#include "graph/PlotArithmetic.h"

namespace qv {

struct GraphView {
    int Width = 0;  // the picture, W x H pixels
    int Height = 0;
    long double Step = 0;
    long double CenterX = 0;  // the centre fields divided by Step (pixels, unrounded); CenterX negated
    long double CenterY = 0;
    std::int64_t CenterXPix = 0;  // rounded; 64-bit so that a far centre does not wrap
    std::int64_t CenterYPix = 0;
    // The centre X field's own value, which exact drawing takes as the decimal
    // it was typed as (CenterX * Step is that value rounded once more).
    bool HasCenterXValue = false;
    long double CenterXValue = 0;

    // The view whose centre in pixels is (centerX, centerY), as TMainGraph keeps it.
    static GraphView ofPixels(int width, int height, long double step, long double centerX, long double centerY) {
        return {width, height, step, centerX, centerY, roundPixels(centerX), roundPixels(centerY)};
    }
    // The view of the last drawing, over a picture of width x height.
    static GraphView of(const TMainGraph& g, int width, int height) {
        return {width, height, g.Step, g.CenterX, g.CenterY, g.CenterXPix, g.CenterYPix};
    }

    static std::int64_t middleColumn(int width) { return width / 2; }
    static std::int64_t middleRow(int height) { return roundHalfEven(height / 2.0L); }

    // The x of column c (unchecked: an overflow is the caller's to refuse).
    long double columnX(long double c) const {
        return (c - static_cast<long double>(middleColumn(Width))) * Step - CenterX * Step;
    }
    // The x the pointer's read-out shows for column c: the point of columnX,
    // with the pixel offset taken before the step is applied, as the read-out
    // has always computed it (the two differ only in the last bits near 0).
    long double pointerX(long double c) const {
        return ((c - static_cast<long double>(middleColumn(Width))) - CenterX) * Step;
    }
    // The x a column stands for reaches this far either side of columnX.
    long double columnHalfWidth() const { return std::fabs(Step) / 2; }

    // The row of y = 0.
    std::int64_t rowZero() const { return middleRow(Height) + CenterYPix; }
    long double rowY(long double r) const { return (static_cast<long double>(rowZero()) - r) * Step; }
    // The row that shows y; an overflow of y / Step is an ArithmeticError.
    std::int64_t rowOf(long double y) const { return rowZero() - roundPixels(divide(y, Step)); }

    // Whether every pixel of the picture lies within the pixel counts the
    // view holds (PixelLimit): beyond them neighbouring columns or rows would
    // be placed alike, so such a view is not drawn.
    bool withinPixelLimit() const {
        return std::fabs(CenterX) + Width < PixelLimit && std::fabs(CenterY) + Height < PixelLimit;
    }

    // Where the two axes stand.
    std::int64_t axisColumn() const { return roundHalfEven(Width / 2.0L + CenterXPix); }
    std::int64_t axisRow() const { return roundHalfEven(Height / 2.0L + CenterYPix); }
};

// Moving about works on the fields as typed (Step and the centre X, Y in world
// units), not on the last drawing: the point under the pointer is kept exactly
// where it is, not moved by the rounding of the centre to whole rows. The
// middle column and row are the view's.
struct ViewFields {
    int Width = 0, Height = 0;
    long double Step = 0, X = 0, Y = 0;

    long double xAt(long double c) const { return (c - GraphView::middleColumn(Width)) * Step + X; }
    long double yAt(long double r) const { return (GraphView::middleRow(Height) - r) * Step + Y; }

    // The fields at the step next that keep the point under (c, r) where it is.
    ViewFields zoomedAbout(long double c, long double r, long double next) const {
        const long double x = xAt(c), y = yAt(r);
        return {Width, Height, next, x - (c - GraphView::middleColumn(Width)) * next,
                y - (GraphView::middleRow(Height) - r) * next};
    }
    // The fields that bring the point under one pixel dc columns right and dr rows down.
    ViewFields panned(long double dc, long double dr) const {
        return {Width, Height, Step, X - dc * Step, Y + dr * Step};
    }
};

}  // namespace qv
