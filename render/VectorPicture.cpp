/*
 * Records canvas calls as a list of items and replays that list on a QPainter. PictureRecorder
 * appends an Item for each thing drawn, with longer data (points, texts) in side vectors that the
 * item's index refers to, and forwards its calls to a second canvas when it has one. paintPicture
 * walks the items in order, so later ones cover earlier ones. The fitted painting and the SVG and
 * PDF writers all go through it and differ only in how they set up the painter. The recorder must
 * be resized before drawing, as pixels and lines are cut to the picture's size.
 */
#include "VectorPicture.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "ImageCanvas.h"
#include "graph/LineRaster.h"

namespace qv {

namespace {
// Only the low 24 bits count, as RRGGBB; the colour is always opaque.
QColor color(Color c) { return QColor::fromRgb(0xFF000000u | (c & 0xFFFFFFu)); }

// Pixel 3 covers 3 to 4 in painter coordinates, so its centre is 3.5.
QPointF centre(const VectorPicture::Point& p) { return {p.x + 0.5, p.y + 0.5}; }
QPointF centre(const PointF& p) { return {p.x + 0.5, p.y + 0.5}; }

QString qtext(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

void PictureRecorder::resize(int w, int h) {
    picture_ = VectorPicture{std::max(w, 0), std::max(h, 0), {}, {}, {}, {}};
    // The open runs hold indexes into paths and curves, so they must be emptied whenever those
    // vectors are; fill() does the same.
    open_.clear();
    openCurves_.clear();
    if (alsoOn_) alsoOn_->resize(w, h);
}

void PictureRecorder::fill(Color c) {
    // Everything drawn before is covered: the background is one rectangle.
    picture_.items.clear();
    picture_.paths.clear();
    picture_.texts.clear();
    picture_.curves.clear();
    open_.clear();
    openCurves_.clear();
    picture_.items.push_back({VectorPicture::Item::Rect, c, 0, 0, picture_.width, picture_.height, 0});
    if (alsoOn_) alsoOn_->fill(c);
}

void PictureRecorder::setPixel(int x, int y, Color c) {
    if (alsoOn_) alsoOn_->setPixel(x, y, c);
    // The other canvas has already had the call and does its own cutting; only the record drops
    // pixels outside the picture.
    if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height) return;
    picture_.items.push_back({VectorPicture::Item::Rect, c, x, y, 1, 1, 0});
}

void PictureRecorder::line(int x1, int y1, int x2, int y2, Color c, PenStyle style) {
    if (alsoOn_) alsoOn_->line(x1, y1, x2, y2, c, style);
    // The same cut as the raster's, so that both end where the pixels end.
    const auto s = clipToFrame({x1, y1, x2, y2}, picture_.width, picture_.height);
    if (!s) return;
    const VectorPicture::Point a{static_cast<int>(s->x1), static_cast<int>(s->y1)};
    const VectorPicture::Point b{static_cast<int>(s->x2), static_cast<int>(s->y2)};
    if (style == PenStyle::Dot) {
        // The index is taken before the points are pushed, so it is that of the new entry. Dotted
        // lines are not entered in open_: each keeps its own path and starts its own dash pattern.
        picture_.items.push_back({VectorPicture::Item::Dotted, c, 0, 0, 0, 0, picture_.paths.size()});
        picture_.paths.push_back({a, b});
        return;
    }
    if (a.x == b.x && a.y == b.y) {
        setPixel(a.x, a.y, c);
        return;
    }
    // A segment joins a run of its colour that ends exactly where it starts. (0,0)-(5,2) leaves
    // the key (c,5,2); (5,2)-(9,4) finds it and appends (9,4), giving one path of three points.
    // The old key is erased because the run no longer ends there. No item is added, so a joined
    // segment is painted at its run's place in the drawing order.
    auto run = open_.find({c, a.x, a.y});
    std::size_t index;
    if (run != open_.end()) {
        index = run->second;
        open_.erase(run);
        picture_.paths[index].push_back(b);
    } else {
        index = picture_.paths.size();
        picture_.items.push_back({VectorPicture::Item::Path, c, 0, 0, 0, 0, index});
        picture_.paths.push_back({a, b});
    }
    // If another run of this colour already ends at this pixel, the newer one takes over the key
    // and the older one is no longer continued.
    open_[{c, b.x, b.y}] = index;
}

void PictureRecorder::dotRun(int x, int y, int dx, int dy, int n, Color c) {
    if (alsoOn_) alsoOn_->dotRun(x, y, dx, dy, n, c);
    if (n < 1) return;
    // For Dots, w and h hold the step, which may be 0, and index holds the number of dots rather
    // than a place in a vector.
    picture_.items.push_back({VectorPicture::Item::Dots, c, x, y, dx, dy, static_cast<std::size_t>(n)});
}

// Nothing is recorded here: curves enter the picture through curveSegment.
void PictureRecorder::curvePiece(int column, const PointF* points, int n, Color c) {
    if (alsoOn_) alsoOn_->curvePiece(column, points, n, c);
}

void PictureRecorder::curveSegment(PointF a, PointF b, Color c) {
    if (alsoOn_) alsoOn_->curveSegment(a, b, c);
    // Runs are found by exactly equal coordinates, so a segment must start with the very values
    // the last one ended with. A segment of no length is neither looked up nor left open: it
    // becomes a curve of one point, which paintPicture draws as a square.
    const auto run = a == b ? openCurves_.end() : openCurves_.find({c, a.x, a.y});
    std::size_t index;
    if (run != openCurves_.end()) {
        index = run->second;
        openCurves_.erase(run);
        picture_.curves[index].push_back(b);
    } else {
        index = picture_.curves.size();
        picture_.items.push_back({VectorPicture::Item::Curve, c, 0, 0, 0, 0, index});
        picture_.curves.push_back(a == b ? std::vector<PointF>{a} : std::vector<PointF>{a, b});
        if (a == b) return;
    }
    openCurves_[{c, b.x, b.y}] = index;
}

void PictureRecorder::text(int x, int y, const std::string& s, Color c) {
    if (alsoOn_) alsoOn_->text(x, y, s, c);
    picture_.items.push_back({VectorPicture::Item::Text, c, x, y, 0, 0, picture_.texts.size()});
    picture_.texts.push_back(s);
}

TextExtent PictureRecorder::textExtent(const std::string& s) {
    if (alsoOn_) return alsoOn_->textExtent(s);
    // The same font as paintPicture uses, so that a layout measured here fits the text drawn
    // later.
    const QFontMetrics m(ImageCanvas::numberFont());
    return {m.horizontalAdvance(qtext(s)), m.height()};
}

void paintPicture(const VectorPicture& picture, QPainter& p) {
    const QFont font = ImageCanvas::numberFont();
    const int ascent = QFontMetrics(font).ascent();
    p.save();
    p.setFont(font);
    // With an opaque background the painter would also fill the gaps between dashes and the box
    // behind each text.
    p.setBackgroundMode(Qt::TransparentMode);
    for (const VectorPicture::Item& item : picture.items) {
        switch (item.kind) {
        case VectorPicture::Item::Rect:
            p.fillRect(QRectF(item.x, item.y, item.w, item.h), color(item.color));
            break;
        case VectorPicture::Item::Path: {
            // A square cap reaches half a pixel past each end: the end pixels
            // are covered as the raster line includes them.
            const auto& points = picture.paths[item.index];
            QPainterPath path(centre(points[0]));
            for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(centre(points[i]));
            p.setPen(QPen(color(item.color), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
            break;
        }
        case VectorPicture::Item::Dotted: {
            // One pixel on, two off from the first pixel's edge: the line is
            // lengthened by half a pixel at both ends and dashed with flat caps.
            const auto& points = picture.paths[item.index];
            const QPointF a = centre(points.front()), b = centre(points.back());
            const QPointF d = b - a;
            const qreal len = std::hypot(d.x(), d.y());
            // Half a pixel along the line. From pixel 2 to pixel 8 in a row the path runs from 2
            // to 9, and its dashes cover pixels 2, 5 and 8. A line of no length has no direction,
            // so it is given a vertical one and becomes a single dash over its pixel.
            const QPointF half = len > 0 ? d / (2 * len) : QPointF(0, 0.5);
            QPen pen(color(item.color), 1, Qt::CustomDashLine, Qt::FlatCap);
            // Dash lengths count in pen widths; with a pen of 1 they are picture pixels.
            pen.setDashPattern({1, 2});
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            QPainterPath path(a - half);
            path.lineTo(b + half);
            p.drawPath(path);
            break;
        }
        case VectorPicture::Item::Curve: {
            // As the raster's pieces: a pen of one pixel, round joins, square caps.
            const auto& points = picture.curves[item.index];
            if (points.size() == 1) {
                // The square from the point's own coordinates has centre(points[0]) in its middle.
                p.fillRect(QRectF(points[0].x, points[0].y, 1, 1), color(item.color));
                break;
            }
            QPainterPath path(centre(points[0]));
            for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(centre(points[i]));
            p.setPen(QPen(color(item.color), 1, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
            break;
        }
        case VectorPicture::Item::Dots: {
            // One dash a pixel long for each dot, from the first dot's edge on.
            const int n = static_cast<int>(item.index);
            // With a zero step all the dots fall on one pixel, so one square stands for them.
            if (n == 1 || (item.w == 0 && item.h == 0)) {
                p.fillRect(QRectF(item.x, item.y, 1, 1), color(item.color));
                break;
            }
            const int gap = std::abs(item.w + item.h);
            const QPointF step(item.w == 0 ? 0 : 1, item.h == 0 ? 0 : 1);
            // The dash line runs through the middle of the dots' row or column. Three dots from
            // (4,7) with step (3,0) give a line from (4,7.5) to (11,7.5), one on and two off,
            // which covers pixels 4, 7 and 10.
            const QPointF across = QPointF(0.5, 0.5) - step / 2;
            const QPointF from = QPointF(item.x, item.y) + across;
            const QPointF to = QPointF(item.x + (n - 1) * item.w, item.y + (n - 1) * item.h) + across + step;
            // Dots one pixel apart touch, so the line is solid; a dash pattern would have a gap of
            // 0.
            QPen pen(color(item.color), 1, gap > 1 ? Qt::CustomDashLine : Qt::SolidLine, Qt::FlatCap);
            if (gap > 1) pen.setDashPattern({1, static_cast<qreal>(gap - 1)});
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            QPainterPath path(from);
            path.lineTo(to);
            p.drawPath(path);
            break;
        }
        case VectorPicture::Item::Text:
            p.setPen(color(item.color));
            // drawText takes the baseline, while the item holds the top of the text: with y 10 and
            // an ascent of 9 the baseline is at 19.
            p.drawText(QPointF(item.x, item.y + ascent), qtext(picture.texts[item.index]));
            break;
        }
    }
    p.restore();
}

void paintPictureFitted(const VectorPicture& picture, QPainter& p, const QRectF& page) {
    // An empty picture would divide by zero below.
    if (picture.width <= 0 || picture.height <= 0 || page.isEmpty()) return;
    const qreal scale = std::min(page.width() / picture.width, page.height() / picture.height);
    p.save();
    // Moved before scaling, so the offsets count in page units. A 400 by 200 picture on an 800 by
    // 800 page gets scale 2 and starts 200 below the top.
    p.translate(page.left() + (page.width() - picture.width * scale) / 2,
                page.top() + (page.height() - picture.height * scale) / 2);
    p.scale(scale, scale);
    // Lines cut at the frame one pixel outside the picture end at its edge on paper.
    p.setClipRect(QRectF(0, 0, picture.width, picture.height));
    paintPicture(picture, p);
    p.restore();
}

QByteArray svgBytes(const VectorPicture& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setResolution(96);
    svg.setSize(QSize(picture.width, picture.height));
    // With the view box equal to the size, one SVG unit is one picture pixel.
    svg.setViewBox(QRect(0, 0, picture.width, picture.height));
    svg.setTitle("Quorvanta graph");
    {
        // The generator writes its document when painting ends, so the painter must be gone before
        // bytes is returned.
        QPainter p(&svg);
        paintPicture(picture, p);
    }
    return bytes;
}

QByteArray pdfBytes(const VectorPicture& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(96);
        // 96 pixels an inch are 3 points for 4 pixels.
        pdf.setPageSize(QPageSize(QSizeF(picture.width * 0.75, picture.height * 0.75), QPageSize::Point, QString(),
                                  QPageSize::ExactMatch));
        // Size, resolution and margins are set before the painter starts the first page. Without
        // margins the painter's origin is the corner of the paper.
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle("Quorvanta graph");
        pdf.setCreator("Quorvanta");
        // Destroyed before pdf, which ends the painting and completes the document; both are gone
        // before bytes is returned.
        QPainter p(&pdf);
        paintPicture(picture, p);
    }
    return bytes;
}

}  // namespace qv
