#include "ImageCanvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "graph/LineRaster.h"

namespace qv {

namespace {
// The top byte is replaced by full opacity: 0x12FF8000 becomes 0xFFFF8000.
QRgb rgb(Color c) { return 0xFF000000u | (c & 0xFFFFFFu); }

constexpr const char* NumberFamily = "DejaVu Sans";
}  // namespace

QFont ImageCanvas::numberFont() {
    // Registered from its file when fontconfig does not know the family.
    static const bool known = [] {
        if (QFontDatabase::hasFamily(NumberFamily)) return true;
        return QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf") >= 0;
    }();
    (void)known;
    QFont f(NumberFamily);
    f.setPixelSize(11);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

ImageCanvas::ImageCanvas() : font_(numberFont()) {}

// Members go in reverse order, so painter_ ends before the image_ it draws on.
ImageCanvas::~ImageCanvas() = default;

void ImageCanvas::endText() { painter_.reset(); }

const QImage& ImageCanvas::image() {
    endText();
    return image_;
}

void ImageCanvas::resize(int w, int h) {
    endText();
    w_ = std::max(w, 0);
    h_ = std::max(h, 0);
    // With a ratio of 1.5 in smooth mode, 101 x 50 gives an image of 152 x 75, while width() still
    // says 101.
    const double r = smooth_ ? ratio_ : 1;
    image_ = QImage(static_cast<int>(std::lround(w_ * r)), static_cast<int>(std::lround(h_ * r)), QImage::Format_RGB32);
    if (r != 1 && !image_.isNull()) image_.setDevicePixelRatio(r);
    // A null image is a failure only if a real size was asked for. The size then drops to 0, so
    // setPixel rejects every point before it reaches scanLine.
    valid_ = !image_.isNull() || w <= 0 || h <= 0;
    if (image_.isNull()) w_ = h_ = 0;
}

void ImageCanvas::fill(Color c) {
    endText();
    image_.fill(rgb(c));
}

void ImageCanvas::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    // One logical pixel may cover several image pixels, or parts of them, which only the painter
    // can map.
    if (scaled()) {
        painter().fillRect(QRectF(x, y, 1, 1), QColor::fromRgb(rgb(c)));
        return;
    }
    endText();
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = rgb(c);
}

// Closing the painter makes the next one take the new hints and font. The image keeps its scale
// until the next resize, which is why scaled() asks the image and not ratio_.
void ImageCanvas::setSmooth(bool on) {
    if (smooth_ == on) return;
    endText();
    smooth_ = on;
    font_ = numberFont();
    if (on) font_.setStyleStrategy(QFont::PreferAntialias);
}

QPainter& ImageCanvas::painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::TextAntialiasing, smooth_);
        painter_->setRenderHint(QPainter::Antialiasing, smooth_);
        painter_->setFont(font_);
        painter_->setBackgroundMode(Qt::TransparentMode);
    }
    return *painter_;
}

void ImageCanvas::line(int x1, int y1, int x2, int y2, Color c, PenStyle style) {
    if (image_.isNull()) return;
    // The exact route below indexes image pixels, so it is open only to an unscaled picture; there
    // a vertical dotted line takes it even when smooth.
    if (scaled() || (smooth_ && !(x1 == x2 && style == PenStyle::Dot))) {
        // Through pixel centres, so that a smooth line lies where the exact one does.
        QPainter& p = painter();
        QPen pen(QColor::fromRgb(rgb(c)));
        pen.setWidthF(1.0);
        // Flat caps keep the dots at one on, two off; square caps would add half a pixel to both
        // ends of each dot.
        pen.setCapStyle(Qt::FlatCap);
        if (style == PenStyle::Dot) pen.setDashPattern({1, 2});
        p.setPen(pen);
        if (x1 == x2 && y1 == y2)
            p.drawPoint(QPointF(x1 + 0.5, y1 + 0.5));
        else
            p.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
        return;
    }
    endText();
    const QRgb v = rgb(c);
    drawLinePixels({x1, y1, x2, y2}, image_.width(), image_.height(), style,
                   [&](int x, int y) { reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = v; });
}

void ImageCanvas::curvePiece(int column, const PointF* points, int n, Color c) {
    if (image_.isNull() || n < 1 || column < 0 || column >= w_) return;
    QPainter& p = painter();
    p.save();
    // The column's own strip, whole pixels wide: its neighbours' pieces
    // paint the rest of the stroke, so that no pixel gets two layers of shade.
    p.setClipRect(QRectF(column, 0, 1, h_));
    const QColor colour = QColor::fromRgb(rgb(c));
    if (n == 1) {
        p.fillRect(QRectF(points[0].x, points[0].y, 1, 1), colour);
    } else {
        // Pixel (c, r) covers [c, c + 1) x [r, r + 1): a point lies half a pixel in.
        QPainterPath path(QPointF(points[0].x + 0.5, points[0].y + 0.5));
        for (int i = 1; i < n; ++i) path.lineTo(points[i].x + 0.5, points[i].y + 0.5);
        // The outline of the pen's stroke, filled: each pixel gets the share of
        // it that the pen covers. (A pen of one pixel would be drawn as a thin
        // line, whose ends inside a column are not where the stroke ends.)
        QPainterPathStroker stroke;
        stroke.setWidth(1);
        stroke.setCapStyle(Qt::SquareCap);
        stroke.setJoinStyle(Qt::RoundJoin);
        p.fillPath(stroke.createStroke(path), colour);
    }
    p.restore();
}

void ImageCanvas::text(int x, int y, const std::string& s, Color c) {
    if (image_.isNull()) return;
    QPainter& p = painter();
    p.setPen(QColor::fromRgb(rgb(c)));
    // drawText takes the baseline; the canvas is given the top-left corner.
    p.drawText(x, y + QFontMetrics(font_).ascent(), QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
}

TextExtent ImageCanvas::textExtent(const std::string& s) {
    QFontMetrics m(font_);
    return {m.horizontalAdvance(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()))), m.height()};
}

}  // namespace qv
