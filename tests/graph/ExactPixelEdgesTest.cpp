// Exact drawing at the edges of its pixels: a column is every x from its left
// edge up to its right one, a row every y from its bottom edge up to its top,
// both computed from the fields as the decimals they are. Checked pixel by
// pixel against Arb at 512 bits, far from 0 too, and on graphs that run along
// pixel edges, beside a pole and through a hole.

#include <gtest/gtest.h>

#include <arb.h>
#include <flint/fmpq.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "PlotFixture.h"
#include "graph/ExactEngine.h"
#include "graph/GraphView.h"

namespace qv::test {
namespace {

constexpr slong Bits = 512;
constexpr int W = 640, H = 480;

// A decimal text with "," as its point into q.
void decimal(const std::string& text, fmpq_t q) {
    std::string digits;
    long scale = 0;
    bool point = false, negative = false;
    for (char ch : text) {
        if (ch == '-') negative = true;
        else if (ch == ',') point = true;
        else {
            digits += ch;
            if (point) ++scale;
        }
    }
    fmpz_t n, d;
    fmpz_init(n);
    fmpz_init(d);
    fmpz_set_str(n, digits.c_str(), 10);
    if (negative) fmpz_neg(n, n);
    fmpz_ui_pow_ui(d, 10, static_cast<ulong>(scale));
    fmpq_set_fmpz_frac(q, n, d);
    fmpz_clear(n);
    fmpz_clear(d);
}

class ExactEdges : public PlotTest {
protected:
    ExactEdges() {
        installExactEngine(&arbExactEngine());
        in.Exact = true;
        in.Lines = false;
        in.IsVisOpt = false;
        in.Width = W;
        in.Height = H;
    }

    void draw(const std::string& formula, const std::string& step, const std::string& cx, const std::string& cy) {
        in.Slots[0].Formula = formula;
        in.StepText = step;
        in.CenterXText = cx;
        in.CenterYText = cy;
        canvas = RecordingCanvas();
        GraphEnvironment env;
        env.DecimalSeparator = ',';
        env.HomeFolder = home.path();
        ASSERT_EQ(BuildGraph(graph, in, canvas, host, env).end, GraphResult::Completed) << formula;
    }

    // The rows of each column in the first colour (proven) and the second (undecided).
    std::map<int, std::set<int>> inColour(Color colour) const {
        std::map<int, std::set<int>> rows;
        for (const DrawnPixel& p : canvas.pixels)
            if (p.color == colour && p.x >= 0 && p.x < W && p.y >= 0 && p.y < H) rows[p.x].insert(p.y);
        return rows;
    }
    std::size_t count(Color colour) const {
        std::size_t n = 0;
        for (const auto& [c, rows] : inColour(colour)) n += rows.size();
        return n;
    }

    // The picture row of the value ball y: y / step rounded down from y / step + 1/2.
    int rowOf(const arb_t y, const fmpq_t step) const {
        arb_t t;
        arb_init(t);
        arb_set_fmpq(t, step, Bits);
        arb_div(t, y, t, Bits);
        arb_t half;
        arb_init(half);
        arb_set_d(half, 0.5);
        arb_add(t, t, half, Bits);
        arb_clear(half);
        arb_floor(t, t, Bits);
        fmpz_t j;
        fmpz_init(j);
        EXPECT_TRUE(arb_get_unique_fmpz(j, t)) << "the reference does not tell the row";
        const long r = static_cast<long>(graph.CenterYPix) + static_cast<long>(GraphView::middleRow(H)) - fmpz_get_si(j);
        fmpz_clear(j);
        arb_clear(t);
        return static_cast<int>(r);
    }
};

// sin and cos far from 0 at a step much finer than a double's spacing there:
// each column is strictly monotone, so the rows it meets are those from the
// row of its value at the left edge to that at the right edge (neither lies
// on a row edge). Proven pixels must be among them, and all of them drawn.
TEST_F(ExactEdges, SinAndCosFarFromZeroHaveNoMissedAndNoFalsePixel) {
    struct Case {
        const char* formula;
        const char *step, *cx, *cy;
        void (*f)(arb_t, const arb_t, slong);
        void (*slope)(arb_t, const arb_t, slong);
    };
    const Case cases[] = {
        {"sin(x)", "0,000000001", "1000000", "-0,3499935", arb_sin, arb_cos},
        {"cos(x)", "0,000000001", "1000000", "0,9367521", arb_cos, arb_sin},
        {"sin(x)", "0,000001", "1000000000000", "-0,6112387", arb_sin, arb_cos},
        {"sin(x)", "0,001", "1000000000000000", "0,8582728", arb_sin, arb_cos},
        {"cos(x)", "0,001", "1000000000000000", "-0,5131937", arb_cos, arb_sin},
    };
    for (const Case& k : cases) {
        draw(k.formula, k.step, k.cx, k.cy);
        const auto proven = inColour(Blue), undecided = inColour(White);
        fmpq_t step, cx, x;
        fmpq_init(step);
        fmpq_init(cx);
        fmpq_init(x);
        decimal(k.step, step);
        decimal(k.cx, cx);
        arb_t lo, hi, ylo, yhi, d;
        arb_init(lo);
        arb_init(hi);
        arb_init(ylo);
        arb_init(yhi);
        arb_init(d);
        std::size_t curve = 0;
        for (int c = 0; c < W; ++c) {
            // The left edge: cx + (c - W div 2 - 1/2) step.
            fmpq_set_si(x, 2 * (c - W / 2) - 1, 2);
            fmpq_mul(x, x, step);
            fmpq_add(x, x, cx);
            arb_set_fmpq(lo, x, Bits);
            fmpq_add(x, x, step);
            arb_set_fmpq(hi, x, Bits);
            // Strictly monotone over the column: the derivative keeps its sign.
            arb_union(d, lo, hi, Bits);
            k.slope(d, d, Bits);
            ASSERT_FALSE(arb_contains_zero(d)) << k.formula << " column " << c;
            k.f(ylo, lo, Bits);
            k.f(yhi, hi, Bits);
            int r1 = rowOf(ylo, step), r2 = rowOf(yhi, step);
            if (r1 > r2) std::swap(r1, r2);
            std::set<int> met;
            for (int r = std::max(r1, 0); r <= std::min(r2, H - 1); ++r) met.insert(r);
            curve += met.size();
            const std::set<int> drawn = proven.count(c) ? proven.at(c) : std::set<int>{};
            for (int r : drawn) EXPECT_TRUE(met.count(r)) << k.formula << " at " << k.cx << ": false pixel " << c << ", " << r;
            for (int r : met) EXPECT_TRUE(drawn.count(r)) << k.formula << " at " << k.cx << ": missed pixel " << c << ", " << r;
        }
        EXPECT_TRUE(undecided.empty()) << k.formula << " at " << k.cx;
        EXPECT_GT(curve, static_cast<std::size_t>(W)) << k.formula << " at " << k.cx << ": the curve is in view";
        arb_clear(lo);
        arb_clear(hi);
        arb_clear(ylo);
        arb_clear(yhi);
        arb_clear(d);
        fmpq_clear(step);
        fmpq_clear(cx);
        fmpq_clear(x);
    }
}

// At step 0,02 the edges of x's columns are those of its rows: each column
// holds exactly the row of its own left edge, and 0,03 lies on the bottom edge
// of the row of 0,04, which alone holds it.
TEST_F(ExactEdges, GraphsAlongPixelEdgesDecideOnePixelAColumn) {
    struct Case {
        const char* formula;
        std::function<std::set<int>(int)> rows;  // of column c
        const char* step = "0,02";
    };
    const Case cases[] = {
        {"x", [](int c) { return std::set<int>{240 - (c - 320)}; }},
        // A negative step mirrors the picture both ways: y = x is the same diagonal.
        {"x", [](int c) { return std::set<int>{240 - (c - 320)}; }, "-0,02"},
        {"0,03", [](int) { return std::set<int>{238}; }},
        {"-0,03", [](int) { return std::set<int>{241}; }},
        // 2x runs from the middle of one row to the middle of the next but one.
        {"2*x", [](int c) { return std::set<int>{240 - 2 * (c - 320) + 1, 240 - 2 * (c - 320), 240 - 2 * (c - 320) - 1}; }},
        // Corners: y = -x passes through the bottom left corner of one pixel
        // (its point) and then through the inside of the pixel below it.
        {"-x", [](int c) { return std::set<int>{240 + (c - 320), 240 + (c - 320) - 1}; }},
        {"x+0,01", [](int c) { return std::set<int>{240 - (c - 320), 240 - (c - 320) - 1}; }},
    };
    for (const Case& k : cases) {
        draw(k.formula, k.step, "0", "0");
        EXPECT_EQ(count(White), 0u) << k.formula;
        const auto proven = inColour(Blue);
        for (int c = 0; c < W; ++c) {
            std::set<int> expected;
            for (int r : k.rows(c))
                if (r >= 0 && r < H) expected.insert(r);
            const std::set<int> drawn = proven.count(c) ? proven.at(c) : std::set<int>{};
            EXPECT_EQ(drawn, expected) << k.formula << " at step " << k.step << " column " << c;
        }
    }
}

// A step of 0,1 typed as such is 1/10 exactly: at centre 0,05 the columns run
// from 0 to 0,1, from 0,1 to 0,2 ..., and the rows from -0,05 to 0,05, from
// 0,05 to 0,15 ... 3x - 0,25 reaches the edges of rows at the edges of its
// columns: over [0,1; 0,2) it runs from 0,05, the bottom of the row of 0,1,
// up to 0,35, the bottom of the row of 0,4, which it does not reach.
TEST_F(ExactEdges, TiesOfDecimalsAreDecided) {
    draw("3*x-0,25", "0,1", "0,05", "0");
    EXPECT_EQ(count(White), 0u);
    const auto proven = inColour(Blue);
    ASSERT_TRUE(proven.count(320) && proven.count(321));
    EXPECT_EQ(proven.at(321), (std::set<int>{239, 238, 237}));
    // Over [0; 0,1): from -0,25, the bottom of the row of -0,2, up to 0,05.
    EXPECT_EQ(proven.at(320), (std::set<int>{242, 241, 240}));
}

// tg with its pole 7e-15 right of column 330's right edge: the column holds
// tg from 0,642 up to the top, all proven, and the next one holds the pole.
TEST_F(ExactEdges, APoleJustOutsideAColumnLeavesItDecided) {
    // Column 330's right edge is -8,92920367320511 + 10,5 = 1,57079632679489 < pi/2.
    draw("tg(x)", "1", "-8,92920367320511", "0");
    const auto proven = inColour(Blue), undecided = inColour(White);
    EXPECT_FALSE(undecided.count(330));
    EXPECT_FALSE(undecided.count(331));
    ASSERT_TRUE(proven.count(330));
    // tg(0,5708) = 0,642 is in row 239 (y from 0,5 to 1,5), and the column rises to row 0.
    std::set<int> rising;
    for (int r = 0; r <= 239; ++r) rising.insert(r);
    EXPECT_EQ(proven.at(330), rising);
    // Beyond the pole tg comes up from below the picture to tg(2,5708) = -0,642, in row 241.
    ASSERT_TRUE(proven.count(331));
    EXPECT_EQ(*proven.at(331).begin(), 241);
    EXPECT_EQ(*proven.at(331).rbegin(), H - 1);
    EXPECT_TRUE(undecided.empty());
}

// (x^2-1)/(x-1) is x+1 but at x = 1, where it has no value: its column is
// decided like every other, the pixel of the hole too, since the line meets
// it either side of x = 1.
TEST_F(ExactEdges, ARemovableHoleLeavesItsColumnDecided) {
    draw("(x^2-1)/(x-1)", "0,01", "1,0042", "2,0011");
    const auto proven = inColour(Blue), undecided = inColour(White);
    // Undecided pixels, if any, only next to the hole: column 320 holds x = 1
    // (its edges are 0,9992 and 1,0092), row 240 y = 2.
    for (const auto& [c, rows] : undecided)
        for (int r : rows) {
            EXPECT_LE(std::abs(c - 320), 1) << "column " << c;
            EXPECT_LE(std::abs(r - 240), 1) << "row " << r;
        }
    // Column 320: y = x + 1 from 1,9992 up to 2,0092, rows 240 (y from 1,995
    // to 2,005) and 239.
    ASSERT_TRUE(proven.count(320));
    EXPECT_EQ(proven.at(320), (std::set<int>{239, 240}));
    // The line everywhere else in view (x from -0,2 to 2,2): one or two rows a column.
    for (int c = 200; c <= 440; ++c) {
        ASSERT_TRUE(proven.count(c)) << "column " << c;
        EXPECT_LE(proven.at(c).size(), 2u) << "column " << c;
    }
}

}  // namespace
}  // namespace qv::test
