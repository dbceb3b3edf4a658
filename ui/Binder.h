#pragma once
// Mirrors core controls onto Qt widgets. Each bound pair has a pusher that copies
// the control's state onto its widget; user edits are copied back as they happen.

#include <QAbstractTableModel>
#include <QLabel>
#include <functional>
#include <vector>

#include "forms/Controls.h"

class QTableView;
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

// The caption of the "Copy" entries of grids and panels, in the window's language.
QString copyText();
void setCopyText(const QString& text);
// What a refused copy of too many rows says; %1 stands for the limit.
QString copyLimitText();
void setCopyLimitText(const QString& text);

// A tool tip's text: broken into lines that fit the screen over which it
// shows, or, when even so it would not fit, what the long-tip maker makes of it.
QString toolTipText(const QString& text, const QWidget* over);
void setLongTipMaker(std::function<QString(const QString&)> make);

// Puts a window in the middle of the primary screen (frame included).
void centreOnScreen(QWidget* window);
// Shows a window centred, in front and with the focus.
void showCentred(QWidget* window);

// The selected cells of a grid as tab-separated rows, one line a row.
QString selectedCellsText(const QTableView* view);

// A result panel: a framed caption in a large font; the mouse over it reports
// itself so that its whole text shows as a tool tip and in the status bar.
// A number is never shown cut: a text too wide for the panel is drawn in a
// smaller font, down to MinPixelSize, and only beyond that elided at its end
// with "…", its whole text then in the tool tip.
class ResultPanel : public QLabel {
public:
    static constexpr int PixelSize = 20, MinPixelSize = 9;
    explicit ResultPanel(QWidget* parent = nullptr);
    std::function<void()> onMouseMove;

    // The font size and the text as drawn in the current width.
    struct Fit {
        int pixelSize;
        QString shown;
    };
    Fit fit() const;
    bool elided() const { return fit().shown != text(); }
    // The whole text as the tool tip shows it.
    QString wholeText() const;

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
};

}  // namespace qv
