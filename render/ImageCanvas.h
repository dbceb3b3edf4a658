#pragma once
// The plotter's canvas on a QImage (32-bit RGB). Pixel-exact by default:
// lines and pixels are written straight into the image by the same rules as
// every canvas (LineRaster.h) and scale numbers are drawn in DejaVu Sans
// without antialiasing, so that a picture holds only the colours it was given
// and looks the same everywhere. Smooth: lines and numbers are antialiased
// through a painter, optionally scaled so that a picture of device pixels is
// drawn in logical ones; the curves then run through their true points,
// painted a column at a time. Text needs a QGuiApplication (GuiSession.h).

#include <QFont>
#include <QImage>
#include <memory>

#include "graph/Canvas.h"

class QPainter;

namespace qv {

class ImageCanvas : public Canvas {
public:
    ImageCanvas();
    ~ImageCanvas() override;

    // The picture's size in its own (logical) pixels.
    int width() const override { return w_; }
    int height() const override { return h_; }
    void resize(int w, int h) override;
    void fill(Color c) override;
    void setPixel(int x, int y, Color c) override;
    void line(int x1, int y1, int x2, int y2, Color c, PenStyle style = PenStyle::Solid) override;
    void text(int x, int y, const std::string& s, Color c) override;
    TextExtent textExtent(const std::string& s) override;
    // A smooth picture's curves lie at their true points.
    bool truePoints() const override { return smooth_; }
    void curvePiece(int column, const PointF* points, int n, Color c) override;

    // The picture as drawn so far; valid until the next drawing call.
    const QImage& image();
    // False when the last resize could not get the memory for its picture.
    bool isValid() const { return valid_; }

    // The font of the scale numbers.
    static QFont numberFont();

    // Antialiased lines and numbers from the next drawing call on.
    void setSmooth(bool on);
    bool smooth() const { return smooth_; }
    // Device pixels per picture pixel, from the next resize on: a smooth
    // picture is made that much finer (the image's device pixel ratio), an
    // exact one keeps one image pixel per picture pixel.
    void setPixelRatio(double r) { ratio_ = r > 0 ? r : 1; }

private:
    QImage image_;
    QFont font_;
    std::unique_ptr<QPainter> painter_;  // open only while texts are drawn
    bool valid_ = true;
    bool smooth_ = false;
    double ratio_ = 1;
    int w_ = 0, h_ = 0;
    bool scaled() const { return image_.devicePixelRatio() != 1; }

    void endText();
    QPainter& painter();
};

}  // namespace qv
