// Writing transfer tables: number or text per cell, sheets that continue on
// further sheets with the head on top, progress and stop, and no file left by
// a failed or stopped export.

#include <gtest/gtest.h>

#include "ExportFakes.h"
#include "export/WriteWorkbook.h"

using namespace qv;
using namespace qv::test;

namespace {

// Rows "r1", "r2", ... in column 0 and the row's number in column 1.
class NumberedRows : public GridSource {
public:
    explicit NumberedRows(int n) : n_(n) {}
    int rowCount() const override { return n_; }
    // Rows count from 0 here but from 1 in the texts, so row 0 gives "r1" and "1". Columns past
    // the second give an empty string.
    std::string cell(int col, int row) const override {
        return col == 0 ? "r" + std::to_string(row + 1) : col == 1 ? std::to_string(row + 1) : std::string();
    }

private:
    int n_;
};

// The flags beside each block say which columns may become numbers. In the body only column 1 may,
// so "r1" stays text while "1" is written as the number 1. With a head the table holds rows + 1
// rows, which the totals and sheet sizes below count on.
TransferTable numbered(int rows, bool head) {
    TransferTable t;
    t.name = "T";
    t.columns = 2;
    if (head) {
        t.headRows = 1;
        t.blocks.push_back({std::make_shared<FixedRows>(std::vector<std::vector<std::string>>{{"Name", "Value"}}), {}});
    }
    t.blocks.push_back({std::make_shared<NumberedRows>(rows), {false, true}});
    return t;
}

struct Progress : ExportProgress {
    // Each entry is the running count of rows at one report, so the vector shows both how often
    // and when the writer reported.
    std::vector<std::uint64_t> reports;
    std::uint64_t total = 0;
    size_t stopAfter = 0;  // stop once this many reports came (0: never)
    void rowsWritten(std::uint64_t done, std::uint64_t t) override {
        reports.push_back(done);
        total = t;
    }
    // Once true this stays true, because reports only grows. A stop can therefore first be seen
    // right after the report that reaches stopAfter.
    bool stopRequested() override { return stopAfter && reports.size() >= stopAfter; }
};

}  // namespace

// A text becomes a number only if the number would print as the same text again. "007" would come
// back as "7" and "-0" would lose its sign, so both stay text.
TEST(WholeNumber, OnlyTextsThatReadBackTheSameAreNumbers) {
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"0", 0.0},
        {"12", 12.0},
        {"-12", -12.0},
        {"999999999999999", 999999999999999.0},
        {"-999999999999999", -999999999999999.0},
        {"1000000000000000", std::nullopt},  // 16 digits: no longer sure to be exact
        {"4611686014132420609", std::nullopt},
        {"007", std::nullopt},
        {"-0", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+5", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"3,5", std::nullopt},
        {"3.5", std::nullopt},
        {"1E20", std::nullopt},
        {"1, 2, 4", std::nullopt},
        {"1100x", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(wholeNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(WriteTable, NumberColumnsTakeWholeNumbersOnlyAndEmptyCellsStayBlank) {
    TransferTable t;
    t.name = "Mixed";
    t.columns = 3;
    // The first column holds "12" too, but its flag is false, so the same text ends up as text
    // there and as a number in the second column.
    t.blocks.push_back({std::make_shared<FixedRows>(std::vector<std::vector<std::string>>{
                            {"12", "12", ""}, {"x", "1, 2", "-7"}, {"", "007", "2,5"}}),
                        {false, true, true}});
    RecordingBook book;
    std::string reason;
    ASSERT_EQ(writeTable(t, book, nullptr, reason), WriteResult::Written);
    ASSERT_EQ(book.sheets.size(), 1u);
    const RecordedSheet& s = book.sheets[0];
    EXPECT_EQ(s.name, "Mixed");
    EXPECT_EQ(*s.at(0, 0), txt("12"));
    EXPECT_EQ(*s.at(0, 1), num(12));
    // at() gives a null pointer for a cell that was never written, which is how a blank cell is
    // told from one holding an empty text.
    EXPECT_EQ(s.at(0, 2), nullptr);
    EXPECT_EQ(*s.at(1, 0), txt("x"));
    EXPECT_EQ(*s.at(1, 1), txt("1, 2"));
    EXPECT_EQ(*s.at(1, 2), num(-7));
    EXPECT_EQ(s.at(2, 0), nullptr);
    EXPECT_EQ(*s.at(2, 1), txt("007"));
    EXPECT_EQ(*s.at(2, 2), txt("2,5"));
}

TEST(WriteTable, LongTablesContinueOnSheetsThatStartWithTheHead) {
    // With sheets of 4 rows, a head leaves room for 3 body rows on each. Ten body rows then split
    // as 3, 3, 3 and 1, so the last sheet has its head and one row. Without a head the same ten
    // rows split as 4, 4 and 2.
    struct Case {
        int rows;
        bool head;
        std::vector<std::uint32_t> sheetRows;  // rows written on each sheet
    } cases[] = {
        {3, true, {4}},            // exactly full: no empty sheet after it
        {4, true, {4, 2}},
        {10, true, {4, 4, 4, 1 + 1}},
        {8, false, {4, 4}},
        {10, false, {4, 4, 2}},
        {0, false, {0}},           // an empty table still makes its sheet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + (c.head ? " rows with a head" : " rows"));
        RecordingBook book;
        std::string reason;
        // The last argument lowers the rows a sheet may hold to 4, so that a handful of rows is
        // enough to reach the continuation.
        ASSERT_EQ(writeTable(numbered(c.rows, c.head), book, nullptr, reason, 4), WriteResult::Written);
        ASSERT_EQ(book.sheets.size(), c.sheetRows.size());
        int next = 1;  // the body row expected next, across the sheets
        for (size_t i = 0; i < book.sheets.size(); ++i) {
            const RecordedSheet& s = book.sheets[i];
            // The first sheet keeps the plain table name and the following ones count from 2: "T",
            // "T 2", "T 3".
            EXPECT_EQ(s.name, i == 0 ? std::string("T") : "T " + std::to_string(i + 1));
            EXPECT_EQ(s.rows.size(), c.sheetRows[i]);
            std::uint32_t r = 0;
            if (c.head) {
                ASSERT_NE(s.at(0, 0), nullptr);
                EXPECT_EQ(*s.at(0, 0), txt("Name"));
                EXPECT_EQ(*s.at(0, 1), txt("Value"));
                r = 1;
            }
            // next is not reset between sheets, so a row lost or written twice at a sheet change
            // shifts every later comparison. For the empty table the loop never runs and next
            // stays 1, which is still c.rows + 1.
            for (; r < s.rows.size(); ++r, ++next) {
                ASSERT_NE(s.at(r, 0), nullptr) << "sheet " << i << " row " << r;
                EXPECT_EQ(*s.at(r, 0), txt("r" + std::to_string(next)));
                EXPECT_EQ(*s.at(r, 1), num(next));
            }
        }
        EXPECT_EQ(next, c.rows + 1) << "every row written once";
        EXPECT_TRUE(book.rowsAscend);
    }
}

TEST(WriteTable, ReportsProgressEveryThousandRowsAndStopsWhenAsked) {
    RecordingBook book;
    Progress progress;
    std::string reason;
    ASSERT_EQ(writeTable(numbered(2500, true), book, &progress, reason), WriteResult::Written);
    // The head counts as a row: 2500 body rows make 2501. The 501 rows after the second report
    // bring no further one, so a caller can't take the last report as the end of the export.
    EXPECT_EQ(progress.reports, (std::vector<std::uint64_t>{1000, 2000}));
    EXPECT_EQ(progress.total, 2501u);

    RecordingBook stopped;
    Progress stopper;
    stopper.stopAfter = 2;
    EXPECT_EQ(writeTable(numbered(5000, false), stopped, &stopper, reason), WriteResult::Stopped);
    // The second report comes at row 2000 and asks for the stop, so no row after it is written.
    // What was already written stays in the book; discarding it is left to the caller.
    EXPECT_EQ(stopped.sheets[0].rows.size(), 2000u);
}

TEST(WriteTable, EveryRefusedCallFailsTheExport) {
    // Call 0 opens the sheet; calls 1 and 2 are the first row; call 7 opens the
    // second sheet (sheets of 3 rows); call 8 is its head.
    for (int failAt : {0, 1, 2, 5, 7, 8, 11}) {
        RecordingBook book;
        book.failAtCall = failAt;
        std::string reason;
        EXPECT_EQ(writeTable(numbered(6, true), book, nullptr, reason, 3), WriteResult::Failed) << failAt;
        EXPECT_EQ(reason, "call refused");
        // Calls count from 0, so a refusal at call 7 must leave exactly 8 calls made.
        EXPECT_EQ(book.calls, failAt + 1) << "nothing written after the refusal";
    }
}

TEST(WriteTable, RefusesTablesNoSheetCanHold) {
    RecordingBook book;
    std::string reason;
    TransferTable wide = numbered(1, false);
    wide.columns = SheetColumns + 1;
    EXPECT_EQ(writeTable(wide, book, nullptr, reason), WriteResult::Failed);
    // A head as long as a sheet would leave no room for the rest of the table.
    TransferTable allHead = numbered(10, true);
    allHead.headRows = 4;
    EXPECT_EQ(writeTable(allHead, book, nullptr, reason, 4), WriteResult::Failed);
    // Both refusals share this book, so it shows that the limits are checked before a first sheet
    // is opened.
    EXPECT_TRUE(book.sheets.empty());
}

// The table has 2001 rows of two cells, so call 1500 falls in the middle of the writing, and a
// stop after one report comes at row 1000. Each setup changes just one thing, so a case that fails
// points at one step of the export.
TEST(WriteWorkbookFile, OnlyACompleteWorkbookReachesTheTarget) {
    struct Case {
        const char* name;
        std::function<void(RecordingFactory&, TestAtomicWriter&, Progress&)> setup;
        WriteResult result;
    } cases[] = {
        {"written", [](auto&, auto&, auto&) {}, WriteResult::Written},
        {"no temporary", [](auto&, auto& files, auto&) { files.refuseStage = true; }, WriteResult::Failed},
        {"no workbook", [](auto& books, auto&, auto&) { books.refuse = true; }, WriteResult::Failed},
        {"a cell refused", [](auto& books, auto&, auto&) { books.failAtCall = 1500; }, WriteResult::Failed},
        {"close refused", [](auto& books, auto&, auto&) { books.failClose = true; }, WriteResult::Failed},
        {"rename refused", [](auto&, auto& files, auto&) { files.refuseCommit = true; }, WriteResult::Failed},
        {"stopped", [](auto&, auto&, auto& p) { p.stopAfter = 1; }, WriteResult::Stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const auto target = dir.path() / "T.xlsx";
        // The stream is a temporary that closes at the end of this statement, so the old content
        // is on disk before the export starts.
        std::ofstream(target) << "earlier";
        RecordingFactory books;
        TestAtomicWriter files;
        Progress progress;
        c.setup(books, files, progress);
        std::string reason;
        EXPECT_EQ(writeWorkbookFile(numbered(2000, true), target, files, books, &progress, reason), c.result);
        // The list must hold the target and nothing else, so a temporary left under whatever name
        // in this folder fails the case.
        EXPECT_EQ(dir.files(), std::vector<std::filesystem::path>{"T.xlsx"}) << "no temporary left";
        std::ifstream in(target);
        std::string first;
        std::getline(in, first);
        // The first line tells which file is at the target: the new one gives the table name and
        // its 2001 rows, while each failure or stop must leave the earlier text as it was.
        EXPECT_EQ(first, c.result == WriteResult::Written ? "T 2001" : "earlier");
        if (c.result == WriteResult::Failed) {
            EXPECT_FALSE(reason.empty());
        }
    }
}
