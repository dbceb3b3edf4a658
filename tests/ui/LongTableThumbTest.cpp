// The thumb of a long table's scroll bar dragged with the mouse to the end of
// a table of 2^33 rows: the last row shows whole at the bottom, and the row
// before the end is one step back.

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest>
#include <climits>
#include <memory>

#include "LongTableView.h"

using namespace qv;

namespace {

// A table of any length whose cells name their row and column.
struct NamedRows : GridSource {
    std::int64_t rows;
    explicit NamedRows(std::int64_t n) : rows(n) {}
    int rowCount() const override { return INT_MAX - 1; }
    std::string cell(int col, int row) const override { return longCell(col, row); }
    std::int64_t longRowCount() const override { return rows; }
    std::string longCell(int col, std::int64_t row) const override {
        return row >= 0 && row < rows ? "r" + std::to_string(row) + "c" + std::to_string(col) : std::string();
    }
};

QRect thumbOf(QScrollBar* bar) {
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
}

}  // namespace

class LongTableThumbTest : public QObject {
    Q_OBJECT

    static constexpr std::int64_t Rows = std::int64_t{1} << 33;
    TStringGrid grid;
    std::unique_ptr<LongTableView> view;

    // Draws the view now; the rows drawn whole, each with its three texts.
    QMap<std::int64_t, QStringList> drawnWhole() {
        view->viewport()->repaint();
        QMap<std::int64_t, QStringList> out;
        const int height = view->viewport()->height();
        for (const auto& p : view->lastPainted())
            if ((p.row - view->topRow() + 1) * view->rowHeight() <= height) out[p.row] << p.text;
        return out;
    }
    static QStringList named(std::int64_t row) {
        return {QStringLiteral("r%1c0").arg(row), QStringLiteral("r%1c1").arg(row), QStringLiteral("r%1c2").arg(row)};
    }
    // Presses the thumb, drags it down in steps to past the bar's end, and lets go.
    void dragThumbToTheEnd() {
        QScrollBar* bar = view->verticalScrollBar();
        const QPoint from = thumbOf(bar).center();
        QTest::mousePress(bar, Qt::LeftButton, {}, from);
        QVERIFY(bar->isSliderDown());
        for (int y = from.y(); y < bar->height() + 40; y += 25) QTest::mouseMove(bar, QPoint(from.x(), y));
        QTest::mouseMove(bar, QPoint(from.x(), bar->height() + 40));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(from.x(), bar->height() + 40));
    }

private slots:
    void initTestCase() {
        grid.ColCount = 3;
        grid.FixedRows = 1;
        grid.ColWidths = {120, 120, 120};
        grid.Source = std::make_shared<NamedRows>(Rows);
        grid.RowCount = INT_MAX;  // the source's rows, more than an int counts
        view = std::make_unique<LongTableView>(grid);
        view->resize(420, 333);  // not a whole number of rows: the last one drawn is cut
        view->refresh();
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QCOMPARE(view->rowCount(), Rows);
    }

    void theThumbDraggedToTheEndShowsTheLastRow() {
        QScrollBar* bar = view->verticalScrollBar();
        QCOMPARE(view->topRow(), 0);
        QCOMPARE(drawnWhole().value(0), named(0));
        QVERIFY(bar->maximum() > 0);
        dragThumbToTheEnd();
        QCOMPARE(bar->value(), bar->maximum());
        const QMap<std::int64_t, QStringList> drawn = drawnWhole();
        QVERIFY(!drawn.isEmpty());
        QCOMPARE(drawn.lastKey(), Rows - 1);
        QCOMPARE(drawn.value(Rows - 1), named(Rows - 1));
        QCOMPARE(drawn.firstKey(), view->topRow());
        // One step back of the bar is one row back, the row before the last then at the bottom.
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(drawnWhole().lastKey(), Rows - 2);
        QCOMPARE(drawnWhole().value(Rows - 2), named(Rows - 2));
    }

    void theThumbDraggedBackToTheStartShowsTheFirstRow() {
        QScrollBar* bar = view->verticalScrollBar();
        const QPoint from = thumbOf(bar).center();
        QTest::mousePress(bar, Qt::LeftButton, {}, from);
        for (int y = from.y(); y > -40; y -= 25) QTest::mouseMove(bar, QPoint(from.x(), y));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(from.x(), -40));
        QCOMPARE(bar->value(), 0);
        QCOMPARE(view->topRow(), 0);
        QCOMPARE(drawnWhole().firstKey(), 0);
        QCOMPARE(drawnWhole().value(0), named(0));
    }

    void cleanupTestCase() { view.reset(); }
};

QTEST_MAIN(LongTableThumbTest)
#include "LongTableThumbTest.moc"
