/*
 * Cuts segments to a box and feeds a run of points to the canvas in two forms: whole segments and
 * one piece per column. A column's piece needs the neighbours on both sides, so add holds the
 * newest point in at_ and draws its column when the next point arrives or the run closes. The last
 * point of a run therefore stays undrawn until end is called or an unjoined point starts another
 * run.
 */
#include "graph/TrueCurve.h"

#include <algorithm>

namespace qv {

std::optional<std::pair<PointF, PointF>> clipToBox(PointF a, PointF b, double left, double top, double right,
                                                   double bottom) {
    // Liang-Barsky: the segment is a + t (b - a), 0 <= t <= 1. Each cut
    // remembers its edge, where the point then lies exactly: from a point
    // 10^18 rows away t alone could not tell a row.
    enum Edge { None, Left, Right, Top, Bottom };
    // With a = (0, 0), b = (10, 0), left 2 and right 6, the left edge raises t0 to 0.2 and the
    // right edge lowers t1 to 0.6, giving (2, 0) to (6, 0).
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0, t1 = 1;
    Edge enters = None, leaves = None;
    auto edge = [&](double p, double q, Edge which) {
        // Parallel to this edge: kept when on it or inside. A segment of no length takes this way
        // for all four edges, which makes clip(at_, at_) a test of one point.
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            if (t > t0) {
                t0 = t;
                enters = which;
            }
        } else {
            if (t < t0) return false;
            if (t < t1) {
                t1 = t;
                leaves = which;
            }
        }
        return true;
    };
    if (!edge(-dx, a.x - left, Left) || !edge(dx, right - a.x, Right) || !edge(-dy, a.y - top, Top) ||
        !edge(dy, bottom - a.y, Bottom))
        return std::nullopt;
    auto at = [&](double t, Edge which, PointF end) {
        // An uncut end is returned untouched, and piece relies on that when it compares the ends
        // with at_.
        if (which == None) return end;
        PointF p{std::clamp(a.x + t * dx, left, right), std::clamp(a.y + t * dy, top, bottom)};
        if (which == Left) p.x = left;
        if (which == Right) p.x = right;
        if (which == Top) p.y = top;
        if (which == Bottom) p.y = bottom;
        return p;
    };
    return std::pair{at(t0, enters, a), at(t1, leaves, b)};
}

void TrueCurve::add(std::int64_t column, PointF p, bool joined) {
    if (open_ && joined) {
        segment(at_, p);
        piece(&p);
        before_ = at_;
        hasBefore_ = true;
    } else {
        end();
        hasBefore_ = false;
    }
    open_ = true;
    at_ = p;
    column_ = column;
}

void TrueCurve::end() {
    if (!open_) return;
    piece(nullptr);
    // A run of one point has had no segment yet, so it sends one of no length.
    if (!hasBefore_) segment(at_, at_);
    open_ = false;
}

void TrueCurve::segment(PointF a, PointF b) {
    if (auto s = clip(a, b)) canvas_.curveSegment(s->first, s->second, color_);
}

void TrueCurve::piece(const PointF* next) {
    if (column_ < 0 || column_ >= W_) return;
    if (!hasBefore_ && !next) {
        if (clip(at_, at_)) canvas_.curvePiece(static_cast<int>(column_), &at_, 1, color_);
        return;
    }
    const auto in = hasBefore_ ? clip(before_, at_) : std::nullopt;
    const auto out = next ? clip(at_, *next) : std::nullopt;
    // Both cuts keep at_ only when it lies inside the box; one call with three points then paints
    // the joint once.
    if (in && out && in->second == at_ && out->first == at_) {
        const PointF points[3] = {in->first, at_, out->second};
        canvas_.curvePiece(static_cast<int>(column_), points, 3, color_);
        return;
    }
    // The point itself lies beyond the margin: the two cut segments meet nowhere that shows.
    for (const auto& s : {in, out}) {
        if (!s) continue;
        const PointF points[2] = {s->first, s->second};
        canvas_.curvePiece(static_cast<int>(column_), points, 2, color_);
    }
}

}  // namespace qv
