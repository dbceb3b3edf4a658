#include "Binder.h"

#include <QFont>
#include <QMouseEvent>
#include <QPalette>
#include <QToolTip>

namespace qv {

void Binder::pushCommon(QWidget* w, const TControl& c) {
    if (w->isEnabled() != c.Enabled) w->setEnabled(c.Enabled);
    if (w->isHidden() == c.Visible) w->setVisible(c.Visible);
    QString hint = QString::fromStdString(c.Hint);
    if (w->toolTip() != hint) w->setToolTip(hint);
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_ < 0 ? 0 : rows_;
}
int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_ < 0 ? 0 : cols_;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    int row = index.row() + grid_.FixedRows;
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return QString::fromStdString(grid_.cell(index.column(), row));
    if (role == Qt::BackgroundRole && index.column() < grid_.FixedCols)
        return QPalette().brush(QPalette::Button);
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole || o != Qt::Horizontal || grid_.FixedRows == 0) return {};
    return QString::fromStdString(grid_.cell(section, 0));
}

void GridModel::refresh() {
    int rows = std::max(0, grid_.RowCount - grid_.FixedRows);
    if (rows != rows_ || grid_.ColCount != cols_ || grid_.Source.get() != source_) {
        beginResetModel();
        rows_ = rows;
        cols_ = grid_.ColCount;
        source_ = grid_.Source.get();
        endResetModel();
        return;
    }
    if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
    if (cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
}

ResultPanel::ResultPanel(QWidget* parent) : QLabel(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
    setMouseTracking(true);
    setMinimumHeight(34);
    setToolTipDuration(30000);
    QFont f = font();
    f.setPixelSize(20);
    f.setBold(true);
    setFont(f);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ResultPanel::mouseMoveEvent(QMouseEvent* e) {
    if (onMouseMove) onMouseMove();
    if (!toolTip().isEmpty()) QToolTip::showText(e->globalPosition().toPoint(), toolTip(), this, {}, 30000);
    QLabel::mouseMoveEvent(e);
}

}  // namespace qv
