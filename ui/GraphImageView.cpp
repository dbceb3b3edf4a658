#include "GraphImageView.h"

#include "AtomicFiles.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "PictureWriter.h"

namespace qv {

GraphImageView::GraphImageView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphImageView::setStretch(bool on) {
    if (stretch_ == on) return;
    stretch_ = on;
    update();
}

QRectF GraphImageView::target() {
    if (stretch_) return QRectF(rect());
    // 1:1 in device pixels: the picture was made at the size times the ratio.
    const qreal r = devicePixelRatioF();
    const QImage& img = canvas_.image();
    return QRectF(0, 0, img.width() / r, img.height() / r);
}

void GraphImageView::updateColumns(int first, int last) {
    const QImage& img = canvas_.image();
    if (img.isNull()) return;
    const QRectF t = target();
    const qreal sx = t.width() / img.width();
    const int left = static_cast<int>(std::floor(t.left() + std::max(first, 0) * sx)) - 1;
    const int right = static_cast<int>(std::ceil(t.left() + (last + 1) * sx)) + 1;
    update(QRect(left, 0, right - left, height()));
}

void GraphImageView::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QImage& img = canvas_.image();
    const QRectF t = img.isNull() ? QRectF() : target();
    // What the picture does not cover shows the view's white.
    const QRegion outside = QRegion(e->rect()).subtracted(QRegion(t.toAlignedRect()));
    for (const QRect& r : outside) p.fillRect(r, Qt::white);
    if (img.isNull()) return;
    // Only the exposed part of the picture is drawn: during a drawing that is
    // one column's strip.
    const QRectF exposed = QRectF(e->rect()).intersected(t);
    if (exposed.isEmpty()) return;
    const qreal sx = img.width() / t.width(), sy = img.height() / t.height();
    QRectF source((exposed.left() - t.left()) * sx, (exposed.top() - t.top()) * sy, exposed.width() * sx,
                  exposed.height() * sy);
    p.drawImage(exposed, img, source);
}

void GraphImageView::mouseMoveEvent(QMouseEvent* e) {
    if (onMouseMove) onMouseMove(e->position().toPoint().x(), e->position().toPoint().y());
    QWidget::mouseMoveEvent(e);
}

void GraphImageView::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && onMouseDown)
        onMouseDown(e->position().toPoint().x(), e->position().toPoint().y());
    QWidget::mousePressEvent(e);
}

void GraphImageView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && onMouseUp) onMouseUp();
    QWidget::mouseReleaseEvent(e);
}

bool GraphImageView::Picture::save(const std::string& file, Format format, std::string& reason) {
    return writePicture(view_.canvas_.image(), file, format == Format::Jpeg ? PictureFormat::Jpeg : PictureFormat::Bmp,
                        systemAtomicWriter(), reason);
}

}  // namespace qv
