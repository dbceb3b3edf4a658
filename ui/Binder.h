#pragma once
// Mirrors core controls onto Qt widgets. Each bound pair has a pusher that copies
// the control's state onto its widget; user edits are copied back as they happen.

#include <QAbstractTableModel>
#include <QLabel>
#include <functional>
#include <vector>

#include "forms/Controls.h"

class QWidget;

namespace qv {

class Binder {
public:
    void add(std::function<void()> pusher) { pushers_.push_back(std::move(pusher)); }
    // Copies the state of every control onto its widget.
    void push() const {
        for (const auto& p : pushers_) p();
    }

    static void pushCommon(QWidget* w, const TControl& c);

private:
    std::vector<std::function<void()>> pushers_;
};

// A string grid seen through Qt's model/view: cells are made on demand. A fixed
// title row becomes the horizontal header.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(const TStringGrid& grid, QObject* parent = nullptr) : QAbstractTableModel(parent), grid_(grid) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    // Tells the views what changed since the last refresh.
    void refresh();

private:
    const TStringGrid& grid_;
    int rows_ = -1, cols_ = -1;
    const GridSource* source_ = nullptr;
};

// A result panel: a framed caption in a large font; the mouse over it reports
// itself so that its whole text shows as a tool tip and in the status bar.
class ResultPanel : public QLabel {
public:
    explicit ResultPanel(QWidget* parent = nullptr);
    std::function<void()> onMouseMove;

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
};

}  // namespace qv
