// Exact drawing on the recording canvas: what the graph passes through is
// drawn, what lies between branches is not, and nothing strays from the curve.
// 640 x 480 at step 0,05: column c shows x = (c - 320) * 0,05 and row r shows
// y = (240 - r) * 0,05.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "PlotFixture.h"
#include "graph/ExactEngine.h"

namespace qv::test {
namespace {

class ExactDrawing : public PlotTest {
protected:
    static constexpr long double Step = 0.05L;
    static constexpr int W = 640, H = 480;
    static constexpr long double Pi = 3.14159265358979323846264338327950288L;

    struct Refusal {
        int slot;
        Recognition::IntervalRefusal why;
    };
    class ExactHost : public RecordingHost {
    public:
        std::vector<Refusal> refusals;
        void showExactRefusal(int slot, const Recognition::IntervalRefusal& why) override {
            refusals.push_back({slot, why});
        }
    };
    ExactHost exactHost;

    // The programs that draw install the engine at start; so does each test.
    ExactDrawing() {
        installExactEngine(&arbExactEngine());
        in.Exact = true;
        in.Lines = false;     // no grid dots among the pixels looked at
        in.IsVisOpt = false;
    }

    GraphResult draw(const std::string& formula) {
        in.Slots[0].Formula = formula;
        canvas = RecordingCanvas();
        GraphEnvironment env;
        env.DecimalSeparator = ',';
        env.HomeFolder = home.path();
        return BuildGraph(graph, in, canvas, exactHost, env);
    }

    static long double columnLo(int c) { return (c - W / 2 - 0.5L) * Step; }
    static long double columnHi(int c) { return (c - W / 2 + 0.5L) * Step; }
    static int rowOf(long double y) { return static_cast<int>(std::lround(H / 2 - y / Step)); }

    // The rows of column c set in the curve's colours (first or second); the
    // axes drawn over them later do not hide them here.
    std::set<int> curveRows(int c) const {
        std::set<int> rows;
        for (const DrawnPixel& p : canvas.pixels)
            if (p.x == c && (p.color == Blue || p.color == White)) rows.insert(p.y);
        return rows;
    }
    bool drawn(int c, int r) const {
        for (const DrawnPixel& p : canvas.pixels)
            if (p.x == c && p.y == r && p.color == Blue) return true;
        return false;
    }
};

TEST_F(ExactDrawing, ASpikeNarrowerThanAColumnIsDrawnUpToItsTop) {
    // a lies 0,3 of the way from the centre of column 330 to that of 331.
    const long double a = (330 - W / 2 + 0.3L) * Step;
    char text[64];
    std::snprintf(text, sizeof text, "3*exp(-(1000*(x-%.6Lf))^2)", a);
    std::string formula = text;
    for (char& ch : formula)
        if (ch == '.') ch = ',';
    ASSERT_EQ(draw(formula).end, GraphResult::Completed);
    // The top, y = 3, is row 180; the column holds every row from it down to y = 0.
    for (int r = rowOf(3); r <= rowOf(0); ++r) EXPECT_TRUE(drawn(330, r)) << "row " << r;
    EXPECT_TRUE(curveRows(330).count(rowOf(3) - 1) == 0);  // nothing above the top
    // Its neighbours only lie on y = 0.
    EXPECT_EQ(curveRows(329), std::set<int>{rowOf(0)});
    EXPECT_EQ(curveRows(331), std::set<int>{rowOf(0)});

    // The plain drawing misses it.
    in.Exact = false;
    draw(formula);
    EXPECT_FALSE(drawn(330, rowOf(3)));
}

TEST_F(ExactDrawing, TgDrawsNothingBetweenItsBranchesNorBeyondTheView) {
    ASSERT_EQ(draw("tg(x)").end, GraphResult::Completed);
    const long double top = H / 2 * Step + Step / 2, bottom = -(H / 2 - 1) * Step - Step / 2;
    for (int c = 0; c < W; ++c) {
        const long double lo = columnLo(c), hi = columnHi(c);
        const long double k = std::floor(hi / Pi + 0.5L);
        const long double pole = (k - 0.5L) * Pi;
        const bool holdsPole = lo <= pole && pole <= hi;
        const std::set<int> rows = curveRows(c);
        if (holdsPole) {
            // Each branch runs off the view within the column: no pixel at all.
            EXPECT_TRUE(rows.empty()) << "column " << c;
            continue;
        }
        const long double ylo = std::tan(lo), yhi = std::tan(hi);
        if (yhi < bottom || ylo > top) {
            EXPECT_TRUE(rows.empty()) << "column " << c << " beyond the view";
        } else {
            EXPECT_FALSE(rows.empty()) << "column " << c;
            // Rows between tg(lo) and tg(hi), within one row.
            for (int r : rows) {
                EXPECT_LE(r, rowOf(ylo) + 1) << "column " << c;
                EXPECT_GE(r, rowOf(yhi) - 1) << "column " << c;
            }
        }
    }
    // The columns right beside the pole at pi/2 (column 351 holds it) are empty.
    EXPECT_TRUE(curveRows(351).empty());
    EXPECT_TRUE(curveRows(352).empty());
    EXPECT_TRUE(exactHost.refusals.empty());
}

TEST_F(ExactDrawing, SinOfOneOverXFillsItsRowsNearZero) {
    ASSERT_EQ(draw("sin(1/x)").end, GraphResult::Completed);
    // Within 0,075 of 0 the columns hold a whole period of sin(1/x) and more.
    for (int c = 319; c <= 321; ++c) {
        // Every row from y = -1 to y = 1 is proven, nothing beyond.
        for (int r = rowOf(1); r <= rowOf(-1); ++r) EXPECT_TRUE(drawn(c, r)) << "column " << c << " row " << r;
        const std::set<int> rows = curveRows(c);
        EXPECT_EQ(*rows.begin(), rowOf(1)) << "column " << c;
        EXPECT_EQ(*rows.rbegin(), rowOf(-1)) << "column " << c;
    }
}

TEST_F(ExactDrawing, LnDrawsNothingLeftOfZero) {
    ASSERT_EQ(draw("ln(x)").end, GraphResult::Completed);
    for (int c = 0; c < 320; ++c) EXPECT_TRUE(curveRows(c).empty()) << "column " << c;
    // The column of x = 0 holds ln's plunge from ln(0,025) down to the bottom.
    for (int r = rowOf(std::log(0.025L)); r < H; ++r) EXPECT_TRUE(drawn(320, r)) << "row " << r;
    EXPECT_FALSE(curveRows(321).empty());
}

TEST_F(ExactDrawing, SmoothCurvesKeepWithinOneRowOfTheTrueRows) {
    struct Case {
        const char* text;
        std::function<long double(long double)> f;
    };
    const Case cases[] = {
        {"sin(x)", [](long double x) { return std::sin(x); }},
        {"x^2/4-3", [](long double x) { return x * x / 4 - 3; }},
        {"exp(x/3)-2", [](long double x) { return std::exp(x / 3) - 2; }},
        {"2*cos(3*x)+x/5", [](long double x) { return 2 * std::cos(3 * x) + x / 5; }},
        {"arctg(x)*|x|-1", [](long double x) { return std::atan(x) * std::fabs(x) - 1; }},
    };
    for (const Case& k : cases) {
        ASSERT_EQ(draw(k.text).end, GraphResult::Completed) << k.text;
        for (int c = 0; c < W; ++c) {
            long double lo = INFINITY, hi = -INFINITY;
            std::set<int> met;
            for (int i = 0; i <= 64; ++i) {
                const long double y = k.f(columnLo(c) + (columnHi(c) - columnLo(c)) * i / 64);
                lo = std::min(lo, y);
                hi = std::max(hi, y);
                const int r = rowOf(y);
                if (r >= 0 && r < H) met.insert(r);
            }
            const std::set<int> rows = curveRows(c);
            for (int r : rows) {
                EXPECT_LE(r, rowOf(lo) + 1) << k.text << " column " << c;
                EXPECT_GE(r, rowOf(hi) - 1) << k.text << " column " << c;
            }
            for (int r : met) EXPECT_TRUE(rows.count(r)) << k.text << " column " << c << " misses row " << r;
        }
    }
}

// Plain drawing reads deeper brackets than exact drawing does.
TEST_F(ExactDrawing, AFormulaTooDeepIsRefusedWithThePlaceAndTheOtherSlotIsDrawn) {
    in.Slots[1] = {true, "x", Green, White, true};
    ASSERT_EQ(draw(std::string(201, '(') + "x").end, GraphResult::Completed);
    ASSERT_EQ(exactHost.refusals.size(), 1u);
    EXPECT_EQ(exactHost.refusals[0].slot, 0);
    EXPECT_EQ(exactHost.refusals[0].why.position, 202u);
    EXPECT_EQ(exactHost.refusals[0].why.fragment, "x");
    EXPECT_TRUE(canvas.pixelsIn(Blue).empty());
    bool green = false;
    for (const DrawnPixel& p : canvas.pixels) green = green || (p.x == 330 && p.y == rowOf(0.5L) && p.color == Green);
    EXPECT_TRUE(green);
}

TEST_F(ExactDrawing, LineAndJumpSettingsChangeNothingAndStopEndsTheColumns) {
    draw("1/(x-1)");
    const auto pixels = canvas.pixels;
    in.Slots[0].IsLine = false;
    in.BreakJumps = true;
    draw("1/(x-1)");
    ASSERT_EQ(canvas.pixels.size(), pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        EXPECT_EQ(canvas.pixels[i].x, pixels[i].x);
        EXPECT_EQ(canvas.pixels[i].y, pixels[i].y);
    }
    EXPECT_TRUE(canvas.lines.empty() || canvas.linesIn(Blue).empty());

    exactHost.stopAfterColumn = 100;
    const GraphResult r = draw("sin(1/x)");
    EXPECT_EQ(r.end, GraphResult::Stopped);
    EXPECT_EQ(r.columns, 101);
    EXPECT_TRUE(curveRows(320).empty());
}

TEST_F(ExactDrawing, ASetsBoundsRestrictXToTheirOpenInterval) {
    // x over -1 < x < 1: columns 300 ... 340 hold its pixels, none beyond.
    std::filesystem::create_directories(home.path() / "Data" / "Equations");
    {
        std::ofstream f(home.path() / "Data" / "Equations" / "half.qv2");
        f << "Quorvanta version 2.05\r\n1\r\nx\r\n-1\r\n1\r\n";
    }
    ASSERT_EQ(draw("<half>").end, GraphResult::Completed);
    for (int c = 0; c < W; ++c) {
        if (c < 300 || c > 340) EXPECT_TRUE(curveRows(c).empty()) << "column " << c;
        else EXPECT_FALSE(curveRows(c).empty()) << "column " << c;
    }
    // The end points themselves are not on the graph: column 340 reaches y = 1
    // only in the limit, and its row 220 is still met near it.
    EXPECT_TRUE(curveRows(340).count(rowOf(1)));
}

// Steps at any zoom: column c stands for x in [(c - 320 - 1/2) step,
// (c - 320 + 1/2) step), row r for y in [(240 - r - 1/2) step, (240 - r + 1/2)
// step). Each column shows, proven, exactly the rows of the values it takes
// (a value on a row's edge in the row above; a jump on the column's right
// edge belongs to the next column) and nothing else, not even an undecided
// pixel. Steps 1, 2 and 3 put jumps on column edges and values on row edges.
TEST_F(ExactDrawing, StepFunctionsDrawEachStepAndNothingBetweenTwo) {
    struct Case {
        const char* text;
        std::function<long double(long double)> f;
        // The x in [lo, hi) where it jumps.
        std::function<std::vector<long double>(long double, long double)> jumps;
    };
    auto every = [](long double period, long double offset) {
        return [period, offset](long double lo, long double hi) {
            std::vector<long double> out;
            for (long double n = std::ceil((lo - offset) / period) * period + offset; n < hi; n += period)
                out.push_back(n);
            return out;
        };
    };
    auto atZero = [](long double lo, long double hi) {
        return lo <= 0 && 0 < hi ? std::vector<long double>{0} : std::vector<long double>{};
    };
    const Case cases[] = {
        {"floor(x)", [](long double x) { return std::floor(x); }, every(1, 0)},
        {"ceil(x)", [](long double x) { return std::ceil(x); }, every(1, 0)},
        {"round(x)", [](long double x) { return std::round(x); }, every(1, 0.5L)},
        {"sign(x)*5", [](long double x) { return x > 0 ? 5.0L : x < 0 ? -5.0L : 0.0L; }, atZero},
        {"floor(x/3)*2", [](long double x) { return std::floor(x / 3) * 2; }, every(3, 0)},
        {"round(x/2-1)", [](long double x) { return std::round(x / 2 - 1); }, every(2, 1)},
    };
    const struct {
        const char* text;
        long double value;
    } steps[] = {{"0,05", 0.05L}, {"0,7", 0.7L}, {"1", 1}, {"2", 2}, {"3", 3}};
    for (const auto& [step, st] : steps) {
        in.StepText = step;
        auto row = [&](long double y) { return H / 2 - static_cast<int>(std::floor(y / st + 0.5L)); };
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.text) + " at step " + step);
            ASSERT_EQ(draw(k.text).end, GraphResult::Completed);
            ASSERT_TRUE(exactHost.refusals.empty());
            for (int c = 0; c < W; ++c) {
                const long double lo = (c - W / 2 - 0.5L) * st, hi = (c - W / 2 + 0.5L) * st;
                // Constant between jumps; each jump's own value, and the left edge's.
                std::vector<long double> ends{lo};
                for (long double j : k.jumps(lo, hi))
                    if (j > lo) ends.push_back(j);
                ends.push_back(hi);
                std::set<int> expected;
                auto take = [&](long double y) {
                    const int r = row(y);
                    if (r >= 0 && r < H) expected.insert(r);
                };
                for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
                    take(k.f(ends[i]));
                    take(k.f(ends[i] + (ends[i + 1] - ends[i]) / 2));
                }
                std::set<int> rows;
                for (const DrawnPixel& p : canvas.pixels)
                    if (p.x == c && (p.color == Blue || p.color == White)) {
                        rows.insert(p.y);
                        ASSERT_EQ(p.color, Blue) << "undecided pixel in column " << c << " row " << p.y;
                    }
                ASSERT_EQ(rows, expected) << "column " << c;
            }
        }
    }
}

// At step 0,05 the edges of columns and rows fall on the same multiples of
// 0,025, so y = x and its copies run through pixel corners: mod(x; 2) and the
// x side of min(x; sin(x)) are decided pixel by pixel, each column the one row
// its values [m, m + 0,05) fill, and a tooth's top and foot both where the
// column holds the jump.
TEST_F(ExactDrawing, SawtoothsAndCornersThroughPixelCornersAreDecided) {
    ASSERT_EQ(draw("mod(x;2)").end, GraphResult::Completed);
    EXPECT_TRUE(canvas.pixelsIn(White).empty());
    for (int c = 0; c < W; ++c) {
        // In units of 0,025: the column is [u, u + 2), u odd; the period is 80.
        const int u = 2 * (c - W / 2) - 1;
        const int m = ((u % 80) + 80) % 80;
        std::set<int> expected{H / 2 - (m + 1) / 2};
        if (m == 79) expected = {H / 2 - 40, H / 2};
        EXPECT_EQ(curveRows(c), expected) << "column " << c;
    }
    ASSERT_EQ(draw("min(x;sin(x))").end, GraphResult::Completed);
    EXPECT_TRUE(canvas.pixelsIn(White).empty());
    for (int c = 0; c < W / 2 - 2; ++c) {
        const int r = H / 2 - (c - W / 2);
        EXPECT_EQ(curveRows(c), r < H ? std::set<int>{r} : std::set<int>{}) << "column " << c;
    }
}

}  // namespace
}  // namespace qv::test
