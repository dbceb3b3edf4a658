#pragma once
// A canvas for tests: keeps every call in order and also paints the pixels the
// way every canvas does (LineRaster.h), so a test can ask about calls ("a line
// from column 351 to 352") or about pixels ("column 340 is grey at row 6").

#include <algorithm>
#include <string>
#include <vector>

#include "graph/Canvas.h"
#include "graph/LineRaster.h"

namespace qv::test {

struct DrawnLine {
    int x1, y1, x2, y2;
    Color color;
    PenStyle style;
    int seq;
};

struct DrawnPixel {
    int x, y;
    Color color;
    int seq;
};

struct DrawnText {
    int x, y;
    std::string text;
    Color color;
    int seq;
};

class RecordingCanvas : public Canvas {
public:
    std::vector<DrawnLine> lines;
    std::vector<DrawnPixel> pixels;
    std::vector<DrawnText> texts;
    int fills = 0;
    int resizes = 0;

    int width() const override { return w_; }
    int height() const override { return h_; }
    void resize(int w, int h) override {
        ++resizes;
        w_ = w;
        h_ = h;
        image_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), Unpainted);
    }
    void fill(Color c) override {
        ++fills;
        std::fill(image_.begin(), image_.end(), c);
    }
    void setPixel(int x, int y, Color c) override {
        pixels.push_back({x, y, c, seq_++});
        paint(x, y, c);
    }
    void line(int x1, int y1, int x2, int y2, Color c, PenStyle style) override {
        lines.push_back({x1, y1, x2, y2, c, style, seq_++});
        drawLinePixels({x1, y1, x2, y2}, w_, h_, style, [&](int x, int y) { paint(x, y, c); });
    }
    void text(int x, int y, const std::string& s, Color c) override { texts.push_back({x, y, s, c, seq_++}); }
    TextExtent textExtent(const std::string& s) override { return {7 * static_cast<int>(s.size()), 13}; }

    static constexpr Color Unpainted = 0xFF000000;  // no colour a picture can hold
    Color at(int x, int y) const {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return Unpainted;
        return image_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
    }

    // The texts at one position, in the order drawn.
    std::vector<std::string> textsAt(int x, int y) const {
        std::vector<std::string> out;
        for (const DrawnText& t : texts)
            if (t.x == x && t.y == y) out.push_back(t.text);
        return out;
    }
    std::vector<DrawnLine> linesIn(Color c) const {
        std::vector<DrawnLine> out;
        for (const DrawnLine& l : lines)
            if (l.color == c) out.push_back(l);
        return out;
    }
    std::vector<DrawnPixel> pixelsIn(Color c) const {
        std::vector<DrawnPixel> out;
        for (const DrawnPixel& p : pixels)
            if (p.color == c) out.push_back(p);
        return out;
    }

private:
    int w_ = 0, h_ = 0;
    int seq_ = 0;
    std::vector<Color> image_;

    void paint(int x, int y, Color c) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_)
            image_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)] = c;
    }
};

}  // namespace qv::test
