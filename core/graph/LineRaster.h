#pragma once
// How a one-pixel line becomes pixels, shared by every canvas so that the
// picture on screen, in a file and in the tests is the same. Lines to points
// far outside the picture are first cut down to a frame one pixel outside it,
// along their own direction, so that no coordinate ever wraps and no line
// walks millions of pixels that nobody sees.

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "graph/Canvas.h"

namespace qv {

struct Segment {
    std::int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The part of the segment inside the frame [-1, w] x [-1, h]; nothing when it
// misses the frame. Segments already inside are returned unchanged.
std::optional<Segment> clipToFrame(const Segment& s, int w, int h);

// Every pixel of the line from (x1, y1) to (x2, y2), both ends included, in
// order from the first end; a dotted line keeps one pixel of every three,
// starting with the first.
template <class Plot>
void rasterLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, PenStyle style, Plot&& plot) {
    const std::int64_t dx = std::llabs(x2 - x1), dy = -std::llabs(y2 - y1);
    const std::int64_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    std::int64_t err = dx + dy;
    std::int64_t x = x1, y = y1;
    for (std::int64_t i = 0;; ++i) {
        if (style == PenStyle::Solid || i % 3 == 0) plot(x, y);
        if (x == x2 && y == y2) break;
        const std::int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// A line as a canvas of w x h pixels draws it: clipped to the frame, then only
// the pixels inside the picture reach plot(x, y).
template <class Plot>
void drawLinePixels(const Segment& s, int w, int h, PenStyle style, Plot&& plot) {
    auto clipped = clipToFrame(s, w, h);
    if (!clipped) return;
    rasterLine(clipped->x1, clipped->y1, clipped->x2, clipped->y2, style, [&](std::int64_t x, std::int64_t y) {
        if (x >= 0 && y >= 0 && x < w && y < h) plot(static_cast<int>(x), static_cast<int>(y));
    });
}

}  // namespace qv
