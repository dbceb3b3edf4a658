// The three tables of File > Export as they reach a workbook, read from the
// main window's grids after the pages ran.

#include <gtest/gtest.h>

#include "ExportFakes.h"
#include "NumberPagesFixture.h"
#include "export/WriteWorkbook.h"
#include "forms/ExportTables.h"
#include "math/DivisorTable.h"

using namespace qv;
using namespace qv::test;

namespace {

struct Tables : NumberPages {
    RecordingBook book;
    const RecordedSheet& written(ExportItem item) {
        std::string reason;
        EXPECT_EQ(writeTable(transferTable(form, item), book, nullptr, reason), WriteResult::Written) << reason;
        EXPECT_EQ(book.sheets.size(), 1u);
        return book.sheets.at(0);
    }
    // The cell as the sheet holds it, or "-" for a blank cell.
    static std::string shown(const RecordedSheet& s, std::uint32_t row, int col) {
        const RecordedCell* c = s.at(row, col);
        if (!c) return "-";
        return c->number ? "#" + std::to_string(static_cast<long long>(c->value)) : c->text;
    }
};

}  // namespace

TEST_F(Tables, GeneralIsGridOneAnEmptyRowTheCaptionAndGridTwo) {
    form.GeneralEdit1.Text = "12";
    form.GeneralBitBtn1Click();
    const RecordedSheet& s = written(ExportItem::General);
    EXPECT_EQ(s.name, "General");
    // Rows 1 to 11 of the sheet: grid 1, whole numbers of the value column as numbers.
    const std::vector<std::pair<std::string, std::string>> grid1 = {
        {"Number", "#12"},        {"+/-", "+"},         {"Divisors", "1, 2, 3, 4, 6, 12"},
        {"Number of divisors", "#6"}, {"Prime or composite", "composite"}, {"Prime factors", "2x2x3"},
        {"n^2", "#144"},          {"n^3", "#1728"},     {"Square root", "3,46410161513775"},
        {"Cube root", "2,28942848510666"}, {"n!", "#479001600"},
    };
    for (std::uint32_t r = 0; r < grid1.size(); ++r) {
        EXPECT_EQ(shown(s, r, 0), grid1[r].first) << r;
        EXPECT_EQ(shown(s, r, 1), grid1[r].second) << r;
    }
    EXPECT_EQ(s.rows.count(11), 0u) << "row 12 is empty";
    EXPECT_EQ(shown(s, 12, 0), form.GeneralGroupBox3.Caption);
    EXPECT_EQ(shown(s, 12, 0), "In bases 2 to 36");
    EXPECT_EQ(shown(s, 12, 1), "-");
    // Rows 14 to 48: the 35 bases, all text ("1100" in base 2 is no thousand).
    for (int base = 2; base <= 36; ++base) {
        const std::uint32_t r = static_cast<std::uint32_t>(13 + base - 2);
        EXPECT_EQ(shown(s, r, 0), std::to_string(base));
        EXPECT_EQ(shown(s, r, 1), form.GeneralStringGrid2.cell(1, base - 2));
    }
    EXPECT_EQ(shown(s, 13, 1), "1100");
    EXPECT_EQ(s.lastRow(), 47u);
}

TEST_F(Tables, GeneralKeepsNumbersTooLongForASheetAsText) {
    form.GeneralEdit1.Text = "-2147483647";
    form.GeneralBitBtn1Click();
    const RecordedSheet& s = written(ExportItem::General);
    EXPECT_EQ(shown(s, 0, 1), "#-2147483647");
    EXPECT_EQ(shown(s, 1, 1), "-");
    // n^2, n^3 and n! are written in powers of ten: text, as the grid shows them.
    for (std::uint32_t r : {6u, 7u, 10u}) {
        EXPECT_EQ(shown(s, r, 1), form.GeneralStringGrid1.cell(1, static_cast<int>(r)));
        EXPECT_FALSE(s.at(r, 1)->number) << r;
    }
}

TEST_F(Tables, DivizorsAfterAClearIsTheTitleRowAndFourEmptyRows) {
    form.DivEdit1.Text = "1";
    form.DivEdit2.Text = "10";
    form.DivBitBtn1Click();
    form.DivBitBtn2Click();
    const TransferTable t = transferTable(form, ExportItem::Divizors);
    EXPECT_EQ(t.rowCount(), 5u);
    EXPECT_EQ(t.columns, 3);
    const RecordedSheet& s = written(ExportItem::Divizors);
    EXPECT_EQ(s.name, "Divizors");
    EXPECT_EQ(s.rows.size(), 1u);
    EXPECT_EQ(shown(s, 0, 0), "Number");
    EXPECT_EQ(shown(s, 0, 1), "Divisors");
    EXPECT_EQ(shown(s, 0, 2), "Count");
}

TEST_F(Tables, DivizorsNumbersAndCountsAreNumbersAndListsText) {
    form.DivEdit1.Text = "0";
    form.DivEdit2.Text = "4";
    form.DivBitBtn1Click();
    const RecordedSheet& s = written(ExportItem::Divizors);
    const std::vector<std::vector<std::string>> want = {
        {"Number", "Divisors", "Count"}, {"#0", "not defined", "-"}, {"#1", "1", "#1"},
        {"#2", "1, 2", "#2"},            {"#3", "1, 3", "#2"},       {"#4", "1, 2, 4", "#3"},
    };
    ASSERT_EQ(s.lastRow(), want.size() - 1);
    for (std::uint32_t r = 0; r < want.size(); ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(shown(s, r, c), want[r][static_cast<size_t>(c)]) << r << "," << c;
}

// The screen continues a long list on further rows; the sheet keeps one row a
// number with its whole list, so that it can be sorted and filtered.
TEST_F(Tables, DivizorsIsOneRowANumberWhateverTheScreenWraps) {
    // 7 pixels a character: the list of 720720 takes several grid rows.
    form.DivEdit1.Text = "720718";
    form.DivEdit2.Text = "720722";
    form.DivBitBtn1Click();
    ASSERT_GT(form.DivStringGrid1.RowCount, 7);
    const RecordedSheet& s = written(ExportItem::Divizors);
    ASSERT_EQ(s.lastRow(), 5u);
    for (std::uint32_t r = 1; r <= 5; ++r) {
        const std::uint32_t n = 720717 + r;
        std::vector<std::uint64_t> divisors;
        divisorsOf(n, divisors);
        std::string list;
        for (std::uint64_t d : divisors) list += (list.empty() ? "" : ", ") + std::to_string(d);
        EXPECT_EQ(shown(s, r, 0), "#" + std::to_string(n));
        EXPECT_EQ(shown(s, r, 1), list);
        EXPECT_EQ(shown(s, r, 2), "#" + std::to_string(divisors.size()));
    }
    EXPECT_EQ(shown(s, 3, 2), "#240");
}

// A stopped run: the numbers it listed, one row each.
TEST_F(Tables, DivizorsOfAStoppedRunHoldsTheNumbersListed) {
    host.onPump = [this] {
        if (wait.Visible) wait.WaitBitBtn1Click();
    };
    form.DivEdit1.Text = "-7296";  // 4294960000 to the top of the range
    form.DivEdit2.Text = "-1";
    form.DivBitBtn1Click();
    host.onPump = nullptr;
    const RecordedSheet& s = written(ExportItem::Divizors);
    ASSERT_EQ(s.lastRow(), 999u);
    EXPECT_EQ(shown(s, 1, 0), "#4294960000");
    EXPECT_EQ(shown(s, 999, 0), "#4294960998");
    EXPECT_EQ(shown(s, 999, 2), "#" + std::to_string([] {
                  std::vector<std::uint64_t> d;
                  divisorsOf(4294960998u, d);
                  return d.size();
              }()));
    // Rows are read again out of order: the same cells.
    const TransferTable t = transferTable(form, ExportItem::Divizors);
    const GridSource& rows = *t.blocks.at(1).rows;
    EXPECT_EQ(rows.cell(1, 998), s.at(999, 1)->text);
    EXPECT_EQ(rows.cell(1, 3), s.at(4, 1)->text);
}

TEST_F(Tables, SimpleHasTheGridsCurrentColumnsAllNumbers) {
    form.N5Click();
    form.N5Click();
    form.SimpleEdit1.Text = "1";
    form.SimpleEdit2.Text = "100";
    form.SimpleBitBtn1Click();
    EXPECT_EQ(transferTable(form, ExportItem::Simple).columns, 9);
    const RecordedSheet& s = written(ExportItem::Simple);
    EXPECT_EQ(s.name, "Simple");
    const std::vector<std::string> first = {"#2", "#3", "#5", "#7", "#11", "#13", "#17", "#19", "#23"};
    for (int c = 0; c < 9; ++c) EXPECT_EQ(shown(s, 0, c), first[static_cast<size_t>(c)]);
    EXPECT_EQ(shown(s, 2, 6), "#97");  // the 25th prime ends the third row
    EXPECT_EQ(shown(s, 2, 7), "-");
    EXPECT_EQ(s.lastRow(), 2u);
}
