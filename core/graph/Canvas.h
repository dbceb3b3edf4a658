#pragma once
// The drawing surface of the plotter. The Qt front end draws on a QImage, the
// tests record what is drawn; the plot logic sees only this interface.

#include <cstdint>
#include <string>

namespace qv {

using Color = std::uint32_t;  // 0xRRGGBB

enum class PenStyle { Solid, Dot };  // Dot: one pixel on, two off

struct TextExtent {
    int cx = 0, cy = 0;
};

// A position in picture pixels, unrounded: pixel (c, r) is centred at (c, r).
struct PointF {
    double x = 0, y = 0;
    bool operator==(const PointF&) const = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // A new picture of w x h pixels; its contents are undefined until filled.
    virtual void resize(int w, int h) = 0;
    // Paints the whole picture in one colour.
    virtual void fill(Color c) = 0;
    // Pixels outside the picture are ignored, here and in line and text.
    virtual void setPixel(int x, int y, Color c) = 0;
    // A one-pixel line that includes both end points (see LineRaster.h).
    virtual void line(int x1, int y1, int x2, int y2, Color c, PenStyle style = PenStyle::Solid) = 0;
    // Text whose top-left corner is (x, y), on a transparent background.
    virtual void text(int x, int y, const std::string& s, Color c) = 0;
    virtual TextExtent textExtent(const std::string& s) = 0;

    // n dots (n >= 1) from (x, y) on, each (dx, dy) from the last, all inside
    // the picture: the dots of a grid line, which a vector picture keeps as
    // one dotted line.
    virtual void dotRun(int x, int y, int dx, int dy, int n, Color c) {
        for (int i = 0; i < n; ++i) setPixel(x + i * dx, y + i * dy, c);
    }

    // A smooth picture draws its curves through their true points; a
    // pixel-exact one answers false and gets whole pixels through line and
    // setPixel instead. The two calls below come only when this is true, with
    // every point inside a small margin around the picture (graph/TrueCurve.h).
    virtual bool truePoints() const { return false; }
    // What a raster picture paints of a curve in one of its columns: the
    // polyline through the n points (1 to 3), a pen of one pixel with round
    // joins and square caps, cut to the column's strip; a lone point is a
    // square of the pen's width.
    virtual void curvePiece(int column, const PointF* points, int n, Color c) {
        (void)column;
        (void)points;
        (void)n;
        (void)c;
    }
    // The same curve as a vector picture keeps it: each segment once, in order
    // along the curve (a segment from where the last one ended continues it),
    // and a lone point as a segment from it to itself.
    virtual void curveSegment(PointF a, PointF b, Color c) {
        (void)a;
        (void)b;
        (void)c;
    }
};

}  // namespace qv
