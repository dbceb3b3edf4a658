// BuildGraph as geometry on the recording canvas: where the axes, grid dots,
// numbers, curves and markers end up, and what the boxes and resets are.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "PlotFixture.h"

namespace qv::test {
namespace {

TEST_F(PlotTest, GridEvery20PixelsNumberedFromTheAxes) {
    ASSERT_EQ(build().end, GraphResult::Completed);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(graph.StepLine, 20);

    // Row 6 meets no horizontal grid line and no axis: its black pixels are
    // the dots of the vertical grid lines (the axis among them at 320).
    std::set<int> grid;
    for (int x = 0; x < 640; x += 20) grid.insert(x);
    EXPECT_EQ(columnsIn(Black, 6), grid);
    // Each grid line is a column of dots 6 rows apart.
    for (int y = 0; y < 30; ++y) EXPECT_EQ(canvas.at(340, y) == Black, y % 6 == 0) << "row " << y;
    // And the horizontal grid lines are rows of dots 6 columns apart.
    for (int x = 0; x < 30; ++x) EXPECT_EQ(canvas.at(x, 220) == Black, x % 6 == 0) << "column " << x;

    // Numbers beside the horizontal axis (row 240 + 2), 2 pixels right of
    // their line. "-16" is 21 pixels wide and would touch "-15" 20 pixels on,
    // so every second line of this axis is numbered.
    EXPECT_EQ(canvas.textsAt(322, 242), (std::vector<std::string>{"0"}));
    EXPECT_TRUE(canvas.textsAt(342, 242).empty());
    EXPECT_EQ(canvas.textsAt(362, 242), (std::vector<std::string>{"2"}));
    EXPECT_EQ(canvas.textsAt(282, 242), (std::vector<std::string>{"-2"}));
    EXPECT_EQ(canvas.textsAt(2, 242), (std::vector<std::string>{"-16"}));
    // Beside the vertical axis (column 320 + 2), one pixel below their line;
    // 13 pixels high, they all fit. The origin has one "0".
    EXPECT_TRUE(canvas.textsAt(322, 241).empty());
    EXPECT_EQ(canvas.textsAt(322, 221), (std::vector<std::string>{"1"}));
    EXPECT_EQ(canvas.textsAt(322, 261), (std::vector<std::string>{"-1"}));
    EXPECT_EQ(canvas.textsAt(322, 1), (std::vector<std::string>{"12"}));
    for (const DrawnText& t : canvas.texts) EXPECT_EQ(t.color, Black);

    // The axes, in the foreground colour, across the whole picture.
    for (int y = 0; y < 480; ++y) ASSERT_EQ(canvas.at(320, y), Black) << y;
    for (int x = 0; x < 640; ++x) ASSERT_EQ(canvas.at(x, 240), Black) << x;
}

TEST_F(PlotTest, SmallGridStepBecomesTheLeastReadableOne) {
    in.StepLineText = "0,1";  // 2 pixels at step 0.05
    ASSERT_EQ(build().end, GraphResult::Completed);
    EXPECT_EQ(host.boxes, (std::vector<GraphBox>{GraphBox::SmallStepLine}));
    // The field holds the step taken, so the next drawing reads the same.
    EXPECT_EQ(in.StepLineText, "0,5");
    EXPECT_EQ(host.taken, (std::vector<std::string>{"0,5"}));
    EXPECT_EQ(graph.StepLine, 10);
    std::set<int> grid;
    for (int x = 0; x < 640; x += 10) grid.insert(x);
    EXPECT_EQ(columnsIn(Black, 6), grid);
    // Numbers 10 pixels apart would overlap: every fifth line, 2.5 apart.
    EXPECT_EQ(canvas.textsAt(372, 242), (std::vector<std::string>{"2,5"}));
    EXPECT_EQ(canvas.textsAt(272, 242), (std::vector<std::string>{"-2,5"}));
    EXPECT_TRUE(canvas.textsAt(332, 242).empty());
    EXPECT_TRUE(canvas.textsAt(342, 242).empty());
    // Upwards every second line: 13 pixels high, they need 20.
    EXPECT_EQ(canvas.textsAt(322, 221), (std::vector<std::string>{"1"}));
    EXPECT_TRUE(canvas.textsAt(322, 231).empty());
    build();
    EXPECT_TRUE(host.boxes.empty());

    // A step not above 0 is no step either.
    for (const char* text : {"0", "-1"}) {
        in.StepLineText = text;
        ASSERT_EQ(build().end, GraphResult::Completed);
        EXPECT_EQ(host.boxes, (std::vector<GraphBox>{GraphBox::SmallStepLine}));
        EXPECT_EQ(in.StepLineText, "0,5");
    }
}

TEST(NiceGridStepTest, TheLeastOneTwoOrFiveTimesAPowerOfTenGivingTenPixels) {
    const std::pair<long double, long double> cases[] = {
        {0.02L, 0.2L}, {0.05L, 0.5L}, {0.03L, 0.5L}, {0.013L, 0.2L}, {0.1L, 1},    {1, 10},
        {7, 100},      {-0.02L, 0.2L}, {0.5L, 5},    {1e-9L, 1e-8L}, {2e20L, 2e21L}, {0, 0},
    };
    for (auto [step, grid] : cases) {
        SCOPED_TRACE(static_cast<double>(step));
        EXPECT_NEAR(static_cast<double>(niceGridStep(step) / (grid == 0 ? 1 : grid)), grid == 0 ? 0 : 1, 1e-12);
    }
}

TEST_F(PlotTest, CentreFieldsNameThePointInTheMiddle) {
    in.StepText = "0,02";
    in.CenterXText = "1,5";
    in.CenterYText = "-2";
    in.Slots[0].IsLine = false;
    ASSERT_EQ(build().end, GraphResult::Completed);
    EXPECT_TRUE(host.boxes.empty());
    // x = 0 lies 75 columns left of the middle, y = 0 100 rows above it.
    auto axes = canvas.linesIn(Black);
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(axes[0].x1, 245);
    EXPECT_EQ(axes[1].y1, 140);
    // Column c shows (c - 320) * 0.02 + 1.5: the middle shows y = x = 1.5.
    const auto dots = canvas.pixelsIn(Blue);
    auto has = [&](int x, int y) {
        return std::any_of(dots.begin(), dots.end(), [&](const DrawnPixel& p) { return p.x == x && p.y == y; });
    };
    EXPECT_TRUE(has(320, 65));
    EXPECT_TRUE(has(245, 140));
    // The origin carries the only "0"; the numbers right of it read 1, 2, 3.
    int zeros = 0;
    for (const DrawnText& t : canvas.texts) zeros += t.text == "0";
    EXPECT_EQ(zeros, 1);
    EXPECT_EQ(canvas.textsAt(247, 142), (std::vector<std::string>{"0"}));
    std::vector<std::pair<int, std::string>> right;
    for (const DrawnText& t : canvas.texts)
        if (t.y == 142 && t.x > 247) right.emplace_back(t.x, t.text);
    std::sort(right.begin(), right.end());
    ASSERT_GE(right.size(), 3u);
    EXPECT_EQ(right[0], (std::pair<int, std::string>{297, "1"}));
    EXPECT_EQ(right[1], (std::pair<int, std::string>{347, "2"}));
    EXPECT_EQ(right[2], (std::pair<int, std::string>{397, "3"}));
    // Beside the vertical axis: 1 above the x axis, -1 below it.
    EXPECT_EQ(canvas.textsAt(247, 91), (std::vector<std::string>{"1"}));
    EXPECT_EQ(canvas.textsAt(247, 191), (std::vector<std::string>{"-1"}));
}

TEST_F(PlotTest, ALineStandsWhereItsNumberSaysWhenTheStepIsNoWholePixel) {
    in.StepText = "0,03";    // a grid step of 33 1/3 pixels
    in.CenterXText = "6";    // the y axis at 320 - 200 = 120
    in.Slots[0].Enabled = false;
    ASSERT_EQ(build().end, GraphResult::Completed);
    EXPECT_EQ(graph.StepLine, 33);
    EXPECT_EQ(canvas.textsAt(120 + 333 + 2, 242), (std::vector<std::string>{"10"}));
    EXPECT_EQ(canvas.textsAt(120 + 33 + 2, 242), (std::vector<std::string>{"1"}));
    EXPECT_EQ(canvas.textsAt(120 - 33 + 2, 242), (std::vector<std::string>{"-1"}));
    for (int column : {153, 187, 220, 453, 87}) EXPECT_EQ(canvas.at(column, 6), Black) << column;
    // Not ten whole steps of 33 pixels.
    EXPECT_NE(canvas.at(450, 6), Black);
    // Rows likewise: line 7 is 233 rows above the x axis at 240.
    EXPECT_EQ(canvas.at(0, 240 - 233), Black);
    EXPECT_EQ(canvas.textsAt(122, 240 - 233 + 1), (std::vector<std::string>{"7"}));
}

TEST_F(PlotTest, UndefinedPointGetsADottedMarkerAndBreaksTheLine) {
    in.Slots[0].Formula = "1/(x-1)";  // no value at x = 1, column 340
    ASSERT_EQ(build().end, GraphResult::Completed);
    auto markers = canvas.linesIn(White);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].x1, 340);
    EXPECT_EQ(markers[0].y1, 1);
    EXPECT_EQ(markers[0].x2, 340);
    EXPECT_EQ(markers[0].y2, 480);
    EXPECT_EQ(markers[0].style, PenStyle::Dot);
    // One pixel on, two off, from row 1.
    EXPECT_EQ(canvas.at(340, 1), White);
    EXPECT_NE(canvas.at(340, 2), White);
    EXPECT_NE(canvas.at(340, 3), White);
    EXPECT_EQ(canvas.at(340, 4), White);

    // No curve line reaches the marker's column, and the curve goes on at both sides.
    for (const DrawnLine& l : canvas.linesIn(Blue)) EXPECT_TRUE(std::max(l.x1, l.x2) <= 339 || std::min(l.x1, l.x2) >= 341);
    std::set<int> drawn = columnsDrawn(Blue);
    EXPECT_TRUE(drawn.count(338) && drawn.count(342));
    EXPECT_FALSE(drawn.count(340));
    // The first point of the picture is a single dot: 1 / (-17) is one row below the axis.
    auto dots = canvas.pixelsIn(Blue);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].x, 0);
    EXPECT_EQ(dots[0].y, 241);
}

TEST_F(PlotTest, TangentIsJoinedAcrossItsPolesByDefault) {
    in.Slots[0].Formula = "tg(x)";
    ASSERT_EQ(build().end, GraphResult::Completed);
    // Poles at (k + 1/2) pi for |x| < 16: ten of them, each crossed by a
    // near-vertical line; pi / 2 lies between columns 351 and 352.
    EXPECT_EQ(fullHeightLines(Blue), 10);
    bool crossesFirstPole = false;
    for (const DrawnLine& l : canvas.linesIn(Blue))
        if (l.x1 >= 351 && l.x2 <= 352 && std::min(l.y1, l.y2) <= 0 && std::max(l.y1, l.y2) >= 479)
            crossesFirstPole = true;
    EXPECT_TRUE(crossesFirstPole);
    EXPECT_TRUE(canvas.linesIn(White).empty());
}

struct JumpCase {
    const char* formula;
    const char* step;
    int polesCrossedByDefault;
};

class JumpBreaking : public PlotTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpBreaking, NoLineAcrossAPoleWhenBreakingJumps) {
    in.Slots[0].Formula = GetParam().formula;
    in.StepText = GetParam().step;
    ASSERT_EQ(build().end, GraphResult::Completed);
    ASSERT_EQ(fullHeightLines(Blue), GetParam().polesCrossedByDefault);
    const auto joinedLines = canvas.linesIn(Blue).size();

    in.BreakJumps = true;
    ASSERT_EQ(build().end, GraphResult::Completed);
    EXPECT_EQ(fullHeightLines(Blue), 0);
    // Only the lines across the poles are left out; each branch is still drawn.
    EXPECT_EQ(canvas.linesIn(Blue).size(), joinedLines - GetParam().polesCrossedByDefault);
    EXPECT_TRUE(canvas.linesIn(White).empty());
}

INSTANTIATE_TEST_SUITE_P(Poles, JumpBreaking,
                         ::testing::Values(JumpCase{"tg(x)", "0,05", 10},
                                           // pole at x = 1, between columns 334 and 335
                                           JumpCase{"1/(x-1)", "0,07", 1}));

TEST_F(PlotTest, SteepButContinuousCurveStaysJoinedWhenBreakingJumps) {
    in.Slots[0].Formula = "arctg(100*x)";
    ASSERT_EQ(build().end, GraphResult::Completed);
    const auto joined = canvas.linesIn(Blue);
    in.BreakJumps = true;
    ASSERT_EQ(build().end, GraphResult::Completed);
    const auto checked = canvas.linesIn(Blue);
    ASSERT_EQ(checked.size(), joined.size());
    for (size_t i = 0; i < joined.size(); ++i) {
        EXPECT_EQ(checked[i].x1, joined[i].x1);
        EXPECT_EQ(checked[i].y1, joined[i].y1);
        EXPECT_EQ(checked[i].y2, joined[i].y2);
    }
    // The steepest step is still there: from column 319 (arctg(-5)) to 320.
    bool steep = std::any_of(checked.begin(), checked.end(),
                             [](const DrawnLine& l) { return l.x1 == 319 && l.x2 == 320 && l.y1 - l.y2 > 20; });
    EXPECT_TRUE(steep);
}

TEST_F(PlotTest, BreakingJumpsSwallowsArithmeticErrorsOfTheExtraEvaluations) {
    // exp(10 / (x - 0.01)) is tiny at column 320 and huge at 321; between them
    // it overflows, which the bisection reaches on its sixth halving.
    in.Slots[0].Formula = "exp(10/(x-0,01))";
    ASSERT_EQ(build().end, GraphResult::Completed);
    auto joined = canvas.linesIn(Blue);
    ASSERT_TRUE(std::any_of(joined.begin(), joined.end(), [](const DrawnLine& l) { return l.x1 == 320 && l.y1 == 240; }));
    in.BreakJumps = true;
    ASSERT_EQ(build().end, GraphResult::Completed);
    auto broken = canvas.linesIn(Blue);
    EXPECT_EQ(broken.size(), joined.size() - 1);
    EXPECT_FALSE(std::any_of(broken.begin(), broken.end(), [](const DrawnLine& l) { return l.x1 == 320 && l.y1 == 240; }));
}

TEST_F(PlotTest, EquationSetDrawsEachFormulaInsideItsOwnBounds) {
    struct Case {
        const char* name;
        const char* eol;
    };
    for (Case c : {Case{"crlf", "\r\n"}, Case{"lf", "\n"}, Case{"cr", "\r"}}) {
        SCOPED_TRACE(c.name);
        std::string e = c.eol;
        home.write(std::string("Data/Equations/") + c.name + ".qv2",
                   "Quorvanta version 2.05" + e + "2" + e + "x" + e + "-1" + e + "1" + e + "1" + e + "1" + e + "2" + e);
        in.Slots[0].Formula = std::string("<") + c.name + ">";
        ASSERT_EQ(build().end, GraphResult::Completed);
        EXPECT_TRUE(host.boxes.empty());
        ASSERT_EQ(graph.Graph[0].Count, 2);
        // x = -1 is column 300, x = 1 column 340, x = 2 column 360: a column on
        // a bound draws nothing for that formula.
        std::set<int> expected;
        for (int col = 301; col <= 339; ++col) expected.insert(col);
        for (int col = 341; col <= 359; ++col) expected.insert(col);
        EXPECT_EQ(columnsDrawn(Blue), expected);
        // The constant 1 stands 20 rows above the axis, starting with a dot at x = 1.05.
        auto dots = canvas.pixelsIn(Blue);
        ASSERT_EQ(dots.size(), 2u);
        EXPECT_EQ(dots[0].x, 301);
        EXPECT_EQ(dots[1].x, 341);
        EXPECT_EQ(dots[1].y, 220);
    }
}

TEST_F(PlotTest, EquationSetFolderIsFoundWhateverItsLetterCase) {
    home.write("Data/equations/Mixed.qv2", "Quorvanta version 2.05\r\n1\r\n1\r\n0\r\n0\r\n");
    in.Slots[0].Formula = "<Mixed>";
    ASSERT_EQ(build().end, GraphResult::Completed);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(columnsDrawn(Blue).size(), 641u);  // bounds 0 and 0: every column
}

TEST_F(PlotTest, EmptyFormulaClearsItsSlotAndDrawsNothing) {
    in.Slots[0].Formula = "";
    ASSERT_EQ(build().end, GraphResult::Completed);
    EXPECT_FALSE(in.Slots[0].Enabled);
    EXPECT_FALSE(graph.Graph[0].Enabled);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_TRUE(columnsDrawn(Blue).empty());
    EXPECT_TRUE(columnsDrawn(White).empty());
}

TEST_F(PlotTest, MissingEquationSetShowsErrorFileOpenAndDrawsNothing) {
    in.Slots[0].Formula = "<nowhere>";
    ASSERT_EQ(build().end, GraphResult::Completed);
    EXPECT_EQ(host.boxes, (std::vector<GraphBox>{GraphBox::ErrorFileOpen}));
    EXPECT_EQ(graph.Graph[0].Count, 0);
    EXPECT_TRUE(columnsDrawn(Blue).empty());
    EXPECT_TRUE(columnsDrawn(White).empty());
    // The rest of the picture is drawn as usual.
    EXPECT_EQ(canvas.at(320, 100), Black);
}

TEST_F(PlotTest, SetNamesThatCouldLeaveTheEquationsFolderAreRefused) {
    const std::string set = "Quorvanta version 2.05\r\n1\r\nx\r\n0\r\n0\r\n";
    home.write("Data/outside.qv2", set);
    home.write("Data/Equations/a.b.qv2", set);
    home.write("Data/Equations/sub/inner.qv2", set);
    for (const char* name : {"<../outside>", "<..\\outside>", "<a.b>", "<sub/inner>", "<sub\\inner>", "<a:b>",
                             "<a*b>", "<a?b>", "<a\"b>", "<a<b>", "<a>b>", "<a|b>"}) {
        SCOPED_TRACE(name);
        in.Slots[0].Formula = name;
        ASSERT_EQ(build().end, GraphResult::Completed);
        EXPECT_EQ(host.boxes, (std::vector<GraphBox>{GraphBox::ErrorFileOpen}));
        EXPECT_TRUE(columnsDrawn(Blue).empty());
    }
}

// A set whose count or bounds do not read ends the drawing with a box that names
// the set and the line; the axes and the grid are still drawn.
TEST_F(PlotTest, UnreadableEquationSetEndsTheDrawingWithABoxAndAxes) {
    struct Case {
        const char* why;
        const char* content;
        GraphEnd end;
        size_t line;
    };
    for (Case c : {Case{"count", "Quorvanta version 2.05\r\ntwo\r\nx\r\n0\r\n0\r\n", GraphEnd::SetLine, 2},
                   Case{"negative count", "Quorvanta version 2.05\r\n-1\r\n", GraphEnd::SetLine, 2},
                   Case{"no count", "Quorvanta version 2.05\r\n", GraphEnd::SetEnds, 2},
                   Case{"bound", "Quorvanta version 2.05\r\n1\r\nx\r\n0.5\r\n1\r\n", GraphEnd::SetLine, 4},
                   Case{"upper bound", "Quorvanta version 2.05\r\n1\r\nx\r\n0\r\n\r\n", GraphEnd::SetLine, 5},
                   Case{"short", "Quorvanta version 2.05\r\n2\r\nx\r\n0\r\n0\r\nx\r\n", GraphEnd::SetEnds, 7},
                   Case{"huge count", "Quorvanta version 2.05\r\n2147483647\r\nx\r\n0\r\n0\r\n",
                        GraphEnd::SetEnds, 6}}) {
        SCOPED_TRACE(c.why);
        host.boxes.clear();
        host.messages.clear();
        canvas = RecordingCanvas{};
        home.write("Data/Equations/bad.qv2", c.content);
        in.Slots[0].Formula = "<bad>";
        GraphResult r = build();
        EXPECT_EQ(r.end, GraphResult::Failed);
        EXPECT_EQ(r.columns, 0);
        ASSERT_EQ(host.boxes, (std::vector<GraphBox>{GraphBox::DrawingEnded}));
        EXPECT_EQ(host.messages[0].end, c.end);
        EXPECT_EQ(host.messages[0].setName, "bad");
        EXPECT_EQ(host.messages[0].line, c.line);
        EXPECT_TRUE(columnsDrawn(Blue).empty());
        EXPECT_EQ(canvas.at(320, 10), Black);  // the vertical axis
        EXPECT_EQ(canvas.at(10, 240), Black);  // the horizontal axis
        EXPECT_FALSE(canvas.texts.empty());
    }
}

TEST_F(PlotTest, EmptySetNameReadsTheFileWithoutAName) {
    home.write("Data/Equations/.qv2", "Quorvanta version 2.05\r\n1\r\n1\r\n0\r\n0\r\n");
    in.Slots[0].Formula = "<>";
    ASSERT_EQ(build().end, GraphResult::Completed);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(columnsDrawn(Blue).size(), 641u);
}

TEST_F(PlotTest, FieldsThatDoNotEvaluateAreResetWithABox) {
    struct Case {
        const char* step;
        const char* stepLine;
        const char* centerX;
        const char* centerY;
        std::vector<GraphBox> boxes;
        const char* stepAfter;
        const char* stepLineAfter;
        const char* centerXAfter;
        const char* centerYAfter;
        int gridStep;
    };
    const Case cases[] = {
        {"abc", "1", "0", "0", {GraphBox::ErrorUser}, "0,02", "1", "0", "0", 50},  // the first start's step
        {"1/50", "1", "0", "0", {}, "1/50", "1", "0", "0", 50},  // the fields are formulas
        {"0,05", "", "0", "0", {GraphBox::ErrorUser}, "0,05", "0,5", "0", "0", 10},
        {"0,05", "0,1", "0", "0", {GraphBox::SmallStepLine}, "0,05", "0,5", "0", "0", 10},
        {"0,05", "1", "x", "2*", {GraphBox::ErrorUser, GraphBox::ErrorUser}, "0,05", "1", "0", "0", 20},
        {"", "", "", "", {GraphBox::ErrorUser, GraphBox::ErrorUser, GraphBox::ErrorUser, GraphBox::ErrorUser},
         "0,02", "0,2", "0", "0", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " | " + c.stepLine + " | " + c.centerX + " | " + c.centerY);
        in.StepText = c.step;
        in.StepLineText = c.stepLine;
        in.CenterXText = c.centerX;
        in.CenterYText = c.centerY;
        ASSERT_EQ(build().end, GraphResult::Completed);
        EXPECT_EQ(host.boxes, c.boxes);
        EXPECT_EQ(in.StepText, c.stepAfter);
        EXPECT_EQ(in.StepLineText, c.stepLineAfter);
        EXPECT_EQ(in.CenterXText, c.centerXAfter);
        EXPECT_EQ(in.CenterYText, c.centerYAfter);
        EXPECT_EQ(graph.StepLine, c.gridStep);
    }
}

// Each box of a field that cannot be used names the field, its text and the
// value taken; a grid step is re-chosen for the spacing the caller keeps.
TEST_F(PlotTest, AFieldThatCannotBeUsedIsNamedInItsBox) {
    struct Case {
        const char* step;
        const char* stepLine;
        const char* centerX;
        const char* centerY;
        long double reference;  // the spacing kept, 0 for none
        GraphField field;
        const char* typed;
        const char* taken;
        const char* text;
    };
    const Case cases[] = {
        {"0", "1", "0", "0", 0, GraphField::Step, "0", "0,02",
         "The step \"0\" cannot be used: it must be a number other than 0. The step 0,02 is taken."},
        {"abc", "1", "0", "0", 0, GraphField::Step, "abc", "0,02",
         "The step \"abc\" cannot be used: it must be a number other than 0. The step 0,02 is taken."},
        {"0,05", "2*", "0", "0", 0, GraphField::StepLine, "2*", "0,5",
         "The grid step \"2*\" cannot be used: it must be a number. The grid step 0,5 is taken."},
        // 50 pixels at step 0,05 lie between 2 (40 pixels) and 5 (100): 2 is nearer.
        {"0,05", "x", "0", "0", 50, GraphField::StepLine, "x", "2",
         "The grid step \"x\" cannot be used: it must be a number. The grid step 2 is taken."},
        {"0,05", "1", "(", "0", 0, GraphField::CenterX, "(", "0",
         "The centre X \"(\" cannot be used: it must be a number. X = 0 is taken."},
        {"0,05", "1", "0", "y", 0, GraphField::CenterY, "y", "0",
         "The centre Y \"y\" cannot be used: it must be a number. Y = 0 is taken."},
    };
    TErrors errors;
    Language lang;  // no file: the program's own English words
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " | " + c.stepLine + " | " + c.centerX + " | " + c.centerY);
        in.StepText = c.step;
        in.StepLineText = c.stepLine;
        in.CenterXText = c.centerX;
        in.CenterYText = c.centerY;
        in.GridReference = c.reference;
        host.messages.clear();
        ASSERT_EQ(build().end, GraphResult::Completed);
        ASSERT_EQ(host.messages.size(), 1u);
        const GraphMessage& m = host.messages[0];
        EXPECT_EQ(m.field, c.field);
        EXPECT_EQ(m.typed, c.typed);
        EXPECT_EQ(m.taken, c.taken);
        EXPECT_EQ(graphBoxText(m, errors, lang, ',').text, c.text);
    }
    // Without a field the box keeps the message table's words.
    EXPECT_EQ(graphBoxText(GraphBox::ErrorUser, errors, lang, ',').text, errors.text(ErrorKey::ErrorUser));
}

// A step of 0 is refused as a step that does not read: the box, the first
// start's step, and the drawing goes on.
TEST_F(PlotTest, StepOfZeroIsRefusedLikeAStepThatDoesNotRead) {
    for (const char* step : {"0", "0,0", "1-1", "0*x"}) {
        SCOPED_TRACE(step);
        host.boxes.clear();
        in.StepText = step;
        GraphResult r = build();
        if (std::string(step) == "0*x") {  // x does not read in a field: the box for that reason
            EXPECT_EQ(host.boxes, (std::vector<GraphBox>{GraphBox::ErrorUser}));
            continue;
        }
        EXPECT_EQ(r.end, GraphResult::Completed);
        EXPECT_EQ(r.columns, 641);
        EXPECT_EQ(host.boxes, (std::vector<GraphBox>{GraphBox::ErrorUser}));
        EXPECT_EQ(in.StepText, "0,02");
        EXPECT_EQ(graph.Step, 0.02L);
        EXPECT_EQ(graph.StepLine, 50);
        EXPECT_FALSE(columnsDrawn(Blue).empty());
    }
}

// An arithmetic error mid-picture keeps the curve drawn so far, draws the axes,
// grid and numbers over it and says why the drawing ended.
TEST_F(PlotTest, ArithmeticErrorKeepsWhatWasDrawnUnderTheAxesWithABox) {
    // exp(20000 x) overflows once x passes about 0.568, at column 332.
    in.Slots[0].Formula = "exp(20000*x)";
    GraphResult r = build();
    EXPECT_EQ(r.end, GraphResult::Failed);
    EXPECT_EQ(r.error, "overflow");
    EXPECT_EQ(r.columns, 332);  // columns 0 ... 331 were finished
    EXPECT_EQ(host.lastColumn, 331);
    EXPECT_EQ(canvas.at(100, 240), Black);  // the curve so far, with the axis over it
    EXPECT_EQ(canvas.at(320, 10), Black);
    EXPECT_FALSE(canvas.pixelsIn(Black).empty());  // grid dots
    EXPECT_FALSE(canvas.texts.empty());
    ASSERT_EQ(host.boxes, (std::vector<GraphBox>{GraphBox::DrawingEnded}));
    EXPECT_EQ(host.messages[0].end, GraphEnd::ArithmeticError);
    EXPECT_EQ(host.messages[0].arithmetic, ArithmeticErrorKind::Overflow);
}

// A formula whose text cannot be read is said before the columns, naming its
// slot, the reason and the place, and its slot is not drawn; the other slot
// and readable formulas without a value at some x keep their markers.
TEST_F(PlotTest, UnreadableFormulaIsSaidOnceAndItsSlotIsNotDrawn) {
    struct Case {
        const char* formula;
        Recognition::FailureReason reason;
        std::optional<size_t> position;
    };
    using R = Recognition::FailureReason;
    const Case cases[] = {
        {"sin(", R::UnclosedBracket, 4},
        {"2x2", R::DigitAfterLetter, 3},
        {"max(2,5)", R::SeparateArguments, 1},
        {"foo(x)", R::UnexpectedCharacter, 1},
        {"x+*2", R::MissingNumberBefore, 3},
        {"*x", R::MissingNumberBefore, 1},
        {"x)", R::UnexpectedCharacter, 2},
        {"1,2,3+x", R::UnreadableNumber, 1},
        {"x + sin", R::MissingNumberAfter, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        host = RecordingHost{};
        canvas = RecordingCanvas{};
        in.Slots[0].Formula = c.formula;
        in.Slots[1] = {true, "x/2", Green, White, true};
        GraphResult r = build();
        EXPECT_EQ(r.end, GraphResult::Completed);
        ASSERT_EQ(host.boxes, (std::vector<GraphBox>{GraphBox::FormulaUnreadable}));
        const GraphMessage& m = host.messages[0];
        EXPECT_EQ(m.slot, 1);
        EXPECT_EQ(m.formula, c.formula);
        EXPECT_EQ(m.why.reason, c.reason);
        EXPECT_EQ(m.position, c.position);
        EXPECT_TRUE(in.Slots[0].Enabled);  // the check box stays: the formula is there to mend
        EXPECT_TRUE(columnsDrawn(White).empty());  // no markers of slot 1
        EXPECT_EQ(columnsDrawn(Green).size(), 641u);
        EXPECT_EQ(host.beforeColumnsCalls, 1);
    }
}

TEST_F(PlotTest, ReadableFormulasKeepTheirMarkersWithoutABox) {
    for (const char* formula : {"1/x", "ln(x)", "ln(0)", "2ln(x)", "(-8)^(1/3)+x", "sqrt(x)", "atan(1/x)", "mod(1;x)"}) {
        SCOPED_TRACE(formula);
        host.boxes.clear();
        canvas = RecordingCanvas{};
        in.Slots[0].Formula = formula;
        EXPECT_EQ(build().end, GraphResult::Completed);
        EXPECT_TRUE(host.boxes.empty());
        EXPECT_FALSE(columnsDrawn(White).empty());  // markers where there is no value
    }
}

// A product written without "*" draws the picture of the product written
// with it, pixel for pixel, with lines and with dots.
TEST_F(PlotTest, ProductsWithoutAStarDrawThePictureOfTheProduct) {
    const std::pair<const char*, const char*> pairs[] = {
        {"2x", "2*x"},           {"3x^2-x(x+1)", "3*x^2-x*(x+1)"}, {"(x+1)(x-1)", "(x+1)*(x-1)"},
        {"2|x|-1", "2*|x|-1"},   {"2sin3x", "2*sin(3*x)"},         {"xpi/2e", "x*pi/2*e"},
        {"||x|-1|", "abs(abs(x)-1)"}, {"1e1x", "10*x"},
    };
    for (bool lines : {true, false})
        for (const auto& [implicit, written] : pairs) {
            SCOPED_TRACE(implicit);
            in.Lines = lines;
            in.Slots[0].Formula = implicit;
            ASSERT_EQ(build().end, GraphResult::Completed);
            EXPECT_TRUE(host.boxes.empty());
            std::vector<Color> a;
            for (int y = 0; y < canvas.height(); ++y)
                for (int x = 0; x < canvas.width(); ++x) a.push_back(canvas.at(x, y));
            EXPECT_GT(std::count(a.begin(), a.end(), Blue), 100);
            in.Slots[0].Formula = written;
            ASSERT_EQ(build().end, GraphResult::Completed);
            std::vector<Color> b;
            for (int y = 0; y < canvas.height(); ++y)
                for (int x = 0; x < canvas.width(); ++x) b.push_back(canvas.at(x, y));
            EXPECT_TRUE(a == b);
        }
}

// A set formula that cannot be read names itself; the slot of the set is not drawn.
TEST_F(PlotTest, UnreadableFormulaOfASetIsNamed) {
    home.write("Data/Equations/two.qv2", "Quorvanta version 2.05\r\n2\r\nx\r\n0\r\n0\r\nx^\r\n0\r\n0\r\n");
    in.Slots[0].Formula = "<two>";
    ASSERT_EQ(build().end, GraphResult::Completed);
    ASSERT_EQ(host.boxes, (std::vector<GraphBox>{GraphBox::FormulaUnreadable}));
    EXPECT_EQ(host.messages[0].formula, "x^");
    EXPECT_EQ(host.messages[0].position, 2u);
    EXPECT_TRUE(columnsDrawn(Blue).empty());
}

TEST_F(PlotTest, StopEndsTheColumnsAndStillDrawsTheAxes) {
    host.stopAfterColumn = 100;
    GraphResult r = build();
    EXPECT_EQ(r.end, GraphResult::Stopped);
    EXPECT_EQ(r.columns, 101);
    EXPECT_EQ(*columnsDrawn(Blue).rbegin(), 100);
    EXPECT_EQ(canvas.at(320, 10), Black);
    EXPECT_FALSE(canvas.texts.empty());
}

TEST_F(PlotTest, EveryColumnUpToWidthIsDrawnAndReported) {
    in.Width = 8;
    in.Height = 8;
    in.StepLineText = "0,5";
    ASSERT_EQ(build().end, GraphResult::Completed);
    EXPECT_EQ(host.beforeColumnsCalls, 1);
    // 100 c / 8 rounded, halves to the even neighbour: 12.5 -> 12, 37.5 -> 38.
    EXPECT_EQ(host.percents, (std::vector<int>{0, 12, 25, 38, 50, 62, 75, 88, 100}));
    // The ninth column lies just outside the picture and is still evaluated.
    EXPECT_EQ(graph.Graph[0].Points[0].x, 8);
}

TEST_F(PlotTest, AxesAndCurveRowsRoundHalvesToEven) {
    // Step 0.25 keeps every centre below an exact number of half pixels.
    in.StepText = "0,25";
    in.Lines = false;
    struct Case {
        int w, h;
        const char* centerX;
        const char* centerY;
        int axisColumn, axisRow;
    };
    const Case cases[] = {
        {641, 481, "0", "0", 320, 240},          // 320.5 and 240.5 go down to even
        // X is the point shown in the middle: the axis stands left of it.
        {641, 481, "0,25", "-0,25", 320, 240},   // 319.5 and 239.5 go up to even
        {641, 481, "-0,25", "0,25", 322, 242},   // 321.5 and 241.5 go up
        {640, 480, "-0,125", "0,375", 320, 242}, // centres of 0.5 and 1.5 pixels round to 0 and 2
        {640, 480, "-0,625", "-0,625", 322, 238},// 2.5 and -2.5 round to 2 and -2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " " + c.centerX + " " + c.centerY);
        in.Width = c.w;
        in.Height = c.h;
        in.CenterXText = c.centerX;
        in.CenterYText = c.centerY;
        in.Slots[0].Enabled = false;
        ASSERT_EQ(build().end, GraphResult::Completed);
        auto axes = canvas.linesIn(Black);
        ASSERT_EQ(axes.size(), 2u);
        EXPECT_EQ(axes[0].x1, c.axisColumn);
        EXPECT_EQ(axes[0].x2, c.axisColumn);
        EXPECT_EQ(axes[1].y1, c.axisRow);
        EXPECT_EQ(axes[1].y2, c.axisRow);
    }
    // A curve row is H / 2 rounded (240 for 481) minus y / Step rounded.
    in.Width = 641;
    in.Height = 481;
    in.CenterXText = in.CenterYText = "0";
    in.Slots[0].Enabled = true;
    in.Slots[0].IsLine = false;
    for (auto [formula, row] : {std::pair{"0,125", 240}, std::pair{"0,375", 238}, std::pair{"-0,375", 242}}) {
        in.Slots[0].Formula = formula;
        ASSERT_EQ(build().end, GraphResult::Completed);
        auto dots = canvas.pixelsIn(Blue);
        ASSERT_EQ(dots.size(), 641u);
        for (const DrawnPixel& p : dots) ASSERT_EQ(p.y, row) << formula;
    }
}

TEST_F(PlotTest, NumberPlacesFollowTheOptions) {
    in.IndexVis = 0;  // along the top and left edges
    ASSERT_EQ(build().end, GraphResult::Completed);
    EXPECT_EQ(canvas.textsAt(362, 0), (std::vector<std::string>{"2"}));
    EXPECT_EQ(canvas.textsAt(282, 0), (std::vector<std::string>{"-2"}));
    EXPECT_EQ(canvas.textsAt(322, 0), (std::vector<std::string>{"0"}));
    EXPECT_EQ(canvas.textsAt(0, 221), (std::vector<std::string>{"1"}));
    EXPECT_EQ(canvas.textsAt(0, 241), (std::vector<std::string>{"0"}));
    EXPECT_EQ(canvas.textsAt(0, 261), (std::vector<std::string>{"-1"}));
    // The corner is the top row's: the left number of row 0 would overlap it.
    EXPECT_EQ(canvas.textsAt(2, 0), (std::vector<std::string>{"-16"}));
    EXPECT_TRUE(canvas.textsAt(0, 1).empty());
    EXPECT_EQ(canvas.textsAt(0, 21), (std::vector<std::string>{"11"}));

    in.IsVisOpt = false;
    ASSERT_EQ(build().end, GraphResult::Completed);
    EXPECT_TRUE(canvas.texts.empty());
    EXPECT_EQ(columnsIn(Black, 6).size(), 32u);  // the grid is still there

    // Without grid lines only the origin's "0" is written, and no grid dots.
    in.IsVisOpt = true;
    in.IndexVis = 1;
    in.Lines = false;
    ASSERT_EQ(build().end, GraphResult::Completed);
    EXPECT_EQ(graph.StepLine, TMainGraph::GridOff);
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.textsAt(322, 242), (std::vector<std::string>{"0"}));
    EXPECT_EQ(columnsIn(Black, 6), (std::set<int>{320}));
}

TEST_F(PlotTest, OnlyLinesOnThePictureAreNumbered) {
    in.CenterXText = "-20";  // the vertical axis 400 pixels right of the middle, at 720
    ASSERT_EQ(build().end, GraphResult::Completed);
    ASSERT_FALSE(canvas.texts.empty());
    for (const DrawnText& t : canvas.texts) {
        EXPECT_GE(t.x, 0) << t.text;
        EXPECT_LT(t.x, 640) << t.text;
    }
    EXPECT_EQ(canvas.textsAt(602, 242), (std::vector<std::string>{"-6"}));
    EXPECT_EQ(canvas.textsAt(2, 242), (std::vector<std::string>{"-36"}));
    // The numbers beside the vertical axis lie beyond the right edge.
    EXPECT_TRUE(canvas.textsAt(722, 221).empty());
}

TEST_F(PlotTest, FarPointsAreClippedAlongTheirLinesAndNeverWrap) {
    for (const char* formula : {"(x-1)*10^12", "(x-1)*10^30", "(x-1)*10^4000"}) {
        SCOPED_TRACE(formula);
        in.Slots[0].Formula = formula;
        ASSERT_EQ(build().end, GraphResult::Completed);
        for (const DrawnLine& l : canvas.lines) {
            EXPECT_TRUE(l.x1 >= -1 && l.x1 <= 640 && l.x2 >= -1 && l.x2 <= 640);
            EXPECT_TRUE(l.y1 >= -1 && l.y1 <= 480 && l.y2 >= -1 && l.y2 <= 480);
        }
        // The curve crosses the picture only where it passes its zero, at x = 1.
        std::set<int> columns;
        for (int x = 0; x < 640; ++x)
            for (int y = 0; y < 480; ++y)
                if (canvas.at(x, y) == Blue) columns.insert(x);
        ASSERT_FALSE(columns.empty());
        EXPECT_GE(*columns.begin(), 339);
        EXPECT_LE(*columns.rbegin(), 341);
        EXPECT_EQ(canvas.at(340, 200), Blue);
        EXPECT_EQ(canvas.at(340, 10), Blue);
        EXPECT_EQ(canvas.at(340, 470), Blue);
    }
}

TEST_F(PlotTest, NegativeStepMirrorsThePicture) {
    in.Lines = false;
    in.Slots[0].Formula = "x+1";
    ASSERT_EQ(build().end, GraphResult::Completed);
    const RecordingCanvas upright = canvas;
    in.StepText = "-0,05";
    ASSERT_EQ(build().end, GraphResult::Completed);
    int blue = 0;
    for (int x = 1; x < 640; ++x)
        for (int y = 1; y < 480; ++y) {
            ASSERT_EQ(canvas.at(x, y) == Blue, upright.at(640 - x, 480 - y) == Blue) << x << "," << y;
            blue += canvas.at(x, y) == Blue;
        }
    EXPECT_GT(blue, 400);
}

TEST_F(PlotTest, DotsStyleSetsSinglePixelsAndSlotsKeepTheirColours) {
    in.Slots[0].IsLine = false;
    in.Slots[1].Enabled = true;
    ASSERT_EQ(build().end, GraphResult::Completed);
    EXPECT_TRUE(canvas.linesIn(Blue).empty());
    EXPECT_EQ(canvas.pixelsIn(Blue).size(), 480u);  // rows 560 - c lie in the picture for c = 81 ... 560
    EXPECT_EQ(canvas.at(302, 258), Blue);            // y = x at x = -0.9
    EXPECT_EQ(canvas.at(302, 222), Green);           // y = -x
    EXPECT_FALSE(canvas.linesIn(Green).empty());
}

TEST_F(PlotTest, CurvesOfTwoDrawingsAreNeverJoinedAndAxesComeLast) {
    in.Slots[0].Formula = "0";
    ASSERT_EQ(build().end, GraphResult::Completed);
    ASSERT_EQ(build().end, GraphResult::Completed);
    auto dots = canvas.pixelsIn(Blue);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].x, 0);
    int lastCurve = -1, firstAxis = 1 << 30;
    for (const DrawnLine& l : canvas.lines) {
        if (l.color == Blue) {
            EXPECT_EQ(l.x2 - l.x1, 1);
            lastCurve = std::max(lastCurve, l.seq);
        } else {
            firstAxis = std::min(firstAxis, l.seq);
        }
    }
    EXPECT_LT(lastCurve, firstAxis);
    EXPECT_EQ(canvas.at(100, 240), Black);  // the axis over the curve
}

TEST_F(PlotTest, DisabledSlotKeepsItsArraysAndEnabledSlotIsRebuilt) {
    in.Slots[1].Enabled = true;
    in.Slots[1].Formula = "x^2";
    ASSERT_EQ(build().end, GraphResult::Completed);
    in.Slots[1].Enabled = false;
    ASSERT_EQ(build().end, GraphResult::Completed);
    EXPECT_FALSE(graph.Graph[1].Enabled);
    EXPECT_EQ(graph.Graph[1].Count, 1);
    EXPECT_EQ(graph.Graph[1].Formulas[0], "#x#^#2#");  // prepared in the first drawing
    EXPECT_TRUE(canvas.linesIn(Green).empty());
}

TEST(GraphBoxTextTest, BoxesTakeTheirWordsFromTheMessageTableAndLanguage) {
    TErrors errors;
    errors.setText(ErrorKey::ErrorMain, "Fehler");
    errors.setText(ErrorKey::ErrorUser, "Eingabe");
    Language lang;
    lang.LanguageList = {"<language>", "Deutsch", "<SmallStepLine>", "Zu klein"};
    GraphBoxText t = graphBoxText(GraphBox::ErrorUser, errors, lang, ',');
    EXPECT_EQ(t.text, "Eingabe");
    EXPECT_EQ(t.caption, "Fehler");
    EXPECT_FALSE(t.information);
    t = graphBoxText(GraphBox::SmallStepLine, errors, lang, ',');
    EXPECT_EQ(t.text, "Zu klein");
    EXPECT_EQ(t.caption, "Fehler");
    EXPECT_TRUE(t.information);
    lang.LanguageList = {"<language>", "Deutsch", "<SmallStepLine>", "Zu klein", "<SmallStepLineTaken>", "Neu:"};
    GraphMessage small(GraphBox::SmallStepLine);
    small.taken = "0,2";
    EXPECT_EQ(graphBoxText(small, errors, lang, ',').text, "Zu klein Neu: 0,2");
    t = graphBoxText(GraphBox::ErrorFileOpen, errors, Language{}, ',');
    EXPECT_EQ(t.text, "Error File Open");
}

TEST_F(PlotTest, MissingSetIsNamedInItsBox) {
    in.Slots[0].Formula = "<Gone>";
    ASSERT_EQ(build().end, GraphResult::Completed);
    ASSERT_EQ(host.boxes, (std::vector<GraphBox>{GraphBox::ErrorFileOpen}));
    EXPECT_EQ(graphBoxText(host.messages[0], TErrors{}, Language{}, ',').text,
              "Error File Open: the set of graphs \"Gone\" does not exist.");
}

// The boxes with details put them into their text; without a language file the
// built-in English stands.
TEST(GraphBoxTextTest, DetailedBoxesNameWhatTheyAreAbout) {
    TErrors errors;
    GraphMessage unreadable(GraphBox::FormulaUnreadable);
    unreadable.slot = 2;
    unreadable.formula = "sin(";
    unreadable.why = {Recognition::FailureReason::Empty, 3, "()"};
    unreadable.position = 4;
    GraphBoxText t = graphBoxText(unreadable, errors, Language{}, ',');
    EXPECT_EQ(t.text, "Graph 2: the formula \"sin(\" cannot be read: empty parentheses at position 4. It is not drawn.");
    EXPECT_EQ(t.caption, "Error");

    Language lang;
    lang.LanguageList = {"<language>", "Deutsch", "<GraphGroupBox1>", "Kurve 1", "<GraphFormulaUnreadable>", "%1 / %2 / %3",
                         "<FormulaNoNumberAfter>", "nach %1%2", "<FormulaAtPosition>", " @%1", "<end>", ""};
    unreadable.slot = 1;
    unreadable.why = {Recognition::FailureReason::MissingNumberAfter, 0, "sin"};
    unreadable.position = 1;
    EXPECT_EQ(graphBoxText(unreadable, errors, lang, ',').text, "Kurve 1 / sin( / nach \"sin\" @1");

    GraphMessage ended(GraphBox::DrawingEnded);
    ended.arithmetic = ArithmeticErrorKind::DivisionByZero;
    EXPECT_EQ(graphBoxText(ended, errors, Language{}, ',').text,
              "The drawing ended early: Floating point division by zero. What was drawn before stays.");
    ended.end = GraphEnd::SetLine;
    ended.setName = "Wave";
    ended.line = 5;
    EXPECT_EQ(graphBoxText(ended, errors, Language{}, ',').text,
              "The drawing ended early: line 5 of the equation set \"Wave\" does not read. What was drawn before "
              "stays.");
    ended.end = GraphEnd::SetEnds;
    EXPECT_EQ(graphBoxText(ended, errors, Language{}, ',').text,
              "The drawing ended early: the equation set \"Wave\" ends before line 5. What was drawn before stays.");
}

TEST(SetGrphLengthTest, CountNeverExceedsTheArrays) {
    TGrph slot;
    SetGrphLength(slot, 5);
    slot.Count = 5;
    slot.Formulas[4] = "x";
    SetGrphLength(slot, 2);
    EXPECT_EQ(slot.Count, 2);
    EXPECT_EQ(slot.Formulas.size(), 2u);
    EXPECT_EQ(slot.HasPrev.size(), 2u);
    SetGrphLength(slot, 4);
    EXPECT_EQ(slot.Formulas[3], "");
    EXPECT_FALSE(slot.HasPrev[3]);
    SetGrphLength(slot, -3);
    EXPECT_EQ(slot.Count, 0);
    EXPECT_TRUE(slot.Points.empty());
}

}  // namespace
}  // namespace qv::test
