// The long table's scroll bar: which first row each value of the bar stands
// for, at the table's ends, for tables shorter than the bar's range, as long
// and far longer.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "base/RowScrollBar.h"

using namespace qv;

namespace {
constexpr std::int64_t Steps = RowScrollBar::Steps;

struct Case {
    std::int64_t rows;
    std::int64_t lastTop;       // the first row in view when the last row is at the bottom
    int maximum;                // the bar's end
    std::int64_t topBeforeEnd;  // the first row one value before the end
    int pageStep;
};

// A view of 30 whole rows.
constexpr Case Cases[] = {
    {0, 0, 0, 0, 30},
    {1, 0, 0, 0, 30},
    {30, 0, 0, 0, 30},
    {31, 1, 1, 0, 30},
    {1000, 970, 970, 969, 30},
    {Steps + 29, Steps - 1, Steps - 1, Steps - 2, 30},
    {Steps + 30, Steps, Steps, Steps - 1, 30},  // the last table of one row a value
    {Steps + 31, Steps + 1, Steps, Steps, 29},
    {INT_MAX, 2147483617, Steps, 2147483616, 15},
    {std::int64_t{1} << 33, 8589934562, Steps, 8589934555, 3},
    {std::int64_t{1} << 40, 1099511627746, Steps, 1099511626723, 1},
    {std::int64_t{1} << 62, 4611686018427387874, Steps, 4611686014132420579, 1},
};
}  // namespace

TEST(RowScrollBar, TheEndsOfTheBarAreTheEndsOfTheTable) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.rows);
        const RowScrollBar bar{c.rows, 30};
        EXPECT_EQ(bar.lastTop(), c.lastTop);
        EXPECT_EQ(bar.maximum(), c.maximum);
        EXPECT_EQ(bar.scaled(), c.lastTop > Steps);
        EXPECT_EQ(bar.pageStep(), c.pageStep);
        // The first row.
        EXPECT_EQ(bar.valueOf(0), 0);
        EXPECT_EQ(bar.topOf(0), 0);
        // The thumb at the end shows the last row at the bottom, and only there.
        EXPECT_EQ(bar.valueOf(c.lastTop), c.maximum);
        EXPECT_EQ(bar.topOf(c.maximum), c.lastTop);
        if (c.lastTop == 0) continue;
        // One value before the end: the rows before the last one's.
        EXPECT_EQ(bar.topOf(c.maximum - 1), c.topBeforeEnd);
        EXPECT_EQ(bar.valueOf(c.lastTop - 1), c.maximum - 1);
        EXPECT_EQ(bar.valueOf(c.topBeforeEnd), c.maximum - 1);
        EXPECT_EQ(bar.valueOf(c.topBeforeEnd - 1), c.maximum - 2 < 0 ? 0 : c.maximum - 2);
    }
}

// Every value stands for a band of rows that begins at topOf(value) and ends
// before the next value's: the bar set from a row goes back to that band.
TEST(RowScrollBar, EachValueStandsForTheRowsOfItsBand) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.rows);
        const RowScrollBar bar{c.rows, 30};
        const int m = c.maximum;
        for (const int v : {0, 1, 2, m / 3, m / 2, m - 2, m - 1, m}) {
            if (v < 0 || v > m) continue;
            SCOPED_TRACE(v);
            EXPECT_EQ(bar.valueOf(bar.topOf(v)), v);
            if (v > 0) {
                EXPECT_LT(bar.topOf(v - 1), bar.topOf(v));
            }
            if (v < m) {
                EXPECT_EQ(bar.valueOf(bar.topOf(v + 1) - 1), v);
            }
        }
        for (const std::int64_t top : {std::int64_t{0}, std::int64_t{1}, c.lastTop / 2, c.lastTop - 1, c.lastTop}) {
            if (top < 0) continue;
            SCOPED_TRACE(top);
            const int v = bar.valueOf(top);
            EXPECT_LE(bar.topOf(v), top);
            if (v < m) {
                EXPECT_GT(bar.topOf(v + 1), top);
            }
        }
        // Rows and values outside are taken to the nearest end.
        EXPECT_EQ(bar.valueOf(-5), 0);
        EXPECT_EQ(bar.valueOf(c.lastTop + 1000), m);
        EXPECT_EQ(bar.topOf(-1), 0);
        EXPECT_EQ(bar.topOf(INT_MAX), c.lastTop);
    }
}

TEST(RowScrollBar, AViewTallerThanTheTableHasNothingToScroll) {
    for (const std::int64_t inView : {std::int64_t{0}, std::int64_t{1}, std::int64_t{50}}) {
        const RowScrollBar bar{40, inView};
        EXPECT_EQ(bar.lastTop(), inView >= 40 ? 0 : 40 - std::max<std::int64_t>(1, inView));
        EXPECT_EQ(bar.maximum(), bar.lastTop());
        EXPECT_GE(bar.pageStep(), 1);
    }
}
