/*
 * Shows a grid with 64-bit row numbers by painting just the rows in view, with no item view
 * holding the rest. The state it turns on is top_, the first row shown: refresh() takes it from
 * the grid, scroll bar, wheel, keys and mouse change it, and paintEvent() starts from it. Rows
 * count from 0 below the grid's fixed rows, while column positions and widths come from a separate
 * QHeaderView. Row count, column count and row height are cached, so refresh() has to run after
 * the grid changes.
 */
#include "LongTableView.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace qv {

// The title row of the grid as the columns of a header; it holds no rows.
class HeaderModel : public QAbstractTableModel {
public:
    HeaderModel(const TStringGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}
    int rowCount(const QModelIndex& = {}) const override { return 0; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_; }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        // Without a fixed row, grid row 0 is data, so it must not turn up as a title.
        if (role != Qt::DisplayRole || o != Qt::Horizontal || grid_.FixedRows == 0) return {};
        return QString::fromStdString(grid_.cell(section, 0));
    }
    // Runs before LongTableView::refresh() sets the widths, because the header needs its sections
    // before they can be resized. A new column count takes a model reset; otherwise the titles are
    // just announced as changed, and with no columns the range 0 to -1 is not sent at all.
    void refresh() {
        if (cols_ != grid_.ColCount) {
            beginResetModel();
            cols_ = grid_.ColCount;
            endResetModel();
        } else if (cols_ > 0) {
            emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
        }
    }

private:
    // Held by reference: the grid must outlive the model.
    const TStringGrid& grid_;
    // The count last announced to the header, kept apart from ColCount so that it changes only
    // between beginResetModel() and endResetModel().
    int cols_ = 0;
};

namespace {
// Text of a cell starts this far from its left edge; the divisor lists are
// broken to end three pixels before the column's edge, so they never need eliding.
constexpr int TextMargin = 2;
}  // namespace

LongTableView::LongTableView(const TStringGrid& grid, QWidget* parent) : QAbstractScrollArea(parent), grid_(grid) {
    setFocusPolicy(Qt::StrongFocus);
    headerModel_ = new HeaderModel(grid_, this);
    header_ = new QHeaderView(Qt::Horizontal, this);
    header_->setModel(headerModel_);
    header_->setHighlightSections(false);
    header_->setSectionsClickable(true);
    header_->setSectionResizeMode(QHeaderView::Interactive);
    header_->setDefaultAlignment(Qt::AlignCenter);
    // Fires for the user's drags and also for each width that refresh() changes. In the latter
    // case onLayoutChanged runs while rows_ still holds the old count.
    connect(header_, &QHeaderView::sectionResized, this, [this] {
        updateBars();
        viewport()->update();
        if (onLayoutChanged) onLayoutChanged();
    });
    // A click on a title selects its whole column, as in the item views.
    connect(header_, &QHeaderView::sectionClicked, this, [this](int col) {
        // select() scrolls to the current cell, here the last row, so the old top is put back
        // afterwards.
        const std::int64_t top = top_;
        select({0, col}, {rows_ - 1, col});
        setTop(top);
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        header_->setOffset(v);
        viewport()->update();
    });
    // Qt emits actionTriggered before the value changes, so onBarValue() finds here which kind of
    // step led to the new value.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) { barAction_ = action; });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { onBarValue(v); });
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void LongTableView::refresh() {
    rowHeight_ = fontMetrics().height() + 6;
    headerModel_->refresh();
    cols_ = grid_.ColCount;
    bool changed = false;
    // ColWidths may be shorter than the column count; columns beyond it keep the width the header
    // has.
    for (int i = 0; i < cols_ && static_cast<size_t>(i) < grid_.ColWidths.size(); ++i)
        if (header_->sectionSize(i) != grid_.ColWidths[static_cast<size_t>(i)]) {
            header_->resizeSection(i, grid_.ColWidths[static_cast<size_t>(i)]);
            changed = true;
        }
    const std::int64_t rows = std::max<std::int64_t>(0, grid_.rowTotal() - grid_.FixedRows);
    if (rows != rows_) {
        rows_ = rows;
        // What was selected in the old rows means nothing in the new ones.
        selected_ = false;
        // anchor_ can keep its old value, as it is read only while selected_ is true.
        current_ = {};
        changed = true;
    }
    // The inner max keeps the upper bound at 0 for an empty table; std::clamp is undefined when
    // the upper bound is below the lower.
    current_.row = std::clamp<std::int64_t>(current_.row, 0, std::max<std::int64_t>(0, rows_ - 1));
    current_.col = std::clamp(current_.col, 0, std::max(0, cols_ - 1));
    header_->setVisible(grid_.FixedRows > 0);
    placeHeader();
    // The comparison is with the top last reported, not with top_. If TopRow still equals it,
    // nobody else moved the grid and the user's scroll position stands.
    if (grid_.TopRow != seenTop_) top_ = grid_.TopRow;  // the logic shows a row
    // updateBars() also clamps top_, so it comes before reportTop(), which must pass on a row that
    // can really be the top.
    updateBars();
    reportTop();
    viewport()->update();
    if (changed && onLayoutChanged) onLayoutChanged();
}

// seenTop_ is set before the callback: if that stores the new top in the grid and leads back to
// refresh(), the change is not mistaken for a move by the logic.
void LongTableView::reportTop() {
    seenTop_ = top_;
    if (grid_.TopRow != top_ && onTopChanged) onTopChanged(top_);
}

// Takes a row of the view and adds the fixed rows: with FixedRows 1, row 0 reads grid row 1.
// Positions outside the table give an empty text.
QString LongTableView::cellText(std::int64_t row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return {};
    return QString::fromStdString(grid_.cellAt(col, grid_.FixedRows + row));
}

// A row cut by the bottom edge does not count: 205 pixels at 20 a row give 10. The result is at
// least 1, so that paging still moves in a very low window.
std::int64_t LongTableView::fullRowsInView() const {
    return std::max<std::int64_t>(1, viewport()->height() / std::max(1, rowHeight_));
}

// Built anew on each call, so it fits the present row count and viewport height.
RowScrollBar LongTableView::bar() const { return {rows_, fullRowsInView()}; }

std::int64_t LongTableView::maxTop() const { return bar().lastTop(); }

int LongTableView::barMaximum() const { return bar().maximum(); }

int LongTableView::barValueOf(std::int64_t top) const { return bar().valueOf(top); }

std::int64_t LongTableView::topOfBarValue(int value) const { return bar().topOf(value); }

// Fits both bars to the contents and clamps top_ without reporting it. While settingBar_ is set,
// onBarValue() ignores the signals of setRange() and setValue(); otherwise a mere change of range
// would be taken for scrolling and move top_. The range goes in before the value, which the bar
// limits to its range.
void LongTableView::updateBars() {
    settingBar_ = true;
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, barMaximum());
    v->setPageStep(bar().pageStep());
    v->setSingleStep(1);
    top_ = std::clamp<std::int64_t>(top_, 0, maxTop());
    v->setValue(barValueOf(top_));
    QScrollBar* h = horizontalScrollBar();
    // Columns 900 pixels wide in a viewport of 600 give the range 0 to 300; columns that fit give
    // 0.
    h->setRange(0, std::max(0, totalWidth() - viewport()->width()));
    h->setPageStep(std::max(1, viewport()->width()));
    h->setSingleStep(20);
    settingBar_ = false;
}

// Moves the view from code rather than from the bar. The bar is set under settingBar_, so that its
// value is not turned back into a row and does not overwrite top_.
void LongTableView::setTop(std::int64_t top) {
    top = std::clamp<std::int64_t>(top, 0, maxTop());
    if (top == top_) return;
    top_ = top;
    settingBar_ = true;
    verticalScrollBar()->setValue(barValueOf(top_));
    settingBar_ = false;
    reportTop();
    viewport()->update();
}

void LongTableView::onBarValue(int value) {
    // Taken and cleared before the early return, so that an action cannot stick to a later,
    // unrelated change of value.
    const int action = barAction_;
    barAction_ = 0;
    if (settingBar_) return;
    // Steps of the bar move by rows, whatever a value stands for; a drag goes where the thumb is.
    std::int64_t top = topOfBarValue(value);
    // On a scaled bar the steps are worked out from top_ instead of the value: with top_ 1000 and
    // 30 full rows in view, a page down gives 1030. A drag, or a change without an action, falls
    // to the default and keeps the row of the value.
    if (bar().scaled()) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: top = top_ + 1; break;
        case QAbstractSlider::SliderSingleStepSub: top = top_ - 1; break;
        case QAbstractSlider::SliderPageStepAdd: top = top_ + fullRowsInView(); break;
        case QAbstractSlider::SliderPageStepSub: top = top_ - fullRowsInView(); break;
        case QAbstractSlider::SliderToMinimum: top = 0; break;
        case QAbstractSlider::SliderToMaximum: top = maxTop(); break;
        default: break;
        }
    }
    top_ = std::clamp<std::int64_t>(top, 0, maxTop());
    // After a step by rows the bar may stand at a value that does not belong to top_; it is put
    // right without coming back in here.
    if (barValueOf(top_) != value) {
        settingBar_ = true;
        verticalScrollBar()->setValue(barValueOf(top_));
        settingBar_ = false;
    }
    reportTop();
    viewport()->update();
}

// Scrolls as little as needed. With top_ 100 and 10 full rows, rows 100 to 109 move nothing, row
// 95 makes the top 95, and row 110 makes it 101.
void LongTableView::scrollToRow(std::int64_t row) {
    row = std::clamp<std::int64_t>(row, 0, std::max<std::int64_t>(0, rows_ - 1));
    if (row < top_) setTop(row);
    else if (row >= top_ + fullRowsInView()) setTop(row - fullRowsInView() + 1);
}

// Gives -1 above the viewport and below the last row, which lets a press on empty space be told
// from one on a row; cellAt() clamps instead.
std::int64_t LongTableView::rowAt(int y) const {
    if (y < 0) return -1;
    const std::int64_t r = top_ + y / std::max(1, rowHeight_);
    return r < rows_ ? r : -1;
}

int LongTableView::columnLeft(int col) const { return header_->sectionPosition(col); }
int LongTableView::columnWidth(int col) const { return header_->sectionSize(col); }
int LongTableView::totalWidth() const { return header_->length(); }

// The header stands in the margin above the viewport, so the margin is set before the viewport's
// geometry is read. The resize this may cause leads back here through viewportEvent(), and ends
// there because the margin is then the same.
void LongTableView::placeHeader() {
    const int h = header_->isVisible() ? header_->sizeHint().height() : 0;
    setViewportMargins(0, h, 0, 0);
    const QRect vg = viewport()->geometry();
    header_->setGeometry(vg.left(), vg.top() - h, vg.width(), h);
}

void LongTableView::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    placeHeader();
    updateBars();
}

void LongTableView::scrollContentsBy(int, int) { viewport()->update(); }

bool LongTableView::viewportEvent(QEvent* e) {
    // The viewport can change size while the widget keeps its own, as when a scroll bar appears.
    if (e->type() == QEvent::Resize) {
        placeHeader();
        updateBars();
    }
    return QAbstractScrollArea::viewportEvent(e);
}

// The selection is the rectangle between anchor_ and current_, both included, whichever of them
// comes first.
bool LongTableView::isSelected(std::int64_t row, int col) const {
    if (!selected_) return false;
    return row >= std::min(anchor_.row, current_.row) && row <= std::max(anchor_.row, current_.row) &&
           col >= std::min(anchor_.col, current_.col) && col <= std::max(anchor_.col, current_.col);
}

void LongTableView::paintEvent(QPaintEvent*) {
    painted_.clear();
    QPainter p(viewport());
    const QPalette& pal = palette();
    const QColor gridColor = pal.color(QPalette::Mid);
    const int w = viewport()->width(), h = viewport()->height();
    const int dx = horizontalScrollBar()->value();
    const QFontMetrics fm = fontMetrics();
    int y = 0;
    for (std::int64_t r = top_; r < rows_ && y < h; ++r, y += rowHeight_) {
        for (int c = 0; c < cols_; ++c) {
            const int x = columnLeft(c) - dx, cw = columnWidth(c);
            if (x + cw <= 0 || x >= w || cw <= 0) continue;
            const QRect cell(x, y, cw, rowHeight_);
            const bool sel = isSelected(r, c);
            if (sel) p.fillRect(cell, pal.brush(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight));
            const QString text = cellText(r, c);
            // Keeps the whole text, even where it is drawn elided below. Columns scrolled out of
            // sight are not recorded.
            painted_.push_back({r, c, text});
            const QRect room = cell.adjusted(TextMargin, 0, -1, -1);
            p.setPen(pal.color(sel ? QPalette::HighlightedText : QPalette::Text));
            p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(text, Qt::ElideRight, room.width()));
            p.setPen(gridColor);
            p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
            p.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
        }
    }
    if (selected_ && hasFocus()) {
        // The current cell, as the item views mark it.
        const std::int64_t r = current_.row;
        // The extra 1 takes in a row cut by the bottom edge. The test also keeps r - top_ small
        // enough for the cast to int.
        if (r >= top_ && r < top_ + h / std::max(1, rowHeight_) + 1 && current_.col < cols_) {
            const QRect cell(columnLeft(current_.col) - dx, static_cast<int>(r - top_) * rowHeight_,
                             columnWidth(current_.col) - 1, rowHeight_ - 1);
            p.setPen(QPen(pal.color(QPalette::Text), 1, Qt::DotLine));
            p.drawRect(cell.adjusted(0, 0, -1, -1));
        }
    }
}

// Gives the nearest cell for points outside the table too, which dragging relies on: above the
// viewport it is the row before top_, right of the last column the last column. The header adds
// its own scroll offset, so pos.x() goes in unshifted.
LongTableView::Cell LongTableView::cellAt(const QPoint& pos) const {
    Cell c;
    const std::int64_t r = pos.y() < 0 ? top_ - 1 : top_ + pos.y() / std::max(1, rowHeight_);
    c.row = std::clamp<std::int64_t>(r, 0, std::max<std::int64_t>(0, rows_ - 1));
    const int col = header_->logicalIndexAt(pos.x());
    c.col = col >= 0 ? col : (pos.x() < 0 ? 0 : std::max(0, cols_ - 1));
    return c;
}

// Callers may pass cells outside the table, such as row -1 after Key_Up on the first row; they are
// clamped here. An empty table returns first, since it has no range to clamp to.
void LongTableView::select(Cell anchor, Cell current) {
    if (rows_ == 0 || cols_ == 0) return;
    auto clampCell = [this](Cell c) {
        c.row = std::clamp<std::int64_t>(c.row, 0, rows_ - 1);
        c.col = std::clamp(c.col, 0, cols_ - 1);
        return c;
    };
    anchor_ = clampCell(anchor);
    current_ = clampCell(current);
    selected_ = true;
    scrollToRow(current_.row);
    viewport()->update();
}

void LongTableView::selectAll() { select({0, 0}, {rows_ - 1, cols_ - 1}); }

// Without extend the anchor goes along, which leaves one cell selected. Extending with nothing
// selected starts at the target cell.
void LongTableView::moveCurrent(Cell to, bool extend) {
    const Cell anchor = extend && selected_ ? anchor_ : to;
    select(anchor, to);
}

// Counts both ends: anchor row 7 and current row 3 give 5.
std::int64_t LongTableView::selectedRowCount() const {
    return selected_ ? std::abs(current_.row - anchor_.row) + 1 : 0;
}

QString LongTableView::selectedText() const {
    if (!selected_) return {};
    const std::int64_t r0 = std::min(anchor_.row, current_.row), r1 = std::max(anchor_.row, current_.row);
    const int c0 = std::min(anchor_.col, current_.col), c1 = std::max(anchor_.col, current_.col);
    // copyText() is given grid rows: with FixedRows 1, view rows 3 to 7 go in as 4 to 8.
    return QString::fromStdString(grid_.copyText(grid_.FixedRows + r0, grid_.FixedRows + r1, c0, c1));
}

void LongTableView::copy() {
    // Checked before the text is built, so a refusal costs nothing and leaves the clipboard as it
    // was. Exactly CopyRowLimit rows are still copied.
    if (selectedRowCount() > CopyRowLimit) {
        if (onCopyRefused) onCopyRefused();
        return;
    }
    QGuiApplication::clipboard()->setText(selectedText());
}

void LongTableView::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (e->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    if (rows_ == 0 || cols_ == 0) return QAbstractScrollArea::keyPressEvent(e);
    const bool extend = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // May run past the table's edges in the switch; select() brings it back.
    Cell to = current_;
    const std::int64_t page = fullRowsInView();
    switch (e->key()) {
    case Qt::Key_Up: to.row -= 1; break;
    case Qt::Key_Down: to.row += 1; break;
    case Qt::Key_PageUp: to.row -= page; break;
    case Qt::Key_PageDown: to.row += page; break;
    case Qt::Key_Left: to.col -= 1; break;
    case Qt::Key_Right: to.col += 1; break;
    case Qt::Key_Home:
        if (ctrl) to.row = 0;
        else to.col = 0;
        break;
    case Qt::Key_End:
        if (ctrl) to.row = rows_ - 1;
        else to.col = cols_ - 1;
        break;
    default: return QAbstractScrollArea::keyPressEvent(e);
    }
    // The view turns first, because select() alone would scroll only as far as needed. With top_
    // 100, 10 rows a page and the cursor on 104, Page Down makes the top 110 and the cursor 114. A
    // cursor that does not land in full view keeps its old distance from the top, and select()
    // then scrolls to it.
    if (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown) {
        // The page turns with the cursor, as in the item views.
        const std::int64_t offset = current_.row - top_;
        setTop(top_ + (e->key() == Qt::Key_PageDown ? page : -page));
        to.row = std::clamp<std::int64_t>(to.row, 0, rows_ - 1);
        if (to.row >= top_ && to.row < top_ + page) {
            moveCurrent(to, extend);
            return;
        }
        to.row = std::clamp<std::int64_t>(top_ + offset, 0, rows_ - 1);
    }
    moveCurrent(to, extend);
}

void LongTableView::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    if (rows_ == 0 || cols_ == 0 || rowAt(e->position().toPoint().y()) < 0) return;
    const Cell c = cellAt(e->position().toPoint());
    if (e->button() == Qt::RightButton) {
        // A right click inside the selection keeps it; elsewhere it selects the cell under the
        // mouse.
        if (!isSelected(c.row, c.col)) select(c, c);
        return;
    }
    if (e->button() != Qt::LeftButton) return;
    moveCurrent(c, e->modifiers() & Qt::ShiftModifier);
    dragging_ = true;
}

void LongTableView::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_ || !(e->buttons() & Qt::LeftButton)) return;
    const QPoint pos = e->position().toPoint();
    // Past the top or the bottom edge the rows run by under the mouse.
    if (pos.y() < 0) setTop(top_ - 1);
    else if (pos.y() >= viewport()->height()) setTop(top_ + 1);
    // Comes after setTop(), so the cell is found with the new top. select() then scrolls on to
    // that cell, so the rows run faster the further below the edge the mouse is: with top_ 50, 10
    // rows of 20 pixels and y 250, the top becomes 51, the cell row 63 and the top 54.
    moveCurrent(cellAt(pos), true);
}

void LongTableView::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

void LongTableView::wheelEvent(QWheelEvent* e) {
    const QPoint delta = e->angleDelta();
    if (delta.x() != 0 && delta.y() == 0) {
        QApplication::sendEvent(horizontalScrollBar(), e);
        return;
    }
    // Touchpads send parts of a notch, which add up here: three deltas of 50 make 150, which is
    // one notch with 30 left over. Division rounds toward zero, so scrolling the other way works
    // alike, -150 leaving -30. A positive notch moves toward the first row.
    wheelRest_ += delta.y();
    const int notches = wheelRest_ / 120;
    wheelRest_ -= notches * 120;
    if (notches != 0) setTop(top_ - static_cast<std::int64_t>(notches) * QApplication::wheelScrollLines());
    e->accept();
}

}  // namespace qv
