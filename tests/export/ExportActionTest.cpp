// File > Export as the window runs it: a new workbook per export, the ErrorExcel
// box for every failure, the saved file named in the status bar, progress and
// Stop during a long table.

#include <gtest/gtest.h>

#include "ExportFakes.h"
#include "NumberPagesFixture.h"
#include "forms/ExportAction.h"

using namespace qv;
using namespace qv::test;

namespace {

// Joins the number pages to fakes for the disk, the workbook and the desk. Members are built in
// the order declared: desk needs the folder of dir, and services needs files, books and desk. dir
// is destroyed after them, so the folder outlasts the fakes that work in it.
struct Export : NumberPages {
    TempFolder dir;
    TestAtomicWriter files;
    RecordingFactory books;
    FakeDesk desk{dir.path()};
    ExportServices services{files, books, &desk};

    // Each test starts with the divisors of 1 to 3000 listed and a known status text, so that a
    // failed or stopped export can be shown to leave "before" in place.
    Export() {
        host.charWidth = 0;  // one grid row per number
        form.DivEdit1.Text = "1";
        form.DivEdit2.Text = "3000";
        form.DivBitBtn1Click();
        form.StatusBar1.Panels[0] = "before";
    }
    ExportOutcome run(ExportItem item = ExportItem::Divizors) { return ExportToSpreadsheet(form, item, services); }
    // The ASSERT keeps back() from running on an empty list, but it leaves only this helper, not
    // the calling test. The text is checked both by key and literally, which pins the lookup and
    // the words.
    void expectErrorExcelBox(size_t count) {
        ASSERT_EQ(host.boxes.size(), count);
        EXPECT_EQ(host.boxes.back().text, app.Errors.text(ErrorKey::ErrorExcel));
        EXPECT_EQ(host.boxes.back().text, "The table cannot be exported to a spreadsheet");
        EXPECT_EQ(host.boxes.back().caption, app.Errors.text(ErrorKey::ErrorMain));
        EXPECT_EQ(host.boxes.back().icon, MsgIcon::Error);
    }
    std::string status() const { return form.StatusBar1.Panels[0]; }
};

}  // namespace

TEST_F(Export, AWorkbookIsWrittenOpenedAndNamedInTheStatusBar) {
    const ExportOutcome out = run();
    EXPECT_EQ(out.result, WriteResult::Written);
    EXPECT_TRUE(out.opened);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(out.file, dir.path() / "Divizors 1.xlsx");
    EXPECT_EQ(desk.opened, std::vector<std::filesystem::path>{out.file});
    // This lists everything in the folder, so a leftover .part file would fail here.
    EXPECT_EQ(dir.files(), std::vector<std::filesystem::path>{"Divizors 1.xlsx"});
    EXPECT_EQ(status(), "Workbook saved: Divizors 1.xlsx");
    EXPECT_EQ(form.StatusBar1.hint(0), out.file.string());
    ASSERT_EQ(books.lastSheets.size(), 1u);
    // The factory copies the sheets when the book is destroyed, so they can still be read after
    // the export. 3001 is the title row plus 3000 numbers.
    EXPECT_EQ(books.lastSheets[0].rows.size(), 3001u);
}

TEST_F(Export, NoSpreadsheetProgramKeepsTheFileAndTheNextExportTriesAgain) {
    desk.canOpen = false;
    const ExportOutcome first = run();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "No spreadsheet program opened the workbook. It is saved as:\n" + first.file.string());
    EXPECT_EQ(host.boxes[0].caption, app.Errors.text(ErrorKey::ErrorMain));
    EXPECT_EQ(host.boxes[0].icon, MsgIcon::Error);
    EXPECT_EQ(first.result, WriteResult::Written);
    EXPECT_FALSE(first.opened);
    EXPECT_TRUE(std::filesystem::exists(first.file));
    EXPECT_EQ(status(), "Workbook saved: Divizors 1.xlsx");
    EXPECT_EQ(form.StatusBar1.hint(0), first.file.string());
    form.StatusBar1.Panels[0] = "Done: 1 of 1 (100%)";  // a later text has no tool tip of its own
    EXPECT_EQ(form.StatusBar1.hint(0), "");

    desk.canOpen = true;
    const ExportOutcome second = run(ExportItem::General);
    EXPECT_EQ(host.boxes.size(), 1u) << "no box this time";
    EXPECT_TRUE(second.opened);
    // The fake desk records a file before it refuses it, so the failed first attempt counts too.
    EXPECT_EQ(desk.opened.size(), 2u) << "the program is asked again";
    // The desk has one counter for all tables, hence General 2 after Divizors 1.
    EXPECT_EQ(dir.files(), (std::vector<std::filesystem::path>{"Divizors 1.xlsx", "General 2.xlsx"}));
}

// Each case breaks one step, from finding the folder to the final rename. Call 2500 counts
// beginSheet as well as the cells; at three cells a row, over 800 rows are already in the book
// when it fails.
TEST_F(Export, AFailedWriteShowsTheBoxLeavesNoFileAndOpensNothing) {
    struct Case {
        const char* name;
        std::function<void(Export&)> breakIt;
    } cases[] = {
        {"no folder", [](Export& e) { e.desk.noFolder = true; }},
        {"no temporary", [](Export& e) { e.files.refuseStage = true; }},
        {"no workbook", [](Export& e) { e.books.refuse = true; }},
        {"a cell refused", [](Export& e) { e.books.failAtCall = 2500; }},
        {"close refused", [](Export& e) { e.books.failClose = true; }},
        {"rename refused", [](Export& e) { e.files.refuseCommit = true; }},
    };
    // The host keeps its boxes from case to case, so the expected count grows by one each time.
    size_t boxes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every switch is put back before the next one is set, so that a case fails for its own
        // reason alone.
        desk.noFolder = false;
        files.refuseStage = files.refuseCommit = false;
        books.refuse = books.failClose = false;
        books.failAtCall = -1;
        c.breakIt(*this);
        form.StatusBar1.Panels[0] = "before";
        const ExportOutcome out = run();
        EXPECT_EQ(out.result, WriteResult::Failed);
        EXPECT_FALSE(out.reason.empty());
        expectErrorExcelBox(++boxes);
        // A staged file that was not committed removes its temporary when destroyed, which also
        // covers the refused rename.
        EXPECT_TRUE(dir.files().empty());
        EXPECT_TRUE(desk.opened.empty());
        EXPECT_EQ(status(), "before");
    }
}

TEST_F(Export, ProgressShowsInTheStatusBarWhileRowsAreWritten) {
    std::vector<std::string> shown;
    host.onPump = [&] { shown.push_back(status()); };
    // Each look at the clock moves it on by 100, so progress depends on the rows written and not
    // on the speed of the machine.
    host.onNow = [&] { host.clock += 100; };  // every interval is due
    run();
    // Percentages are rounded to the nearest: 2000 of 3001 is 66.6 and shows as 67, and 3000 of
    // 3001 already shows as 100 with one row to go.
    EXPECT_EQ(shown, (std::vector<std::string>{"Exporting: 1000 of 3001 (33%)", "Exporting: 2000 of 3001 (67%)",
                                               "Exporting: 3000 of 3001 (100%)"}));
}

TEST_F(Export, StopDropsTheHalfWrittenWorkbook) {
    host.onPump = [&] { wait.WaitBitBtn1Click(); };  // the person presses Stop
    const ExportOutcome out = run();
    EXPECT_EQ(out.result, WriteResult::Stopped);
    EXPECT_TRUE(host.boxes.empty());
    // The fake book sets this flag in its destructor when close() was not called.
    EXPECT_TRUE(books.dropped) << "the workbook is never closed";
    EXPECT_TRUE(dir.files().empty());
    EXPECT_TRUE(desk.opened.empty());
    EXPECT_EQ(status(), "before");
    EXPECT_FALSE(app.StopFlag);

    // Without this the hook would press Stop in the second run as well.
    host.onPump = nullptr;
    EXPECT_EQ(run().result, WriteResult::Written) << "a stop does not stick";
}

// Only a stop requested while the export runs may end it, so the flag raised here beforehand must
// have no effect.
TEST_F(Export, AnEarlierStopRequestDoesNotEndTheExport) {
    app.StopFlag = true;  // left raised by a loop that ended
    EXPECT_EQ(run().result, WriteResult::Written);
}

TEST_F(Export, ToAFileWritesTheSameWorkbookAndOpensNothing) {
    const auto file = dir.path() / "out.xlsx";
    const ExportOutcome out = ExportToFile(form, ExportItem::Divizors, file, services);
    EXPECT_EQ(out.result, WriteResult::Written);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(desk.opened.empty());
    // The caller names the file, so the desk is not asked for a path and its counter stays at 0.
    EXPECT_EQ(desk.made, 0);
    EXPECT_EQ(status(), "Workbook saved: out.xlsx");
    EXPECT_EQ(form.StatusBar1.hint(0), file.string());
}

// A file named by the user that cannot be written is named in the box, with why.
TEST_F(Export, ToAFileThatCannotBeWrittenNamesTheFileAndTheReason) {
    books.failClose = true;
    const auto file = dir.path() / "out.xlsx";
    const ExportOutcome out = ExportToFile(form, ExportItem::Divizors, file, services);
    EXPECT_EQ(out.result, WriteResult::Failed);
    ASSERT_EQ(host.boxes.size(), 1u);
    // Unlike the fixed ErrorExcel text, this box must carry the same reason that the outcome
    // returns.
    EXPECT_EQ(host.boxes[0].text, "Cannot write the file " + file.string() + ": " + out.reason);
    EXPECT_FALSE(out.reason.empty());
    EXPECT_FALSE(std::filesystem::exists(file));
}
