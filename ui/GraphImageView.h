#pragma once
// The graph page's picture on the desktop: the plotter draws into a QImage of
// the picture's device pixels, and this widget shows it, 1:1 or stretched over
// its own size. While a drawing runs only the strip of each new column is
// repainted. Pointer moves, presses and releases go to the page's handlers.

#include <QWidget>
#include <functional>

#include "ImageCanvas.h"
#include "VectorPicture.h"
#include "forms/pages/GraphPage.h"

class QPrinter;
class QSinglePointEvent;

namespace qv {

class GraphImageView : public QWidget {
public:
    explicit GraphImageView(QWidget* parent = nullptr);

    // What the page draws on and saves.
    GraphPicture& picture() { return picture_; }
    // The picture as drawn so far, as pixels and as drawing calls.
    const QImage& image() { return canvas_.image(); }
    const VectorPicture& drawing() const { return recorder_.picture(); }
    // Prints the drawing on printer, as large as its page allows.
    void printOn(QPrinter& printer);
    // The picture on the clipboard, as an image and as SVG.
    void copyToClipboard();

    void setStretch(bool on);
    // The last pointer position was whole on a screen of several device
    // pixels per pixel: the toolkit may have rounded it from a half.
    bool pointerRounded() const { return pointerRounded_; }

    std::function<void(int x, int y)> onMouseMove;
    std::function<void(int x, int y)> onMouseDown;
    std::function<void()> onMouseUp;
    std::function<void()> onMouseLeave;
    // Navigation: whole wheel notches (positive: closer) at a point, a pan
    // with the left or middle button from its press to its release, the zoom
    // keys (Ctrl + "+" / "-"), and Home.
    std::function<void(int x, int y, int notches)> onWheel;
    std::function<void(int x, int y, Qt::MouseButton button)> onPanStart;
    std::function<void(int x, int y)> onPanEnd;
    std::function<void(int notches)> onZoomKey;
    std::function<void()> onHome;
    // The context menu's item that runs onHome.
    QAction* homeAction = nullptr;
    // The context menu asked for at a point of the widget.
    std::function<void(QPoint at)> onContextMenu;
    std::function<void()> onCopy;  // Ctrl+C while the picture has the focus

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    class Picture : public GraphPicture {
    public:
        explicit Picture(GraphImageView& view) : view_(view) {}
        Canvas& canvas() override { return view_.recorder_; }
        void columnDrawn(int column) override { view_.updateColumns(column - 1, column); }
        void redraw() override { view_.update(); }
        void setSmooth(bool on) override { view_.canvas_.setSmooth(on); }
        void setPixelRatio(double r) override { view_.canvas_.setPixelRatio(r); }
        bool save(const std::string& file, Format format, std::string& reason) override;
        void copy() override { view_.copyToClipboard(); }
        void copyText(const std::string& text) override;
        void print() override;

    private:
        GraphImageView& view_;
    };

    // Where the picture stands in the widget, in widget pixels.
    QRectF target();
    // Repaints the widget's strip that shows picture columns first to last
    // (the line to a column starts in the column before it).
    void updateColumns(int first, int last);
    QImage logicalImage();
    QPoint pixelAt(const QSinglePointEvent* e);

    ImageCanvas canvas_;
    // Every drawing call reaches the image through the recorder.
    PictureRecorder recorder_{&canvas_};
    Picture picture_{*this};
    bool stretch_ = false;
    bool pointerRounded_ = false;
    int wheelAngle_ = 0;  // eighths of a degree not yet a whole notch (touchpads)
    Qt::MouseButton panButton_ = Qt::NoButton;
};

}  // namespace qv
