// The scale numbers: their texts far from 0, where they stand when an axis is
// out of view, the room between them, and the view that is too far to draw.
// The recording canvas measures 7 pixels a character (a blank too), 13 high.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlotFixture.h"
#include "graph/ExactEngine.h"
#include "graph/GridNumbers.h"

namespace qv::test {
namespace {

TEST(GridNumbersTest, EachLineReadsItsOwnValue) {
    struct Case {
        long double step;
        bool mirrored;
        std::int64_t k;
        char sep;
        const char* text;
    };
    const Case cases[] = {
        {1, false, 0, ',', "0"},
        {1, false, 7, ',', "7"},
        {0.02L, false, -3, ',', "-0,06"},
        {0.0001L, false, 1, ',', "0,0001"},
        {0.00001L, false, 3, ',', "3E-5"},
        // Whole values below 10^21 with all their digits, not "1E15".
        {1, false, 1000000000000000, ',', "1000000000000000"},
        {20, false, 5000000000000001, ',', "100000000000000020"},
        {50, false, 2000000000000000, '.', "100000000000000000"},
        // Fractions with the digits their lines need, beyond 15 where needed.
        {2e-8L, false, 50000000000001, '.', "1000000.00000002"},
        {2e-8L, false, 1, '.', "2E-8"},
        {0.1L, false, 1000000000000000001, ',', "100000000000000000,1"},
        // Far beyond 10^21 the general form, still telling lines apart.
        {2e291L, false, 500000000, ',', "1E300"},
        {2e291L, false, 500000001, ',', "1,000000002E300"},
        {1000, false, 1000000000000000001, ',', "1,000000000000000001E21"},
        // A step of 1/3 as the field holds it, 0.333333333333333: rounded at its tenths.
        {1.0L / 3, false, 1000000000000001, ',', "333333333333333,3"},
        {1.0L / 3, false, 1000000000000002, ',', "333333333333333,7"},
        {1.0L / 3, false, 100000000000000000, ',', "33333333333333300"},
        // Halves go to the even neighbour; a carry lengthens the digits.
        {1.00000000000005L, false, 11, ',', "11,0000000000006"},
        {1.00000000000005L, false, 13, ',', "13,0000000000006"},
        {0.999999999999999L, false, 3, ',', "3"},
        // A negative step mirrors the picture and its numbers.
        {1, true, 3, ',', "-3"},
        {0.5L, true, -3, ',', "1,5"},
        {-2, false, 2, ',', "-4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GridNumbers(c.step, c.mirrored, c.sep).text(c.k), c.text);
    }
}

TEST(GridNumbersTest, NoTwoNeighboursReadAlike) {
    for (long double step : {1.0L / 3, 2.0L / 3, 0.1L, 7e-5L, 123456789012345.0L, 3e100L}) {
        const GridNumbers numbers(step, false, ',');
        for (std::int64_t base : {std::int64_t{0}, std::int64_t{999999999999}, std::int64_t{100000000000000001},
                                  -std::int64_t{4611686018427387904}}) {
            std::string before = numbers.text(base);
            for (std::int64_t k = base + 1; k < base + 40; ++k) {
                const std::string now = numbers.text(k);
                EXPECT_NE(now, before) << static_cast<double>(step) << " line " << k;
                before = now;
            }
        }
    }
}

TEST(GridNumbersTest, TheFieldsDecimal) {
    const GridDecimal d = fieldDecimal(0.00000002L);
    EXPECT_EQ(d.digits, 2u);
    EXPECT_EQ(d.exponent, -8);
    const GridDecimal n = fieldDecimal(-123450);
    EXPECT_EQ(n.digits, 12345u);
    EXPECT_EQ(n.exponent, 1);
    EXPECT_TRUE(n.negative);
    EXPECT_EQ(fieldDecimal(0).digits, 0u);
}

class ScaleNumbers : public PlotTest {
protected:
    static int right(const DrawnText& t) { return t.x + 7 * static_cast<int>(t.text.size()); }
    static int bottom(const DrawnText& t) { return t.y + 13; }

    // No two numbers' boxes overlap or meet, and every one lies wholly inside the picture.
    void expectApartAndInside() const {
        for (size_t i = 0; i < canvas.texts.size(); ++i) {
            const DrawnText& a = canvas.texts[i];
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && right(a) <= in.Width && bottom(a) <= in.Height) << a.text;
            for (size_t j = i + 1; j < canvas.texts.size(); ++j) {
                const DrawnText& b = canvas.texts[j];
                const bool touch = a.x <= right(b) && b.x <= right(a) && a.y <= bottom(b) && b.y <= bottom(a);
                EXPECT_FALSE(touch) << a.text << " at " << a.x << "," << a.y << " and " << b.text << " at " << b.x
                                    << "," << b.y;
            }
        }
    }
};

// Beside the axes, an axis out of view keeps its numbers along the nearest
// edge; the other axis's numbers stay beside it.
TEST_F(ScaleNumbers, AnAxisOutOfViewKeepsItsNumbersAlongTheNearestEdge) {
    in.Slots[0].Enabled = false;
    struct Case {
        const char* x;
        const char* y;
        const char* edge;  // where the numbers of the axis out of view stand
    };
    for (const Case c : {Case{"100", "0", "left"}, Case{"-100", "0", "right"}, Case{"0", "100", "bottom"},
                         Case{"0", "-100", "top"}}) {
        SCOPED_TRACE(c.edge);
        in.CenterXText = c.x;
        in.CenterYText = c.y;
        ASSERT_EQ(build().end, GraphResult::Completed);
        const std::string edge = c.edge;
        // The numbers of the vertical axis tell rows apart: "1" stands at row
        // 240 - 20 + 1 with y = 0 in the middle.
        int along = 0, beside = 0;
        for (const DrawnText& t : canvas.texts) {
            const bool onEdge = edge == "left"     ? t.x == 0
                                : edge == "right"  ? right(t) == 640
                                : edge == "bottom" ? bottom(t) == 480
                                                   : t.y == 0;
            along += onEdge;
            beside += !onEdge && (edge == "left" || edge == "right" ? t.y == 242 : t.x == 322);
        }
        EXPECT_GE(along, 10);
        EXPECT_GE(beside, 10);
        EXPECT_EQ(along + beside, static_cast<int>(canvas.texts.size()));
        expectApartAndInside();
    }
    in.CenterXText = "100";
    in.CenterYText = "0";
    build();
    EXPECT_EQ(canvas.textsAt(0, 221), (std::vector<std::string>{"1"}));
    EXPECT_EQ(canvas.textsAt(322, 242), (std::vector<std::string>{"100"}));
    in.CenterXText = "-100";
    build();
    EXPECT_EQ(canvas.textsAt(640 - 14, 261), (std::vector<std::string>{"-1"}));
}

// Both axes away: the numbers meet in the corner, where a y number that would
// touch an x number is left out.
TEST_F(ScaleNumbers, TheCornerWhereBothEdgesMeetKeepsTheNumbersApart) {
    in.CenterXText = "100";
    in.CenterYText = "-100";
    ASSERT_EQ(build().end, GraphResult::Completed);
    int top = 0, left = 0;
    for (const DrawnText& t : canvas.texts) {
        EXPECT_TRUE(t.x == 0 || t.y == 0) << t.text;
        top += t.y == 0;
        left += t.x == 0 && t.y != 0;
    }
    EXPECT_GE(top, 10);
    EXPECT_GE(left, 10);
    // Row 0 holds a grid line whose number (0, 1) would meet "84" at (2, 0).
    EXPECT_TRUE(canvas.textsAt(0, 1).empty());
    expectApartAndInside();
}

// "15" at column 632 would run past the right edge at 640.
TEST_F(ScaleNumbers, ANumberTheEdgeWouldCutIsNotWritten) {
    in.StepLineText = "5";
    in.CenterXText = "-0,5";
    ASSERT_EQ(build().end, GraphResult::Completed);
    EXPECT_EQ(canvas.textsAt(532, 242), (std::vector<std::string>{"10"}));
    EXPECT_TRUE(canvas.textsAt(632, 242).empty());
    EXPECT_EQ(canvas.textsAt(32, 242), (std::vector<std::string>{"-15"}));
    expectApartAndInside();
}

// Numbers 20 pixels apart, "-9" ... "-1" 14 wide: 6 pixels are less than a
// blank, so every second line is numbered.
TEST_F(ScaleNumbers, NeighboursKeepABlankBetweenThem) {
    in.Width = 360;
    ASSERT_EQ(build().end, GraphResult::Completed);
    EXPECT_TRUE(canvas.textsAt(162, 242).empty());
    EXPECT_EQ(canvas.textsAt(142, 242), (std::vector<std::string>{"-2"}));
    EXPECT_TRUE(canvas.textsAt(202, 242).empty());
    EXPECT_EQ(canvas.textsAt(222, 242), (std::vector<std::string>{"2"}));
    // Rows: 13 high and 20 apart leave 7, a blank's width: every line.
    EXPECT_EQ(canvas.textsAt(182, 221), (std::vector<std::string>{"1"}));
    EXPECT_EQ(canvas.textsAt(182, 201), (std::vector<std::string>{"2"}));
    expectApartAndInside();
}

TEST_F(ScaleNumbers, FarFromZeroTheNumbersAreTheLinesValues) {
    in.Slots[0].Enabled = false;
    in.StepText = "1";
    in.StepLineText = "50";
    in.CenterXText = "100000000000000000";
    in.CenterYText = "0";
    ASSERT_EQ(build().end, GraphResult::Completed);
    EXPECT_TRUE(host.boxes.empty());
    // 18 digits of 7 pixels and a blank need more than 100 pixels: every fifth line.
    EXPECT_EQ(canvas.textsAt(322, 242), (std::vector<std::string>{"100000000000000000"}));
    EXPECT_EQ(canvas.textsAt(72, 242), (std::vector<std::string>{"99999999999999750"}));
    EXPECT_TRUE(canvas.textsAt(572, 242).empty());  // cut by the edge
    EXPECT_EQ(canvas.textsAt(0, 191), (std::vector<std::string>{"50"}));
    expectApartAndInside();
}

TEST_F(ScaleNumbers, AViewTooFarFromZeroIsRefusedWithItsBox) {
    struct Case {
        const char* step;
        const char* x;
        const char* y;
        bool exact;
    };
    const Case cases[] = {
        {"1", "10^300", "0", false},
        {"1", "0", "-10^300", false},
        {"1/10^4000", "10^4000", "0", false},  // beyond even the extended range in pixels
        {"1", "10^300", "0", true},
        {"1", "2305843009213693952", "0", true},  // 2^61 pixels, beyond exact drawing's pixels
    };
    installExactEngine(&arbExactEngine());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " " + c.y + (c.exact ? " exact" : ""));
        in.StepText = c.step;
        in.StepLineText = "20";
        in.CenterXText = c.x;
        in.CenterYText = c.y;
        in.Exact = c.exact;
        host.beforeColumnsCalls = 0;
        const GraphResult r = build();
        EXPECT_EQ(r.end, GraphResult::Failed);
        EXPECT_EQ(r.columns, 0);
        EXPECT_EQ(host.boxes, (std::vector<GraphBox>{GraphBox::ViewTooFar}));
        EXPECT_EQ(host.beforeColumnsCalls, 0);
        EXPECT_TRUE(canvas.texts.empty());
        EXPECT_TRUE(canvas.linesIn(Black).empty());
    }
    // 2^59 pixels from 0 is still drawn, its numbers whole.
    in.Exact = false;
    in.StepText = "1";
    in.CenterXText = "576460752303423488";
    in.CenterYText = "0";
    ASSERT_EQ(build().end, GraphResult::Completed);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_FALSE(canvas.texts.empty());
    for (const DrawnText& t : canvas.texts)
        if (t.y == 242) EXPECT_EQ(t.text.substr(0, 6), "576460") << t.text;

    const GraphBoxText box = graphBoxText(GraphBox::ViewTooFar, TErrors{}, Language{}, ',');
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.text.rfind("The view is too far from 0 at this step", 0), 0u);
    EXPECT_FALSE(box.information);
}

// Field values in E-notation read; each either draws or gives a box that
// says why: the field's own box, the grid's, or the view too far from 0.
TEST_F(ScaleNumbers, FieldsInENotationDrawOrSayWhyNot) {
    struct Case {
        const char* step;
        const char* grid;
        const char* x;
        std::vector<GraphBox> boxes;
        GraphField field;  // of the first box, an ErrorUser
        bool drawn;        // the columns were drawn, the curve among them
    };
    const Case cases[] = {
        {"1e300", "1e302", "0", {}, GraphField::None, true},
        {"1e-300", "1e-298", "0", {}, GraphField::None, true},
        {"-2,5E-300", "1E-298", "0", {}, GraphField::None, true},
        {"1e5000", "1", "0", {GraphBox::ErrorUser}, GraphField::Step, true},
        {"1e-5000", "1", "0", {GraphBox::ErrorUser}, GraphField::Step, true},
        {"0,05", "1e-300", "0", {GraphBox::SmallStepLine}, GraphField::None, true},
        {"0,05", "1e5000", "0", {GraphBox::ErrorUser}, GraphField::StepLine, true},
        {"0,05", "1", "1e308", {GraphBox::ViewTooFar}, GraphField::None, false},
        {"0,05", "1", "1e5000", {GraphBox::ErrorUser}, GraphField::CenterX, true},
        {"1e-300", "1", "1", {GraphBox::ViewTooFar}, GraphField::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + c.grid + " " + c.x);
        in.StepText = c.step;
        in.StepLineText = c.grid;
        in.CenterXText = c.x;
        in.CenterYText = "0";
        host.messages.clear();
        const GraphResult r = build();
        EXPECT_EQ(host.boxes, c.boxes);
        if (c.field != GraphField::None && !host.messages.empty()) EXPECT_EQ(host.messages[0].field, c.field);
        EXPECT_EQ(r.end, c.drawn ? GraphResult::Completed : GraphResult::Failed);
        EXPECT_EQ(!canvas.linesIn(Blue).empty(), c.drawn);
        if (c.drawn) EXPECT_GE(graph.StepLinePix, 10);
    }
}

}  // namespace
}  // namespace qv::test
