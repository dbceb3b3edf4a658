#pragma once
// A view of a string grid of any length. Qt's item views place rows by pixel
// offsets in an int, so a table past some 60 million rows draws nothing; here
// the vertical scroll bar stands for rows (scaled down when there are more rows
// than it can count), rows are drawn straight from the grid, and the keys and
// the wheel move by whole rows, so that every row of billions can be reached.

#include <QAbstractScrollArea>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/RowScrollBar.h"
#include "forms/Controls.h"

class QHeaderView;

namespace qv {

class LongTableView : public QAbstractScrollArea {
public:
    // A copy of more rows than this is refused: the clipboard is no place for an export.
    static constexpr std::int64_t CopyRowLimit = 1000000;
    // The scroll bar's own range; longer tables map its values onto rows.
    static constexpr int BarSteps = static_cast<int>(RowScrollBar::Steps);

    explicit LongTableView(const TStringGrid& grid, QWidget* parent = nullptr);

    // Takes the grid's row and column counts, widths and titles as they are now.
    void refresh();

    // Rows below the fixed title row, and what they show.
    std::int64_t rowCount() const { return rows_; }
    int columnCount() const { return cols_; }
    QString cellText(std::int64_t row, int col) const;
    int rowHeight() const { return rowHeight_; }
    QHeaderView* header() const { return header_; }

    // The first row in view, and rows brought into view.
    std::int64_t topRow() const { return top_; }
    void scrollToRow(std::int64_t row);
    // The row shown at a point of the viewport (-1 below the last).
    std::int64_t rowAt(int y) const;

    struct Cell {
        std::int64_t row = 0;
        int col = 0;
    };
    // A block of cells from anchor to current; the current cell is brought into view.
    void select(Cell anchor, Cell current);
    void selectAll();
    void clearSelection() { selected_ = false; viewport()->update(); }
    bool hasSelection() const { return selected_; }
    Cell current() const { return current_; }
    std::int64_t selectedRowCount() const;
    // The selected cells as tab-separated rows, one line a row.
    QString selectedText() const;
    // Puts the selection on the clipboard, or, past CopyRowLimit rows, calls onCopyRefused.
    void copy();
    std::function<void()> onCopyRefused;
    // The first row in view moved (to the control's TopRow); the column widths
    // or the rows changed (a wrap of the rows may follow).
    std::function<void(std::int64_t)> onTopChanged;
    std::function<void()> onLayoutChanged;

    // The cells of the last paint, in the order drawn.
    struct Painted {
        std::int64_t row;
        int col;
        QString text;
    };
    const std::vector<Painted>& lastPainted() const { return painted_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* e) override;

private:
    std::int64_t fullRowsInView() const;
    RowScrollBar bar() const;
    std::int64_t maxTop() const;
    int barMaximum() const;
    int barValueOf(std::int64_t top) const;
    std::int64_t topOfBarValue(int value) const;
    void setTop(std::int64_t top);
    void reportTop();
    void updateBars();
    void placeHeader();
    int columnLeft(int col) const;
    int columnWidth(int col) const;
    int totalWidth() const;
    Cell cellAt(const QPoint& p) const;
    void moveCurrent(Cell to, bool extend);
    bool isSelected(std::int64_t row, int col) const;
    void onBarValue(int value);

    const TStringGrid& grid_;
    QHeaderView* header_ = nullptr;
    class HeaderModel* headerModel_ = nullptr;
    std::int64_t rows_ = 0;
    int cols_ = 0;
    int rowHeight_ = 20;
    std::int64_t top_ = 0;
    std::int64_t seenTop_ = 0;  // the control's TopRow as last taken or reported
    Cell anchor_, current_;
    bool selected_ = false;
    bool dragging_ = false;
    bool settingBar_ = false;
    int barAction_ = 0;  // the scroll bar's last step, applied to the rows when its value follows
    int wheelRest_ = 0;  // a wheel turn short of a notch
    std::vector<Painted> painted_;
};

}  // namespace qv
