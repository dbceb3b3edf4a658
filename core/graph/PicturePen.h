#pragma once
// Drawing on the picture with 64-bit points: a line is cut down to the frame
// around the picture before it reaches the canvas, a dot or a text that cannot
// be seen is not drawn at all. The frame and every drawer draw through it.

#include <algorithm>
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
    int width() const { return W_; }
    int height() const { return H_; }

    void line(TPoint a, TPoint b, Color c, PenStyle style) {
        auto s = clipToFrame({a.x, a.y, b.x, b.y}, W_, H_);
        if (s)
            canvas_.line(static_cast<int>(s->x1), static_cast<int>(s->y1), static_cast<int>(s->x2),
                         static_cast<int>(s->y2), c, style);
    }

    void dot(std::int64_t x, std::int64_t y, Color c) {
        if (x >= 0 && y >= 0 && x < W_ && y < H_) canvas_.setPixel(static_cast<int>(x), static_cast<int>(y), c);
    }

    // n dots from (x, y) on, each (dx, dy) from the last (one of them 0, the
    // other positive): those inside the picture.
    void dots(std::int64_t x, std::int64_t y, std::int64_t dx, std::int64_t dy, std::int64_t n, Color c) {
        if (n <= 0 || x < 0 || y < 0 || x >= W_ || y >= H_) return;
        if (dx == 0 && dy > 0) n = std::min(n, (H_ - 1 - y) / dy + 1);
        else if (dy == 0 && dx > 0) n = std::min(n, (W_ - 1 - x) / dx + 1);
        else return;
        canvas_.dotRun(static_cast<int>(x), static_cast<int>(y), static_cast<int>(dx), static_cast<int>(dy),
                       static_cast<int>(n), c);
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
