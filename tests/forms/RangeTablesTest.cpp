// The compact tables of the divisors and primes pages: a stop keeps exactly
// what was examined, and the ends of the 32-bit ranges.

#include "NumberPagesFixture.h"
#include "math/Primes.h"
#include "settings/SettingsTable.h"

using namespace qv;

namespace {
struct RangeTables : test::NumberPages {
    const TStringGrid& primesGrid() const { return form.SimpleStringGrid1; }
};
}  // namespace

TEST_F(RangeTables, AStoppedPrimesRunKeepsThePrimesExamined) {
    host.onPump = [this] { form.FormClose(); };  // at the first progress update, after 500 numbers
    form.SimpleEdit1.Text = "1";
    form.SimpleEdit2.Text = "100000000";
    form.SimpleBitBtn1Click();
    EXPECT_EQ(form.StatusBar1.Panels[0], text("finded") + " 95 (0%)");
    EXPECT_EQ(primesGrid().RowCount, 14);  // 95 primes, seven to a row
    EXPECT_EQ(primesGrid().cell(3, 13), "499");
    EXPECT_EQ(primesGrid().cell(4, 13), "");
    EXPECT_EQ(form.primeTable().size(), 95u);
}

TEST_F(RangeTables, PrimesAtTheTopOfTheRange) {
    form.SimpleEdit1.Text = "2147483647";
    form.SimpleEdit2.Text = "2147480000";
    form.SimpleBitBtn1Click();
    std::vector<std::string> want, got;
    for (std::int64_t q = 2147480000; q <= 2147483647; ++q)
        if (IsPrimeNumber(static_cast<std::int32_t>(q))) want.push_back(std::to_string(q));
    for (int r = 0; r < primesGrid().RowCount; ++r)
        for (int c = 0; c < primesGrid().ColCount; ++c)
            if (!primesGrid().cell(c, r).empty()) got.push_back(primesGrid().cell(c, r));
    EXPECT_EQ(got, want);
    EXPECT_EQ(form.StatusBar1.Panels[0], text("finded") + " " + std::to_string(want.size()) + " (100%)");
}

TEST_F(RangeTables, NegativeDivisorsBoundsAreReadUnsigned) {
    host.charWidth = 0;
    host.onPump = [this] {
        if (wait.Visible) wait.WaitBitBtn1Click();
    };
    form.DivEdit1.Text = "-5";
    form.DivEdit2.Text = "5";
    form.DivBitBtn1Click();
    EXPECT_EQ(form.DivEdit1.Text, "5");
    EXPECT_EQ(form.DivEdit2.Text, "4294967291");
    EXPECT_EQ(form.DivStringGrid1.RowCount, 1000);
    EXPECT_EQ(form.DivStringGrid1.cell(0, 999), "1003");
    EXPECT_EQ(form.DivStringGrid1.cell(1, 999), "1, 17, 59, 1003");
    EXPECT_EQ(form.StatusBar1.Panels[0], text("Ready") + " 999 " + text("from") + " 4294967287 (0%)");
}

TEST_F(RangeTables, TheTopOfTheUnsignedRange) {
    host.charWidth = 0;
    form.DivEdit1.Text = "-1";
    form.DivEdit2.Text = "-2";
    form.DivBitBtn1Click();
    EXPECT_EQ(form.DivStringGrid1.cell(0, 2), "4294967295");
    EXPECT_EQ(form.DivStringGrid1.cell(1, 2),
              "1, 3, 5, 15, 17, 51, 85, 255, 257, 771, 1285, 3855, 4369, 13107, 21845, 65535, 65537, 196611, 327685, "
              "983055, 1114129, 3342387, 5570645, 16711935, 16843009, 50529027, 84215045, 252645135, 286331153, "
              "858993459, 1431655765, 4294967295");
    EXPECT_EQ(form.DivStringGrid1.cell(2, 2), "32");
    EXPECT_EQ(form.DivStringGrid1.cell(1, 1), "1, 2, 2147483647, 4294967294");
}

TEST_F(RangeTables, ANewColumnWidthWrapsTheRowsAgainAndKeepsTheTopNumber) {
    // 7 pixels a character: at 382 pixels 720720 takes some twenty rows, at 150 many more.
    form.DivEdit1.Text = "720700";
    form.DivEdit2.Text = "720760";
    form.DivBitBtn1Click();
    EXPECT_FALSE(form.DivRewrapSlice());  // the rows are those of the width as it is
    auto& grid = form.DivStringGrid1;
    int row720721 = 0;
    while (grid.cell(0, row720721 + 1) != "720721") ++row720721;
    grid.TopRow = row720721;  // scrolled so that 720721 is at the top
    const std::int64_t rowsBefore = grid.RowCount;

    grid.ColWidths[1] = 150;
    while (form.DivRewrapSlice()) {
    }
    EXPECT_GT(grid.RowCount, rowsBefore);
    EXPECT_EQ(grid.cell(0, static_cast<int>(grid.TopRow) + 1), "720721");
    // The same rows as a run at that width makes.
    std::vector<std::string> wrapped;
    for (int r = 0; r < grid.RowCount; ++r)
        for (int c = 0; c < 3; ++c) wrapped.push_back(grid.cell(c, r));
    form.DivBitBtn1Click();
    std::vector<std::string> fresh;
    for (int r = 0; r < grid.RowCount; ++r)
        for (int c = 0; c < 3; ++c) fresh.push_back(grid.cell(c, r));
    EXPECT_EQ(wrapped, fresh);
    EXPECT_EQ(grid.TopRow, 0);
}

// A table of more numbers than a slice: the numbers in view take the new
// width at the first look, the rest are counted on the threads the settings
// allow while status panel 0 says how far; at the end the rows are those of a
// run at that width, and the run's closing line comes back.
TEST_F(RangeTables, ALongTableWrapsTheRowsInViewAtOnceAndTheRestInTheBackground) {
    host.givesAdvances = true;
    app.Settings.setInteger(Setting::Threads, 3);
    form.DivEdit1.Text = "1";
    form.DivEdit2.Text = "300000";
    form.DivBitBtn1Click();
    const std::string closing = form.StatusBar1.Panels[0];
    auto& grid = form.DivStringGrid1;
    auto& table = form.divisorTable();
    grid.TopRow = static_cast<std::int64_t>(table.firstRowOf(277199));  // 277200 has 180 divisors
    const std::int64_t rowsBefore = table.rows();

    grid.ColWidths[1] = 150;
    ASSERT_TRUE(form.DivRewrapSlice());
    EXPECT_TRUE(form.DivRewrapWaits());
    EXPECT_EQ(form.StatusBar1.Panels[0].rfind("Wrapping the lists for the new width: ", 0), 0u) << form.StatusBar1.Panels[0];
    // The rows in view are those of the new width already.
    EXPECT_EQ(grid.cellAt(0, grid.TopRow + 1), "277200");
    std::vector<std::string> inView;
    for (std::int64_t r = grid.TopRow + 1; r < grid.TopRow + 40; ++r) inView.push_back(grid.cellAt(1, r));
    EXPECT_GT(static_cast<std::int64_t>(table.rows()), rowsBefore);
    while (form.DivRewrapSlice()) {
    }
    EXPECT_FALSE(form.DivRewrapWaits());
    EXPECT_EQ(form.StatusBar1.Panels[0], closing);
    EXPECT_EQ(grid.cellAt(0, grid.TopRow + 1), "277200");
    for (std::int64_t r = grid.TopRow + 1; r < grid.TopRow + 40; ++r)
        EXPECT_EQ(grid.cellAt(1, r), inView[static_cast<size_t>(r - grid.TopRow - 1)]) << r;
    std::vector<std::string> wrapped;
    for (std::int64_t r = 0; r < grid.rowTotal(); r += 7)
        for (int c = 0; c < 3; ++c) wrapped.push_back(grid.cellAt(c, r));
    form.DivBitBtn1Click();
    std::vector<std::string> fresh;
    for (std::int64_t r = 0; r < grid.rowTotal(); r += 7)
        for (int c = 0; c < 3; ++c) fresh.push_back(grid.cellAt(c, r));
    EXPECT_EQ(wrapped, fresh);
}

TEST_F(RangeTables, NoWrapDuringARun) {
    // The run's own rule holds while it goes: each number at the width it was written at.
    host.onPump = [this] {
        form.DivStringGrid1.ColWidths[1] = 150;
        EXPECT_FALSE(form.DivRewrapSlice());
    };
    form.DivEdit1.Text = "1";
    form.DivEdit2.Text = "3000";
    form.DivBitBtn1Click();
    EXPECT_FALSE(form.divisorTable().wrappedAt(150 - 3));
    EXPECT_FALSE(form.divisorTable().rewrapping());
    EXPECT_FALSE(form.DivRewrapSlice());  // small enough to be wrapped in one slice
    EXPECT_TRUE(form.divisorTable().wrappedAt(150 - 3));
}

TEST_F(RangeTables, ARowThatBreaksBeforeItsFirstDivisorStaysEmpty) {
    // 7 pixels a character, 17 for the list: ", 1" is already too wide, so each
    // number's first row holds only the number and its list starts below.
    auto& grid = form.DivStringGrid1;
    grid.ColWidths[1] = 20;
    form.DivEdit1.Text = "6";
    form.DivEdit2.Text = "6";
    form.DivBitBtn1Click();
    const std::vector<std::vector<std::string>> want = {
        {"6", "", ""}, {"", "1, ", ""}, {"", "2, ", ""}, {"", "3, ", ""}, {"", "6", "4"},
        {"7", "", ""}, {"", "1, ", ""}, {"", "7", "2"}};
    ASSERT_EQ(grid.RowCount, 1 + static_cast<int>(want.size()));
    for (size_t r = 0; r < want.size(); ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(grid.cell(c, static_cast<int>(r) + 1), want[r][static_cast<size_t>(c)]) << "row " << r + 1 << " column " << c;
}
