#pragma once
// A curve drawn through its true points, for smooth pictures: each point at
// its column's centre and its exact row, joined to the last point of its run.
// A raster picture gets the curve column by column, a column's piece as soon
// as the next point is known, so that each pixel is painted by one call and an
// antialiased pen's shades are never laid twice where two segments meet; a
// vector picture gets the segments. Segments are cut to a margin around the
// picture first, so that a point a billion rows away reaches no canvas.

#include <cstdint>
#include <optional>
#include <utility>

#include "graph/Canvas.h"

namespace qv {

// The part of the segment from a to b inside the box [left, right] x [top,
// bottom], in the same direction; an end inside stays exactly as it was.
std::optional<std::pair<PointF, PointF>> clipToBox(PointF a, PointF b, double left, double top, double right,
                                                   double bottom);

class TrueCurve {
public:
    // Pixels of margin beyond the picture's edge: more than the pen's half
    // width, so that a cut end never shows.
    static constexpr double Margin = 2;

    TrueCurve(Canvas& canvas, int width, int height, Color color)
        : canvas_(canvas), W_(width), H_(height), color_(color) {}

    // The curve's point in column `column`; joined: it continues the run,
    // otherwise a new run starts there.
    void add(std::int64_t column, PointF p, bool joined);
    // The run ends at its last point, whose column is drawn now.
    void end();

private:
    Canvas& canvas_;
    const int W_, H_;
    const Color color_;
    bool open_ = false;       // a run whose last point's column is not drawn yet
    bool hasBefore_ = false;  // the run has a point before that one
    PointF before_, at_;
    std::int64_t column_ = 0;  // at_'s

    std::optional<std::pair<PointF, PointF>> clip(PointF a, PointF b) const {
        return clipToBox(a, b, -0.5 - Margin, -0.5 - Margin, W_ - 0.5 + Margin, H_ - 0.5 + Margin);
    }
    void segment(PointF a, PointF b);
    // The column of at_, with the point after it when the run goes on.
    void piece(const PointF* next);
};

}  // namespace qv
