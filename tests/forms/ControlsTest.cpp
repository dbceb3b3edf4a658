/*
 * Checks how a string grid keeps its cells when resized and treats positions outside it, and how a
 * menu caption becomes the text shown. The grids are filled with texts that name their own column
 * and row, so a cell that moved is told from one that stayed.
 */
#include <gtest/gtest.h>

#include <string>

#include "forms/Controls.h"

using namespace qv;

namespace {
std::string label(int c, int r) { return std::to_string(c) + ":" + std::to_string(r); }

TStringGrid filled(int cols, int rows) {
    TStringGrid g;
    g.resize(cols, rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) g.setCell(c, r, label(c, r));
    return g;
}
}  // namespace

// Growing or shrinking a grid keeps every cell that stays inside it, in its
// place; new cells are empty; column widths follow the column count.
TEST(StringGrid, ResizeKeepsTheCellsThatRemain) {
    // From 3 x 4: both grow, both shrink, only the rows grow, the columns grow while the rows
    // shrink, and a single cell is left.
    struct Case {
        int cols, rows;
    } cases[] = {{5, 6}, {2, 2}, {3, 8}, {6, 3}, {1, 1}};
    for (const Case& k : cases) {
        TStringGrid g = filled(3, 4);
        g.resize(k.cols, k.rows);
        ASSERT_EQ(g.ColCount, k.cols);
        ASSERT_EQ(g.RowCount, k.rows);
        EXPECT_EQ(g.ColWidths.size(), static_cast<size_t>(k.cols));
        for (int r = 0; r < k.rows; ++r)
            for (int c = 0; c < k.cols; ++c)
                EXPECT_EQ(g.cell(c, r), c < 3 && r < 4 ? label(c, r) : "")
                    << "cell " << c << "," << r << " after resize to " << k.cols << "x" << k.rows;
    }
}

TEST(StringGrid, CellsOutsideTheGridAreEmptyAndCannotBeSet) {
    TStringGrid g = filled(2, 2);
    g.setCell(2, 0, "x");
    g.setCell(0, -1, "x");
    EXPECT_EQ(g.cell(2, 0), "");
    EXPECT_EQ(g.cell(-1, 0), "");
    // Brings column 2 inside the grid, where a text kept from the refused call would show.
    g.resize(3, 2);
    EXPECT_EQ(g.cell(2, 0), "");  // the refused text did not appear
}

// In "&&&x" the first two give one ampersand and the third marks x; a mark at the very end just
// goes.
TEST(MenuText, TheAccessKeyMarkGoesAndADoubleAmpersandStaysOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"&Save graph...", "Save graph..."}, {"Save &graph", "Save graph"}, {"A && B", "A & B"},
        {"&&&x", "&x"}, {"end&", "end"}, {"", ""}, {"&Сохранить", "Сохранить"},
    };
    for (auto [caption, shown] : cases) EXPECT_EQ(qv::menuText(caption), shown) << caption;
}
