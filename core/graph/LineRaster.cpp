/*
 * Cuts a segment to the frame by narrowing a range of t: it starts as the whole segment, each edge
 * may raise t0 or lower t1, and the ends left over are rounded back to pixels.
 */
#include "graph/LineRaster.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {
bool inside(std::int64_t x, std::int64_t y, int w, int h) { return x >= -1 && y >= -1 && x <= w && y <= h; }

// Clamped after rounding, so that an error in t cannot put an end outside the frame.
std::int64_t toFrame(long double v, std::int64_t lo, std::int64_t hi) {
    return std::clamp(static_cast<std::int64_t>(std::nearbyint(v)), lo, hi);
}
}  // namespace

std::optional<Segment> clipToFrame(const Segment& s, int w, int h) {
    if (inside(s.x1, s.y1, w, h) && inside(s.x2, s.y2, w, h)) return s;
    // Liang-Barsky: the segment is P(t) = P1 + t (P2 - P1), 0 <= t <= 1.
    const long double x1 = s.x1, y1 = s.y1;
    const long double dx = static_cast<long double>(s.x2) - x1, dy = static_cast<long double>(s.y2) - y1;
    long double t0 = 0, t1 = 1;
    // Negative p means the line enters across this edge, positive that it leaves, zero that it
    // runs parallel. From (0, 5) to (100, 5) with w = 10, the right edge gives t1 = 10 / 100, so
    // x2 becomes 10.
    auto edge = [&](long double p, long double q) {
        if (p == 0) return q >= 0;
        const long double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    const long double left = -1, top = -1, right = w, bottom = h;
    if (!edge(-dx, x1 - left) || !edge(dx, right - x1) || !edge(-dy, y1 - top) || !edge(dy, bottom - y1))
        return std::nullopt;
    Segment out;
    // An end that was inside keeps its exact pixel.
    if (t0 == 0) {
        out.x1 = s.x1;
        out.y1 = s.y1;
    } else {
        out.x1 = toFrame(x1 + t0 * dx, -1, w);
        out.y1 = toFrame(y1 + t0 * dy, -1, h);
    }
    if (t1 == 1) {
        out.x2 = s.x2;
        out.y2 = s.y2;
    } else {
        out.x2 = toFrame(x1 + t1 * dx, -1, w);
        out.y2 = toFrame(y1 + t1 * dy, -1, h);
    }
    return out;
}

}  // namespace qv
