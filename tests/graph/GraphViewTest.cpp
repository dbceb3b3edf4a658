// The view's mapping of columns and rows, with its rounding rules at odd
// sizes, half pixels and a mirrored step, and the fields' moves (zoom, drag)
// that keep a point under the pointer. The drawing places its axes and points
// by the same view that the read-out rebuilds from the last drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PlotFixture.h"
#include "graph/GraphView.h"

namespace qv::test {
namespace {

TEST(GraphView, ColumnsRowsAndAxesFollowTheirRoundingRules) {
    struct Case {
        const char* what;
        int W, H;
        long double step, centerX, centerY;  // the centre in pixels, as TMainGraph keeps it
        std::int64_t middleColumn, middleRow, rowZero, axisColumn, axisRow;
        long double column, xThere;  // columnX(column) == xThere
    };
    const Case cases[] = {
        {"even sides, centred", 200, 100, 0.5L, 0, 0, 100, 50, 50, 100, 50, 0, -50},
        // 5 / 2 = 2.5 rounds to 2, but 2.5 + 1 to 4: the x axis stands one row below y = 0.
        {"odd sides, odd centre row", 7, 5, 0.5L, 0, 1, 3, 2, 3, 4, 4, 3, 0},
        // x = 0 lies between columns 1 and 2; the centre's -1.5 pixels round to -2.
        {"half pixels", 7, 5, 0.5L, -1.5L, 0.5L, 3, 2, 2, 2, 2, 1, -0.25L},
        {"mirrored step", 8, 6, -0.25L, 2, -3, 4, 3, 0, 6, 0, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GraphView v = GraphView::ofPixels(c.W, c.H, c.step, c.centerX, c.centerY);
        EXPECT_EQ(GraphView::middleColumn(c.W), c.middleColumn);
        EXPECT_EQ(GraphView::middleRow(c.H), c.middleRow);
        EXPECT_EQ(v.rowZero(), c.rowZero);
        EXPECT_EQ(v.axisColumn(), c.axisColumn);
        EXPECT_EQ(v.axisRow(), c.axisRow);
        EXPECT_EQ(v.columnX(c.column), c.xThere);
        EXPECT_EQ(v.columnHalfWidth(), std::fabs(c.step) / 2);
        // Every row, also beyond the picture, shows a y that is placed back in it.
        for (std::int64_t r = -3; r <= c.H + 3; ++r) EXPECT_EQ(v.rowOf(v.rowY(static_cast<long double>(r))), r) << r;
        // Rows grow downwards, whatever the sign of the step makes of y.
        EXPECT_EQ(v.rowY(static_cast<long double>(c.rowZero - 1)), c.step);
    }
}

TEST(GraphView, AValueBetweenTwoRowsGoesToTheEvenOneAndAFarOneIsHeld) {
    const GraphView v = GraphView::ofPixels(200, 100, 0.5L, 0, 0);
    EXPECT_EQ(v.rowOf(0.25L), 50);   // half a row up: 0.5 rounds to 0
    EXPECT_EQ(v.rowOf(0.75L), 48);   // 1.5 rounds to 2
    EXPECT_EQ(v.rowOf(-0.25L), 50);
    EXPECT_EQ(v.rowOf(-0.75L), 52);
    // Far beyond the picture the row keeps its direction instead of wrapping.
    EXPECT_EQ(v.rowOf(1e30L), 50 - (std::int64_t{1} << 60));
    EXPECT_EQ(v.rowOf(-1e30L), 50 + (std::int64_t{1} << 60));
    // y / Step beyond the extended range is an arithmetic error, as the engine's.
    const GraphView tiny = GraphView::ofPixels(200, 100, 1e-4000L, 0, 0);
    EXPECT_THROW(tiny.rowOf(1e4000L), ArithmeticError);
}

TEST(ViewFields, ZoomAndDragKeepThePointUnderThePointer) {
    const ViewFields f{200, 100, 0.05L, 0, 0};
    EXPECT_EQ(f.xAt(100), 0);  // the middle pixel shows the centre fields
    EXPECT_EQ(f.yAt(50), 0);

    // Zooming about (140, 30) to 0.04: X = 2 - 40 * 0.04, Y = 1 - 20 * 0.04.
    const ViewFields z = f.zoomedAbout(140, 30, 0.04L);
    EXPECT_EQ(z.Step, 0.04L);
    EXPECT_NEAR(static_cast<double>(z.X), 0.4, 1e-15);
    EXPECT_NEAR(static_cast<double>(z.Y), 0.2, 1e-15);
    EXPECT_NEAR(static_cast<double>(z.xAt(140)), static_cast<double>(f.xAt(140)), 1e-15);
    EXPECT_NEAR(static_cast<double>(z.yAt(30)), static_cast<double>(f.yAt(30)), 1e-15);
    // About the middle the centre stays exactly (odd sides: the view's middle row).
    const ViewFields odd{201, 151, 0.013L, 1.7L, -2.3L};
    const ViewFields m = odd.zoomedAbout(GraphView::middleColumn(201), GraphView::middleRow(151), 0.01L);
    EXPECT_EQ(m.X, 1.7L);
    EXPECT_EQ(m.Y, -2.3L);

    // A drag 40 right and 20 up brings the pressed point under the pointer.
    const ViewFields p = f.panned(40, -20);
    EXPECT_NEAR(static_cast<double>(p.X), -2, 1e-15);
    EXPECT_NEAR(static_cast<double>(p.Y), -1, 1e-15);
    EXPECT_EQ(p.Step, f.Step);
    EXPECT_NEAR(static_cast<double>(p.xAt(140)), static_cast<double>(f.xAt(100)), 1e-15);
    EXPECT_NEAR(static_cast<double>(p.yAt(30)), static_cast<double>(f.yAt(50)), 1e-15);
}

// The frame and the plain drawer place what they draw by the view that the
// read-out rebuilds from the last drawing: at an odd size with the centre on
// half pixels, where the axes and the rows of y = 0 part.
TEST_F(PlotTest, TheDrawingPlacesAxesAndPointsByTheViewOfTheLastDrawing) {
    in.Width = 201;
    in.Height = 151;
    in.CenterXText = "0,025";
    in.CenterYText = "0,025";
    in.Slots[0].Formula = "x+0,01";  // y / Step keeps clear of half rows
    in.Slots[0].IsLine = false;      // dots: one pixel per column
    ASSERT_EQ(build().end, GraphResult::Completed);
    const GraphView v = GraphView::of(graph, 201, 151);
    EXPECT_EQ(v.axisColumn(), 100);  // 100.5 rounds to 100
    EXPECT_EQ(v.axisRow(), 76);      // 75.5 rounds to 76, while y = 0 is row 76 too (76 + 0)
    bool vertical = false, horizontal = false;
    for (const DrawnLine& l : canvas.linesIn(Black)) {
        if (l.x1 == l.x2 && l.x1 == v.axisColumn()) vertical = true;
        if (l.y1 == l.y2 && l.y1 == v.axisRow()) horizontal = true;
    }
    EXPECT_TRUE(vertical);
    EXPECT_TRUE(horizontal);
    int points = 0;
    for (const DrawnPixel& p : canvas.pixelsIn(Blue)) {
        EXPECT_EQ(p.y, v.rowOf(v.columnX(p.x) + 0.01L)) << p.x;
        ++points;
    }
    EXPECT_GT(points, 100);
}

// Each formula of a slot carries its kind, also those of an equation set.
TEST_F(PlotTest, EveryFormulaOfASlotCarriesItsKind) {
    home.write("Data/Equations/three.qv2",
               "Quorvanta version 2.05\r\n3\r\nx\r\n0\r\n0\r\n-x\r\n-1\r\n1\r\nx^2\r\n0\r\n2\r\n");
    in.Slots[0].Formula = "<three>";
    build();
    const TGrph& slot = graph.Graph[0];
    ASSERT_EQ(slot.Count, 3);
    ASSERT_EQ(slot.Kinds.size(), slot.Formulas.size());
    for (CurveKind k : slot.Kinds) EXPECT_EQ(k, CurveKind::Explicit);
    in.Slots[0].Formula = "x";
    build();
    EXPECT_EQ(graph.Graph[0].Kinds.size(), 1u);
    EXPECT_EQ(graph.Graph[0].Kinds.size(), graph.Graph[0].FromX.size());
}

}  // namespace
}  // namespace qv::test
