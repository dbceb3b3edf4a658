#pragma once
// Drawing on the picture with 64-bit points: a line is cut down to the frame
// around the picture before it reaches the canvas, a dot or a text that cannot
// be seen is not drawn at all. The frame and every drawer draw through it.

#include <cstdint>
#include <string>

#include "graph/Canvas.h"
#include "graph/LineRaster.h"
#include "graph/MainGraph.h"

namespace qv {

class PicturePen {
public:
    PicturePen(Canvas& canvas, int width, int height) : canvas_(canvas), W_(width), H_(height) {}

    Canvas& canvas() { return canvas_; }

    void line(TPoint a, TPoint b, Color c, PenStyle style) {
        auto s = clipToFrame({a.x, a.y, b.x, b.y}, W_, H_);
        if (s)
            canvas_.line(static_cast<int>(s->x1), static_cast<int>(s->y1), static_cast<int>(s->x2),
                         static_cast<int>(s->y2), c, style);
    }

    void dot(std::int64_t x, std::int64_t y, Color c) {
        if (x >= 0 && y >= 0 && x < W_ && y < H_) canvas_.setPixel(static_cast<int>(x), static_cast<int>(y), c);
    }

    // Texts stand right of and below their corner, so one whose corner lies
    // beyond the right or bottom edge, or very far left or up, cannot be seen.
    void text(std::int64_t x, std::int64_t y, const std::string& s, Color c) {
        constexpr std::int64_t Far = 100000;
        if (x < -Far || y < -Far || x >= W_ || y >= H_) return;
        canvas_.text(static_cast<int>(x), static_cast<int>(y), s, c);
    }

private:
    Canvas& canvas_;
    const int W_, H_;
};

}  // namespace qv
