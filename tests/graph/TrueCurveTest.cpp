// Curves through their true points, as a smooth picture gets them: each point
// at its column's centre and unrounded row, every column of a run painted by
// one piece, runs broken where the pixel-exact drawing breaks them, points far
// away cut to the margin, and dots and pixel-exact pictures left as they were.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "PlotFixture.h"
#include "graph/TrueCurve.h"

namespace qv::test {
namespace {

// A recording canvas that asks for true points and keeps them.
class TrueRecordingCanvas : public RecordingCanvas {
public:
    struct Piece {
        int column;
        std::vector<PointF> points;
        Color color;
    };
    struct Segment {
        PointF a, b;
        Color color;
    };
    std::vector<Piece> pieces;
    std::vector<Segment> segments;

    bool truePoints() const override { return true; }
    void curvePiece(int column, const PointF* points, int n, Color c) override {
        pieces.push_back({column, std::vector<PointF>(points, points + n), c});
    }
    void curveSegment(PointF a, PointF b, Color c) override { segments.push_back({a, b, c}); }

    // The segments of one colour joined into runs, each run its points in order.
    std::vector<std::vector<PointF>> runs(Color c) const {
        std::vector<std::vector<PointF>> out;
        for (const Segment& s : segments) {
            if (s.color != c) continue;
            if (!out.empty() && !(s.a == s.b) && out.back().back() == s.a)
                out.back().push_back(s.b);
            else if (s.a == s.b)
                out.push_back({s.a});
            else
                out.push_back({s.a, s.b});
        }
        return out;
    }
};

class TrueCurves : public PlotTest {
protected:
    GraphResult build(Canvas& canvas) {
        host.lastColumn = -1;
        GraphEnvironment env;
        env.DecimalSeparator = ',';
        env.HomeFolder = home.path();
        return BuildGraph(graph, in, canvas, host, env);
    }
    // Where column c's point of f lies unrounded, at step 0.05 and centre 0.
    static PointF at(int c, long double (*f)(long double)) {
        const long double x = (c - 320) * 0.05L;
        return {static_cast<double>(c), static_cast<double>(240 - f(x) / 0.05L)};
    }
};

long double sine(long double x) { return std::sin(x); }
long double reciprocal(long double x) { return 1 / x; }

constexpr double Left = -2.5, Top = -2.5, Right = 641.5, Bottom = 481.5;  // the margin of 640 x 480

TEST_F(TrueCurves, ACurveRunsThroughItsUnroundedPointsAndEachColumnIsPaintedOnce) {
    in.Slots[0].Formula = "sin(x)";
    TrueRecordingCanvas canvas;
    ASSERT_EQ(build(canvas).end, GraphResult::Completed);
    // No whole pixels and no one-pixel lines of the curve's colour.
    EXPECT_TRUE(canvas.linesIn(Blue).empty());
    EXPECT_TRUE(canvas.pixelsIn(Blue).empty());

    const auto runs = canvas.runs(Blue);
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].size(), 641u);  // columns 0 to W, the last just outside
    for (int c = 0; c <= 640; ++c) {
        EXPECT_EQ(runs[0][c].x, c);
        EXPECT_NEAR(runs[0][c].y, at(c, sine).y, 1e-9) << "column " << c;
    }
    // The rows are not whole: this is no staircase.
    int fractional = 0;
    for (const PointF& p : runs[0]) fractional += std::fabs(p.y - std::round(p.y)) > 0.1;
    EXPECT_GT(fractional, 400);

    // One piece a column, 0 to 639, in order; inside the run a piece is the
    // column's point between its neighbours, at the ends the one segment.
    ASSERT_EQ(canvas.pieces.size(), 640u);
    for (int c = 0; c < 640; ++c) {
        const auto& piece = canvas.pieces[c];
        ASSERT_EQ(piece.column, c);
        EXPECT_EQ(piece.color, Blue);
        const size_t n = c == 0 ? 2 : 3;
        ASSERT_EQ(piece.points.size(), n) << "column " << c;
        EXPECT_TRUE(piece.points[c == 0 ? 0 : 1] == runs[0][c]);
        EXPECT_TRUE(piece.points.back() == runs[0][c + 1]);
        if (c > 0) EXPECT_TRUE(piece.points[0] == runs[0][c - 1]);
    }
}

TEST_F(TrueCurves, RunsBreakWhereThePixelExactLineBreaksAndFarPointsAreCutToTheMargin) {
    struct Case {
        const char* formula;
        bool breakJumps;
        int acrossPoles;  // segments from the bottom margin to the top one
    };
    // 1/x has no value at x = 0 (column 320); tg(x) joins across its ten
    // poles in view unless jumps are broken.
    for (Case k : {Case{"1/x", false, 0}, Case{"tg(x)", false, 10}, Case{"tg(x)", true, 0}}) {
        SCOPED_TRACE(k.formula);
        in.Slots[0].Formula = k.formula;
        in.BreakJumps = k.breakJumps;
        TrueRecordingCanvas canvas;
        ASSERT_EQ(build(canvas).end, GraphResult::Completed);
        int across = 0;
        for (const auto& s : canvas.segments) {
            for (const PointF& p : {s.a, s.b}) {
                ASSERT_GE(p.x, Left);
                ASSERT_LE(p.x, Right);
                ASSERT_GE(p.y, Top);
                ASSERT_LE(p.y, Bottom);
            }
            across += std::fabs(s.a.y - s.b.y) == Bottom - Top;
        }
        EXPECT_EQ(across, k.acrossPoles);
        for (const auto& piece : canvas.pieces)
            for (const PointF& p : piece.points) {
                ASSERT_GE(p.y, Top);
                ASSERT_LE(p.y, Bottom);
            }
        // Each column is painted by one piece, save a column whose own point
        // lies beyond the margin: its two cut segments are painted apart.
        std::map<int, int> perColumn;
        for (const auto& piece : canvas.pieces) ++perColumn[piece.column];
        // (A column whose segments both stay beyond the margin has none.)
        EXPECT_GT(perColumn.size(), 600u);
        for (auto [column, n] : perColumn) {
            if (n == 1) continue;
            EXPECT_EQ(n, 2) << "column " << column;
            for (const auto& piece : canvas.pieces)
                if (piece.column == column) EXPECT_EQ(piece.points.size(), 2u);
        }
    }
    // 1/x: two runs, ending and starting beside the pole's column, each
    // holding its points inside the picture exactly.
    in.Slots[0].Formula = "1/x";
    in.BreakJumps = false;
    TrueRecordingCanvas canvas;
    ASSERT_EQ(build(canvas).end, GraphResult::Completed);
    const auto runs = canvas.runs(Blue);
    ASSERT_GE(runs.size(), 2u);
    EXPECT_TRUE(runs.front().front() == at(0, reciprocal));
    EXPECT_TRUE(runs.back().back() == at(640, reciprocal));
    for (const auto& piece : canvas.pieces) EXPECT_NE(piece.column, 320);
    // The marker of the column without a value is there as before.
    EXPECT_EQ(canvas.linesIn(White).size(), 1u);
}

TEST_F(TrueCurves, AStoppedDrawingPaintsTheLastColumnDrawn) {
    in.Slots[0].Formula = "sin(x)";
    host.stopAfterColumn = 100;
    TrueRecordingCanvas canvas;
    ASSERT_EQ(build(canvas).end, GraphResult::Stopped);
    ASSERT_FALSE(canvas.pieces.empty());
    EXPECT_EQ(canvas.pieces.back().column, 100);
    EXPECT_EQ(canvas.pieces.back().points.size(), 2u);  // the run's end: no point after it
    EXPECT_EQ(canvas.pieces.size(), 101u);
}

TEST_F(TrueCurves, DotsAndPixelExactPicturesKeepTheirWholePixels) {
    in.Slots[0].Formula = "sin(x)";
    in.Slots[1] = {true, "x/3", Green, White, false};  // dots
    TrueRecordingCanvas smooth;
    RecordingCanvas exact;
    ASSERT_EQ(build(smooth).end, GraphResult::Completed);
    ASSERT_EQ(build(exact).end, GraphResult::Completed);
    // The dots are the same pixels on both; the pixel-exact line has no true points.
    const auto dots = smooth.pixelsIn(Green), exactDots = exact.pixelsIn(Green);
    ASSERT_EQ(dots.size(), exactDots.size());
    for (size_t i = 0; i < dots.size(); ++i) {
        EXPECT_EQ(dots[i].x, exactDots[i].x);
        EXPECT_EQ(dots[i].y, exactDots[i].y);
    }
    EXPECT_TRUE(smooth.runs(Green).empty());
    EXPECT_FALSE(exact.linesIn(Blue).empty());
}

TEST(ClipToBox, KeepsWhatIsInsideAndCutsAlongTheSegment) {
    struct Case {
        PointF a, b;
        bool meets;
        PointF from, to;
    };
    const double L = 0, T = 0, R = 10, B = 10;
    for (Case k : {Case{{1, 1}, {9, 2}, true, {1, 1}, {9, 2}},           // inside: unchanged
                   Case{{5, 5}, {5, 5}, true, {5, 5}, {5, 5}},           // a point inside
                   Case{{5, 5}, {5, 1e18}, true, {5, 5}, {5, 10}},       // far below, cut at the edge
                   Case{{-5, 5}, {15, 5}, true, {0, 5}, {10, 5}},        // through, both ends cut
                   Case{{0, -1e300}, {2, 1e300}, true, {1, 0}, {1, 10}}, // steep and far both ways
                   Case{{11, 0}, {20, 5}, false, {}, {}},                // beside
                   Case{{-1, -1}, {-1, -1}, false, {}, {}}}) {           // a point outside
        const auto s = clipToBox(k.a, k.b, L, T, R, B);
        ASSERT_EQ(s.has_value(), k.meets) << k.a.x << "," << k.a.y << " " << k.b.x << "," << k.b.y;
        if (!s) continue;
        EXPECT_NEAR(s->first.x, k.from.x, 1e-9);
        EXPECT_NEAR(s->first.y, k.from.y, 1e-9);
        EXPECT_NEAR(s->second.x, k.to.x, 1e-9);
        EXPECT_NEAR(s->second.y, k.to.y, 1e-9);
    }
}

}  // namespace
}  // namespace qv::test
