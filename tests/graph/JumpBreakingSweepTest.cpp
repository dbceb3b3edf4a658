// Jump breaking swept over where the jump lies and how tall it is: on steps
// (a jump of a few rows or many, on a flat or sloping curve) only the line
// across the step goes, on poles only the line across the pole, and a steep
// but continuous curve is drawn exactly as without the switch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "PlotFixture.h"

namespace qv::test {
namespace {

// A narrow picture keeps the sweep quick: 160 columns, x from -4 to 4.
class JumpSweep : public PlotTest {
protected:
    static constexpr int Columns = 160;
    static constexpr long double Step = 0.05L;

    JumpSweep() { in.Width = Columns; }

    // A number as the formula field takes it, with the decimal comma.
    static std::string number(long double v) {
        char text[64];
        std::snprintf(text, sizeof text, "%.12Lf", v);
        std::string s = text;
        for (char& c : s)
            if (c == '.') c = ',';
        return s;
    }
    // "(x-a)" for any sign of a.
    static std::string shifted(long double a) { return a < 0 ? "(x+" + number(-a) + ")" : "(x-" + number(a) + ")"; }
    // The x that lies t of the way from column c to column c + 1.
    static long double between(int c, long double t) { return (c - Columns / 2 + t) * Step; }

    struct Drawn {
        std::vector<DrawnLine> lines;
        int fullHeight = 0;
    };
    Drawn draw(const std::string& formula, bool breakJumps) {
        in.Slots[0].Formula = formula;
        in.BreakJumps = breakJumps;
        EXPECT_EQ(build().end, GraphResult::Completed) << formula;
        EXPECT_TRUE(host.boxes.empty()) << formula;
        return {canvas.linesIn(Blue), fullHeightLines(Blue)};
    }
    static bool same(const DrawnLine& a, const DrawnLine& b) {
        return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
    }
    // The lines of joined without the one from column c to c + 1. Clipped to
    // the picture, a line across a pole runs from its top to its bottom and
    // may stand in either column.
    std::vector<DrawnLine> without(const std::vector<DrawnLine>& joined, int c, bool pole) const {
        std::vector<DrawnLine> out;
        int left = 0;
        for (const DrawnLine& l : joined) {
            const bool across = pole ? std::min(l.x1, l.x2) >= c && std::max(l.x1, l.x2) <= c + 1 &&
                                           std::min(l.y1, l.y2) <= 0 && std::max(l.y1, l.y2) >= canvas.height() - 1
                                     : l.x1 == c && l.x2 == c + 1;
            if (across)
                ++left;
            else
                out.push_back(l);
        }
        EXPECT_EQ(left, 1) << "lines from column " << c << " to " << c + 1;
        return out;
    }
    static void expectSameLines(const std::vector<DrawnLine>& got, const std::vector<DrawnLine>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_TRUE(same(got[i], want[i])) << "line " << i << " from column " << got[i].x1 << " to " << got[i].x2;
    }
};

// Positions between two columns that no halving of the column's interval
// reaches, so the step's own point is never evaluated.
constexpr long double Fractions[] = {0.1414213562L, 0.5772156649L, 0.8660254038L};

TEST_F(JumpSweep, AStepLosesOnlyItsOwnLine) {
    // h (1 + sign(x - a)): y is 0 left of the step and 2 h right of it, a
    // jump of 40 h rows. Up to two rows the line stays, as every jump of two
    // rows does; from three rows on it goes. On a slope (x / 4, a quarter row
    // a column) only heights clear of that threshold are tried.
    struct Height {
        const char* h;
        bool broken;
        bool onSlope;
    };
    const Height heights[] = {{"0,025", false, true}, {"0,05", false, false}, {"0,075", true, false},
                              {"0,1", true, true},    {"0,5", true, true},    {"3", true, true}};
    for (int c = 5; c < Columns - 5; c += 13)
        for (long double t : Fractions)
            for (Height h : heights)
                for (const char* slope : {"", "+x/4"}) {
                    if (*slope && !h.onSlope) continue;
                    const long double a = between(c, t);
                    const std::string f =
                        std::string(h.h) + "*(1+abs" + shifted(a) + "/" + shifted(a) + ")" + slope;
                    SCOPED_TRACE(f);
                    const Drawn joined = draw(f, false);
                    // One line a column, the step's among them.
                    ASSERT_EQ(joined.lines.size(), static_cast<size_t>(Columns));
                    const Drawn broken = draw(f, true);
                    expectSameLines(broken.lines, h.broken ? without(joined.lines, c, false) : joined.lines);
                    if (HasFatalFailure()) return;
                }
}

TEST_F(JumpSweep, APoleLosesOnlyItsOwnLine) {
    for (int c = 5; c < Columns - 5; c += 11)
        for (long double t : Fractions)
            // |k| / 0,05 above 12: both neighbours of the pole lie off the picture.
            for (const char* k : {"1", "-1,5", "7"}) {
                const std::string f = std::string(k) + "/" + shifted(between(c, t));
                SCOPED_TRACE(f);
                const Drawn joined = draw(f, false);
                ASSERT_EQ(joined.fullHeight, 1);
                const Drawn broken = draw(f, true);
                EXPECT_EQ(broken.fullHeight, 0);
                expectSameLines(broken.lines, without(joined.lines, c, true));
                if (HasFatalFailure()) return;
            }
}

TEST_F(JumpSweep, ASteepContinuousCurveKeepsEveryLine) {
    for (int c = 5; c < Columns - 5; c += 17)
        for (long double t : Fractions)
            for (const char* f : {"arctg(%s*%s)", "%s*%s", "%s*%s^3"})
                for (const char* k : {"20", "100", "400"}) {
                    char formula[160];
                    std::snprintf(formula, sizeof formula, f, k, shifted(between(c, t)).c_str());
                    SCOPED_TRACE(formula);
                    const Drawn joined = draw(formula, false);
                    ASSERT_FALSE(joined.lines.empty());
                    expectSameLines(draw(formula, true).lines, joined.lines);
                    if (HasFatalFailure()) return;
                }
}

TEST_F(JumpSweep, AStepOnACurveSteeperThanItIsTallLosesOnlyItsOwnLine) {
    // A step of 10 rows on a slope of 20 or 60 rows a column: after eight
    // halvings the slope still makes up a part of the jump, and only the
    // halvings after them leave the step alone.
    for (int c = 5; c < Columns - 5; c += 13)
        for (long double t : Fractions)
            for (const char* slope : {"20", "60"}) {
                const std::string a = shifted(between(c, t));
                const std::string f = std::string(slope) + "*" + a + "+floor" + a + "/2";
                SCOPED_TRACE(f);
                const Drawn joined = draw(f, false);
                const Drawn broken = draw(f, true);
                expectSameLines(broken.lines, without(joined.lines, c, false));
                if (HasFatalFailure()) return;
            }
}

// The steps people write: with jumps broken every line left is level, on its
// step's row, and the only lines gone are the ones across a jump.
TEST_F(JumpSweep, FloorCeilRoundAndSignBreakAtEveryJumpAndNowhereElse) {
    const struct {
        const char* text;
        long double (*f)(long double);
    } cases[] = {
        {"floor(x)", [](long double x) { return std::floor(x); }},
        {"ceil(x)", [](long double x) { return std::ceil(x); }},
        {"round(x*1,5)", [](long double x) { return std::round(x * 1.5L); }},
        {"sign(x-0,01)*3", [](long double x) { return x > 0.01L ? 3.0L : x < 0.01L ? -3.0L : 0.0L; }},
        {"floor(x)/2+1", [](long double x) { return std::floor(x) / 2 + 1; }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        const Drawn joined = draw(k.text, false);
        ASSERT_EQ(joined.lines.size(), static_cast<size_t>(Columns));
        const Drawn broken = draw(k.text, true);
        std::vector<DrawnLine> level;
        for (const DrawnLine& l : joined.lines)
            if (l.y1 == l.y2) level.push_back(l);
        ASSERT_LT(level.size(), joined.lines.size());  // the joined picture climbs its steps
        expectSameLines(broken.lines, level);
        for (const DrawnLine& l : broken.lines) {
            const long double x = (l.x1 - Columns / 2) * Step;
            ASSERT_EQ(l.y1, std::lround(240 - k.f(x) / Step)) << "line from column " << l.x1;
        }
    }
}

}  // namespace
}  // namespace qv::test
