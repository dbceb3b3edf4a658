#include "Binder.h"
#include "HintSwitch.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFont>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QTableView>
#include <QToolTip>

namespace qv {

namespace {
QString& copyCaption() {
    static QString text = QStringLiteral("Copy");
    return text;
}

QString& copyLimitCaption() {
    static QString text = QStringLiteral("At most %1 rows can be copied at a time.");
    return text;
}
}  // namespace

QString copyText() { return copyCaption(); }
void setCopyText(const QString& text) { copyCaption() = text; }
QString copyLimitText() { return copyLimitCaption(); }
void setCopyLimitText(const QString& text) { copyLimitCaption() = text; }

QString selectedCellsText(const QTableView* view) {
    const QItemSelectionModel* sel = view->selectionModel();
    const QAbstractItemModel* model = view->model();
    if (!sel || !model) return {};
    QString out;
    // One contiguous block at most (the grids select that way); rows in order.
    for (const QItemSelectionRange& range : sel->selection()) {
        for (int r = range.top(); r <= range.bottom(); ++r) {
            for (int c = range.left(); c <= range.right(); ++c) {
                if (c > range.left()) out += QLatin1Char('\t');
                out += model->index(r, c).data().toString();
            }
            out += QLatin1Char('\n');
        }
    }
    return out;
}

void centreOnScreen(QWidget* window) {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect r = window->frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        window->move(r.topLeft());
    }
}

void showCentred(QWidget* window) {
    centreOnScreen(window);
    window->show();
    window->raise();
    window->activateWindow();
}

void Binder::pushCommon(QWidget* w, const TControl& c) {
    // The widget's own setting, not isEnabled(): while the window is disabled (a
    // wait window is up) every child reads as disabled, and a control switched
    // off meanwhile would light up again with the window.
    if (w->testAttribute(Qt::WA_ForceDisabled) == c.Enabled) w->setEnabled(c.Enabled);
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
    if (role == Qt::DisplayRole) return QString::fromStdString(grid_.cell(index.column(), row));
    if (role == Qt::ToolTipRole) return toolTipText(QString::fromStdString(grid_.cell(index.column(), row)), nullptr);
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
    f.setPixelSize(PixelSize);
    f.setBold(true);
    setFont(f);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

ResultPanel::Fit ResultPanel::fit() const {
    const int room = contentsRect().width() - 2 * margin() - 4;
    QFont f = font();
    // Every glyph is at least a pixel wide: a text of more characters than the
    // room has pixels never fits, and measuring it at each size would take long.
    const bool tooLong = text().size() > room;
    for (int px = PixelSize; px >= MinPixelSize && !tooLong; --px) {
        f.setPixelSize(px);
        if (QFontMetrics(f).horizontalAdvance(text()) <= room) return {px, text()};
    }
    f.setPixelSize(MinPixelSize);
    return {MinPixelSize, QFontMetrics(f).elidedText(text(), Qt::ElideRight, std::max(0, room))};
}

void ResultPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawFrame(&p);
    const Fit ft = fit();
    QFont f = font();
    f.setPixelSize(ft.pixelSize);
    p.setFont(f);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(contentsRect(), static_cast<int>(alignment()), ft.shown);
}

namespace {
std::function<QString(const QString&)>& longTipMaker() {
    static std::function<QString(const QString&)> make;
    return make;
}

// Each line of t broken into lines of perLine characters at most.
QString wrapLines(const QString& t, int perLine) {
    QString out;
    const QStringList lines = t.split(QLatin1Char('\n'));
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (k) out += QLatin1Char('\n');
        const QString& line = lines[k];
        for (qsizetype i = 0; i < line.size(); i += perLine) {
            if (i) out += QLatin1Char('\n');
            out += line.mid(i, perLine);
        }
    }
    return out;
}
}  // namespace

void setLongTipMaker(std::function<QString(const QString&)> make) { longTipMaker() = std::move(make); }

// A number of thousands of digits has no blank to break at: the tip is broken
// into lines that fit the screen, and a text that would not fit it even so is
// told in short.
QString toolTipText(const QString& t, const QWidget* over) {
    const QScreen* s = over && over->screen() ? over->screen() : QGuiApplication::primaryScreen();
    const QRect screen = s ? s->availableGeometry() : QRect(0, 0, 1000, 700);
    const QFontMetrics fm(QToolTip::font());
    const int perLine = std::max(20, screen.width() * 9 / 10 / std::max(1, fm.horizontalAdvance(QLatin1Char('0'))));
    const int lines = std::max(5, screen.height() * 8 / 10 / std::max(1, fm.lineSpacing()));
    if (t.size() <= perLine) return t;
    if (t.size() / perLine + 1 > lines && longTipMaker()) return wrapLines(longTipMaker()(t), perLine);
    return wrapLines(t, perLine);
}

QString ResultPanel::wholeText() const { return toolTipText(text(), this); }

bool ResultPanel::event(QEvent* e) {
    // A cut text shows whole in the tool tip, whatever else the panel's hint says.
    if (e->type() == QEvent::ToolTip && elided()) {
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), wholeText(), this, {}, 30000);
        return true;
    }
    return QLabel::event(e);
}

void ResultPanel::mouseMoveEvent(QMouseEvent* e) {
    if (onMouseMove) onMouseMove();
    const QString tip = elided() ? wholeText() : hintsShown() ? toolTip() : QString();
    if (!tip.isEmpty()) QToolTip::showText(e->globalPosition().toPoint(), tip, this, {}, 30000);
    QLabel::mouseMoveEvent(e);
}

void ResultPanel::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    menu.addAction(copyText(), this, [this] { QGuiApplication::clipboard()->setText(text()); });
    menu.exec(e->globalPos());
}

}  // namespace qv
