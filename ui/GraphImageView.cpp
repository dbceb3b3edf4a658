#include "GraphImageView.h"

#include "AtomicFiles.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QWheelEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "PictureWriter.h"

namespace qv {

GraphImageView::GraphImageView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // Qt does not clear the background before an opaque paint event, so paintEvent() has to cover
    // each exposed pixel itself, the part beside the picture included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click gives the picture the focus, so that Ctrl+C copies it and the zoom keys reach it.
    setFocusPolicy(Qt::StrongFocus);
}

void GraphImageView::setStretch(bool on) {
    if (stretch_ == on) return;
    stretch_ = on;
    update();
}

QRectF GraphImageView::target() {
    if (stretch_) return QRectF(rect());
    // 1:1 in screen pixels: a smooth picture was made at the device's
    // resolution, an exact one at the screen's and is shown scaled.
    return QRectF(QPointF(0, 0), canvas_.image().deviceIndependentSize());
}

void GraphImageView::updateColumns(int first, int last) {
    const QImage& img = canvas_.image();
    if (img.isNull()) return;
    const QRectF t = target();
    const qreal sx = t.width() / canvas_.width();
    // first is -1 when column 0 is drawn, hence the clamp. With 300 columns stretched over 600
    // pixels sx is 2, so columns 9 to 10 give 18 - 1 = 17 and 22 + 1 = 23. The extra pixel on each
    // side takes in rounding and smoothing at the strip's edges.
    const int left = static_cast<int>(std::floor(t.left() + std::max(first, 0) * sx)) - 1;
    const int right = static_cast<int>(std::ceil(t.left() + (last + 1) * sx)) + 1;
    update(QRect(left, 0, right - left, height()));
}

void GraphImageView::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QImage& img = canvas_.image();
    // Without an image the rectangle is empty, so the whole exposed area turns white and the
    // method returns before it divides by the size of t.
    const QRectF t = img.isNull() ? QRectF() : target();
    // What the picture does not cover shows the view's white.
    const QRegion outside = QRegion(e->rect()).subtracted(QRegion(t.toAlignedRect()));
    for (const QRect& r : outside) p.fillRect(r, Qt::white);
    if (img.isNull()) return;
    // Only the exposed part of the picture is drawn: during a drawing that is
    // one column's strip.
    const QRectF exposed = QRectF(e->rect()).intersected(t);
    if (exposed.isEmpty()) return;
    // Image pixels per widget pixel, since drawImage() takes its source in image pixels. An image
    // 800 pixels wide shown 400 wide gives 2, so an exposed left edge at 10 reads from image
    // column 20.
    const qreal sx = img.width() / t.width(), sy = img.height() / t.height();
    QRectF source((exposed.left() - t.left()) * sx, (exposed.top() - t.top()) * sy, exposed.width() * sx,
                  exposed.height() * sy);
    // A zoomed or stretched picture is scaled smoothly, so thin lines stay whole.
    const QSizeF natural = img.deviceIndependentSize();
    // The half pixel of tolerance keeps rounding in the sizes from counting as a zoom.
    if (std::abs(t.width() - natural.width()) > 0.5 || std::abs(t.height() - natural.height()) > 0.5)
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(exposed, img, source);
}

// The pixel under the pointer: the one whose square holds it. The toolkit
// may round a position to whole pixels, which gives the second device row of
// a pixel at 200 % to the pixel below; the event's position or its global
// one may keep the fraction.
QPoint GraphImageView::pixelAt(const QSinglePointEvent* e) {
    auto whole = [](QPointF p) { return p.x() == std::floor(p.x()) && p.y() == std::floor(p.y()); };
    QPointF at = e->position();
    if (whole(at)) at = mapFromGlobal(e->globalPosition());
    // A whole position on a screen of several device pixels per pixel may
    // have been rounded from a half.
    pointerRounded_ = devicePixelRatioF() > 1 && whole(at);
    return {static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))};
}

void GraphImageView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = pixelAt(e);
    if (onMouseMove) onMouseMove(p.x(), p.y());
    QWidget::mouseMoveEvent(e);
}

void GraphImageView::leaveEvent(QEvent* e) {
    if (onMouseLeave) onMouseLeave();
    QWidget::leaveEvent(e);
}

void GraphImageView::mousePressEvent(QMouseEvent* e) {
    const QPoint p = pixelAt(e);
    if (e->button() == Qt::LeftButton && onMouseDown) onMouseDown(p.x(), p.y());
    if ((e->button() == Qt::LeftButton || e->button() == Qt::MiddleButton) && panButton_ == Qt::NoButton) {
        panButton_ = e->button();
        if (onPanStart) onPanStart(p.x(), p.y(), e->button());
    }
    QWidget::mousePressEvent(e);
}

void GraphImageView::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = pixelAt(e);
    if (e->button() == Qt::LeftButton && onMouseUp) onMouseUp();
    if (e->button() == panButton_) {
        panButton_ = Qt::NoButton;
        if (onPanEnd) onPanEnd(p.x(), p.y());
    }
    QWidget::mouseReleaseEvent(e);
}

void GraphImageView::wheelEvent(QWheelEvent* e) {
    wheelAngle_ += e->angleDelta().y();
    const int notches = wheelAngle_ / 120;
    wheelAngle_ -= notches * 120;
    if (notches != 0 && onWheel) {
        const QPoint p = pixelAt(e);
        onWheel(p.x(), p.y(), notches);
    }
    e->accept();
}

void GraphImageView::keyPressEvent(QKeyEvent* e) {
    // Each branch below also tests its handler, so a key without one goes on to QWidget. Ctrl with
    // "=" counts as plus because many keyboards have "+" on that key with Shift.
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (e->matches(QKeySequence::Copy) && onCopy) {
        onCopy();
    } else if (ctrl && (e->key() == Qt::Key_Plus || e->key() == Qt::Key_Equal) && onZoomKey) {
        onZoomKey(1);
    } else if (ctrl && e->key() == Qt::Key_Minus && onZoomKey) {
        onZoomKey(-1);
    } else if (e->key() == Qt::Key_Home && e->modifiers() == Qt::NoModifier && onHome) {
        onHome();
    } else {
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}

void GraphImageView::contextMenuEvent(QContextMenuEvent* e) {
    if (onContextMenu) onContextMenu(e->pos());
}

void GraphImageView::copyToClipboard() {
    auto* data = new QMimeData;
    data->setImageData(logicalImage());
    // Both forms travel in one QMimeData, so the pasting program can choose. The clipboard takes
    // ownership of data.
    data->setData("image/svg+xml", svgBytes(recorder_.picture()));
    QGuiApplication::clipboard()->setMimeData(data);
}

void GraphImageView::printOn(QPrinter& printer) {
    QPainter p(&printer);
    // The painter's origin is the printable area's corner.
    const QSize area = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    paintPictureFitted(recorder_.picture(), p, QRectF(QPointF(0, 0), QSizeF(area)));
}

// The raster picture at the picture's own size, however finely it was drawn.
QImage GraphImageView::logicalImage() {
    // A copy, so the scaling and the new ratio leave the canvas as it is. A 400 x 300 picture
    // drawn at ratio 2 holds 800 x 600 pixels and comes back as 400 x 300.
    QImage img = canvas_.image();
    if (img.devicePixelRatio() != 1) {
        img = img.scaled(canvas_.width(), canvas_.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        img.setDevicePixelRatio(1);
    }
    return img;
}

bool GraphImageView::Picture::save(const std::string& file, Format format, std::string& reason) {
    switch (format) {
    case Format::Svg: return writePicture(view_.recorder_.picture(), file, PictureFormat::Svg, systemAtomicWriter(), reason);
    case Format::Pdf: return writePicture(view_.recorder_.picture(), file, PictureFormat::Pdf, systemAtomicWriter(), reason);
    case Format::Png: return writePicture(view_.logicalImage(), file, PictureFormat::Png, systemAtomicWriter(), reason);
    case Format::Jpeg: return writePicture(view_.logicalImage(), file, PictureFormat::Jpeg, systemAtomicWriter(), reason);
    // Leaves the switch for the return below, which gives the function a result on each path.
    case Format::Bmp: break;
    }
    return writePicture(view_.logicalImage(), file, PictureFormat::Bmp, systemAtomicWriter(), reason);
}

void GraphImageView::Picture::copyText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void GraphImageView::Picture::print() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, view_.window());
    // A cancelled dialog returns before a painter is opened on the printer, so no print job
    // begins.
    if (dialog.exec() != QDialog::Accepted) return;
    view_.printOn(printer);
}

}  // namespace qv
