#pragma once
// The graph as drawing calls rather than pixels, for the SVG and PDF files,
// the clipboard and the printer. A PictureRecorder is a canvas that keeps what
// BuildGraph draws (and may pass every call on to a raster canvas, so that the
// window draws once for both). Consecutive one-colour line segments that meet
// end to start become one path, so a curve is a path per connected run.
// Coordinates are pixel centres: replayed on a painter the size of the picture,
// the drawing lies exactly over the raster one. A smooth picture's curves are
// kept at their true points, and a grid line's dots are one dotted line.

#include <QByteArray>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "graph/Canvas.h"

class QPainter;
class QRectF;

namespace qv {

struct VectorPicture {
    struct Point {
        int x = 0, y = 0;
    };
    // Kept small: a large picture's grid is millions of dots.
    struct Item {
        enum Kind : unsigned char { Rect, Path, Dotted, Text, Curve, Dots } kind = Rect;
        Color color = 0;
        // Rect: corner and size; Text: its top-left corner; Dots: the first
        // dot and the step to the next
        int x = 0, y = 0, w = 0, h = 0;
        // Path, Dotted: into paths; Text: into texts; Curve: into curves; Dots: how many
        std::size_t index = 0;
    };
    int width = 0, height = 0;
    std::vector<Item> items;                // in drawing order
    std::vector<std::vector<Point>> paths;  // the pixels a path joins, in order
    std::vector<std::string> texts;
    std::vector<std::vector<PointF>> curves;  // the true points a smooth curve joins, in order
};

class PictureRecorder : public Canvas {
public:
    // alsoOn, when given, receives every call as well and answers the text widths.
    explicit PictureRecorder(Canvas* alsoOn = nullptr) : alsoOn_(alsoOn) {}

    int width() const override { return picture_.width; }
    int height() const override { return picture_.height; }
    void resize(int w, int h) override;
    void fill(Color c) override;
    void setPixel(int x, int y, Color c) override;
    void line(int x1, int y1, int x2, int y2, Color c, PenStyle style = PenStyle::Solid) override;
    void text(int x, int y, const std::string& s, Color c) override;
    TextExtent textExtent(const std::string& s) override;
    void dotRun(int x, int y, int dx, int dy, int n, Color c) override;
    // As the canvas it passes the calls on to; on its own, as set.
    bool truePoints() const override { return alsoOn_ ? alsoOn_->truePoints() : truePoints_; }
    void setTruePoints(bool on) { truePoints_ = on; }
    void curvePiece(int column, const PointF* points, int n, Color c) override;
    void curveSegment(PointF a, PointF b, Color c) override;

    const VectorPicture& picture() const { return picture_; }

private:
    Canvas* alsoOn_;
    bool truePoints_ = false;
    VectorPicture picture_;
    // The solid paths that a segment may still continue, by colour and last point.
    std::map<std::tuple<Color, int, int>, std::size_t> open_;
    // The same for the curves at their true points.
    std::map<std::tuple<Color, double, double>, std::size_t> openCurves_;
};

// Draws the picture on p in picture pixels (the caller sets any scaling).
void paintPicture(const VectorPicture& picture, QPainter& p);
// Draws it as large as fits into page, its aspect kept, centred, cut to its own frame.
void paintPictureFitted(const VectorPicture& picture, QPainter& p, const QRectF& page);

// The picture as an SVG document and as a one-page PDF of the picture's size at
// 96 pixels per inch; the scale numbers stay text in both.
QByteArray svgBytes(const VectorPicture& picture);
QByteArray pdfBytes(const VectorPicture& picture);

}  // namespace qv
