// The export on this machine: libxlsxwriter workbooks, the cache folder and
// the desktop's default application (xdg-mime and xdg-open stand-ins on PATH).

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>

#include "AtomicFiles.h"
#include "DesktopSpreadsheet.h"
#include "ExportFakes.h"
#include "NumberPagesFixture.h"
#include "XlsxWorkbook.h"
#include "forms/ExportAction.h"

using namespace qv;
using namespace qv::test;
namespace fs = std::filesystem;

namespace {

// A file shorter than n gives only the bytes it has, and one that can't be opened gives an empty
// string, so a comparison with "PK" fails cleanly in both cases.
std::string firstBytes(const fs::path& p, size_t n) {
    std::ifstream in(p, std::ios::binary);
    std::string s(n, '\0');
    in.read(s.data(), static_cast<std::streamsize>(n));
    s.resize(static_cast<size_t>(in.gcount()));
    return s;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        // An empty optional means the variable was not set, which differs from set but empty.
        if (const char* old = getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    // Puts back the old value, or removes the variable if there was none. When several of these
    // live in one scope, they are undone in reverse order, so each finds the state it changed.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the callers pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// A folder of stand-ins for xdg-mime and xdg-open, alone on PATH.
class FakeDesktop {
public:
    // app: what xdg-mime answers (nothing: no application registered);
    // openStatus: how xdg-open ends; openSeconds: how long it runs first.
    FakeDesktop(const std::string& app, int openStatus = 0, int openSeconds = 0)
        : path_("PATH", (dir_.path() / "bin").string()) {
        fs::create_directories(dir_.path() / "bin");
        script("xdg-mime", "[ \"$1 $2 $3\" = \"query default " + std::string(XlsxMimeType) + "\" ] || exit 2\n" +
                               (app.empty() ? std::string() : "echo " + app + "\n") + "exit 0\n");
        // Its output goes nowhere, so that a test's reader is not kept waiting by it.
        script("xdg-open", "exec >/dev/null 2>&1\necho \"$@\" >> " + log().string() + "\n" +
                               (openSeconds ? "/bin/sleep " + std::to_string(openSeconds) + "\n" : std::string()) +
                               "exit " + std::to_string(openStatus) + "\n");
    }
    fs::path log() const { return dir_.path() / "opened.log"; }
    // Each start of xdg-open adds one line with its arguments, so an empty result means it was
    // never started.
    std::string opened() const { return fs::exists(log()) ? readAll(log()) : std::string(); }
    void removeXdgMime() { fs::remove(dir_.path() / "bin" / "xdg-mime"); }

private:
    // PATH holds nothing but this folder while the object lives, so the bodies may use only shell
    // builtins and absolute paths such as /bin/sleep.
    void script(const char* name, const std::string& body) {
        const fs::path p = dir_.path() / "bin" / name;
        // The temporary stream closes at the end of the statement, so the script is complete
        // before it is made executable and run.
        std::ofstream(p) << "#!/bin/sh\n" << body;
        fs::permissions(p, fs::perms::owner_all);
    }
    // The order of these two members matters: path_ is built from dir_, so dir_ must come first.
    // On destruction PATH is restored before the folder goes.
    TempFolder dir_;
    ScopedEnv path_;
};

}  // namespace

TEST(XlsxWorkbook, WritesAZipWorkbookOnlyAtClose) {
    TempFolder dir;
    const fs::path file = dir.path() / "a.xlsx";
    XlsxWorkbookFactory books;
    std::string reason;
    auto book = books.create(file, reason);
    ASSERT_TRUE(book) << reason;
    ASSERT_TRUE(book->beginSheet("Divizors"));
    EXPECT_TRUE(book->writeText(0, 0, "Number"));
    EXPECT_TRUE(book->writeNumber(1, 0, 12));
    EXPECT_TRUE(book->beginSheet("Divizors 2"));
    EXPECT_TRUE(book->writeNumber(0, 0, 13));
    // Two sheets with cells have been accepted by now, yet nothing is at the target path: the file
    // appears with close().
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(book->close()) << book->failure();
    // A zip archive begins with the letters PK, and an xlsx file is a zip archive.
    EXPECT_EQ(firstBytes(file, 2), "PK");
    EXPECT_FALSE(book->writeText(2, 0, "x")) << "nothing after close";
    EXPECT_FALSE(book->close());
}

// The pairs sit on both sides of the xlsx limits: 31 characters for a sheet name, 32767 for a cell
// text, 1048576 rows and 16384 columns. Rows and columns count from 0, so the last valid cell is
// 1048575, 16383. Valid calls between the refused ones show that a refusal leaves the workbook
// usable.
TEST(XlsxWorkbook, RefusedCellsAndSheetsAreFailures) {
    TempFolder dir;
    XlsxWorkbookFactory books;
    std::string reason;
    auto book = books.create(dir.path() / "b.xlsx", reason);
    ASSERT_TRUE(book);
    EXPECT_FALSE(book->writeText(0, 0, "x")) << "no sheet yet";
    EXPECT_FALSE(book->beginSheet("a/b"));
    EXPECT_FALSE(book->beginSheet(std::string(32, 'x')));
    ASSERT_TRUE(book->beginSheet("Simple"));
    EXPECT_FALSE(book->beginSheet("simple")) << "names differ in more than case";
    EXPECT_FALSE(book->writeText(0, 0, std::string(32768, '1')));
    EXPECT_FALSE(book->failure().empty());
    EXPECT_TRUE(book->writeText(0, 0, std::string(32767, '1')));
    EXPECT_FALSE(book->writeNumber(1048576, 0, 1));
    EXPECT_FALSE(book->writeNumber(1, 16384, 1));
    EXPECT_TRUE(book->writeNumber(1048575, 16383, 1));
}

TEST(XlsxWorkbook, ACloseThatCannotWriteTheFileFails) {
    TempFolder dir;
    fs::create_directories(dir.path() / "taken.xlsx");  // a folder where the file should go
    XlsxWorkbookFactory books;
    std::string reason;
    auto book = books.create(dir.path() / "taken.xlsx", reason);
    ASSERT_TRUE(book);
    ASSERT_TRUE(book->beginSheet("General"));
    ASSERT_TRUE(book->writeText(0, 0, "Number"));
    EXPECT_FALSE(book->close());
    EXPECT_FALSE(book->failure().empty());
}

TEST(XlsxWorkbook, ADroppedWorkbookLeavesNothing) {
    TempFolder dir;
    XlsxWorkbookFactory books;
    std::string reason;
    {
        // The book is destroyed at the end of this block without close(). The 5000 rows are there
        // to give it real content to throw away.
        auto book = books.create(dir.path() / "c.xlsx", reason);
        ASSERT_TRUE(book);
        ASSERT_TRUE(book->beginSheet("Divizors"));
        for (std::uint32_t r = 0; r < 5000; ++r) ASSERT_TRUE(book->writeText(r, 1, "1, 2, 3"));
    }
    EXPECT_TRUE(dir.files().empty());
}

TEST(DesktopSpreadsheet, ExportsGoIntoTheCacheFolder) {
    {
        ScopedEnv cache("XDG_CACHE_HOME", "/somewhere/cache");
        EXPECT_EQ(exportFolder(), fs::path("/somewhere/cache/Quorvanta2/export"));
    }
    // The earlier block has ended, so its XDG_CACHE_HOME is undone before the fallback to HOME is
    // tried.
    ScopedEnv home("HOME", "/home/someone");
    ScopedEnv relative("XDG_CACHE_HOME", "cache");  // not absolute: not valid
    EXPECT_EQ(exportFolder(), fs::path("/home/someone/.cache/Quorvanta2/export"));
}

TEST(DesktopSpreadsheet, EveryExportGetsANameOfItsOwn) {
    TempFolder dir;
    DesktopSpreadsheet desk(dir.path() / "Quorvanta2" / "export");
    std::string reason;
    const fs::path first = desk.newWorkbookPath("Divizors", reason);
    ASSERT_FALSE(first.empty()) << reason;
    EXPECT_TRUE(fs::is_directory(first.parent_path()));
    EXPECT_EQ(first.parent_path(), dir.path() / "Quorvanta2" / "export");
    EXPECT_EQ(first.extension(), ".xlsx");
    // rfind with position 0 looks only at the start of the name, so this is a test for a prefix.
    EXPECT_EQ(first.filename().string().rfind("Divizors 20", 0), 0u) << first;
    // Creating the first file takes its name. The second call must then find another one, and only
    // names it: the folder is made, the workbook is not.
    std::ofstream(first) << "earlier";
    const fs::path second = desk.newWorkbookPath("Divizors", reason);
    EXPECT_NE(second, first);
    EXPECT_FALSE(fs::exists(second));

    fs::create_directories(dir.path() / "file");
    // A plain file stands where a folder is needed, so the export folder can't be created. The
    // failure is told by an empty path together with a reason.
    std::ofstream(dir.path() / "file" / "blocks") << "x";
    DesktopSpreadsheet blocked(dir.path() / "file" / "blocks" / "export");
    EXPECT_TRUE(blocked.newWorkbookPath("General", reason).empty());
    EXPECT_FALSE(reason.empty());
}

TEST(DesktopSpreadsheet, OpensOnlyWhenAnApplicationIsRegisteredAndStarts) {
    std::string reason;
    const fs::path file = "/tmp/some workbook.xlsx";
    {
        FakeDesktop desktop("");
        EXPECT_FALSE(openWithDefaultApplication(file, XlsxMimeType, reason));
        EXPECT_EQ(desktop.opened(), "") << "xdg-open is not even tried";
    }
    {
        FakeDesktop desktop("libreoffice-calc.desktop");
        desktop.removeXdgMime();
        // Without xdg-mime on PATH the question can't be asked at all, and that counts as a
        // failure like an empty answer.
        EXPECT_FALSE(openWithDefaultApplication(file, XlsxMimeType, reason));
    }
    {
        FakeDesktop desktop("libreoffice-calc.desktop");
        EXPECT_TRUE(openWithDefaultApplication(file, XlsxMimeType, reason)) << reason;
        EXPECT_EQ(desktop.opened(), file.string() + "\n");
    }
    {
        FakeDesktop desktop("libreoffice-calc.desktop", 4);
        EXPECT_FALSE(openWithDefaultApplication(file, XlsxMimeType, reason));
        // The log shows that xdg-open did start, so the false result comes from its exit status 4.
        EXPECT_EQ(desktop.opened(), file.string() + "\n");
    }
    {
        // xdg-open that runs the program itself: still running is opened.
        FakeDesktop desktop("libreoffice-calc.desktop", 1, 4);
        // The script sleeps 4 seconds and would then end with status 1. A true result shows that
        // the call did not wait for that end.
        EXPECT_TRUE(openWithDefaultApplication(file, XlsxMimeType, reason));
    }
}

namespace {
// Members are built in this order: desk takes its folder from cache, and services refers to books
// and desk. Moving services up would hand it objects that do not exist yet.
struct DesktopExport : NumberPages {
    TempFolder cache;
    XlsxWorkbookFactory books;
    DesktopSpreadsheet desk{cache.path() / "Quorvanta2" / "export"};
    ExportServices services{systemAtomicWriter(), books, &desk};
};
}  // namespace

TEST_F(DesktopExport, NoSpreadsheetProgramShowsTheBoxAndNamesTheSavedWorkbook) {
    form.GeneralEdit1.Text = "12";
    form.GeneralBitBtn1Click();
    ExportOutcome out;
    {
        FakeDesktop desktop("");
        out = ExportToSpreadsheet(form, ExportItem::General, services);
    }
    ASSERT_EQ(host.boxes.size(), 1u);
    // Without a program the export itself still counts as Written, so the box has to carry the
    // full path; the status bar shows just the file name and keeps the path in its hint.
    EXPECT_EQ(host.boxes[0].text, "No spreadsheet program opened the workbook. It is saved as:\n" + out.file.string());
    EXPECT_EQ(host.boxes[0].caption, app.Errors.text(ErrorKey::ErrorMain));
    EXPECT_EQ(out.result, WriteResult::Written);
    EXPECT_EQ(out.file.parent_path(), cache.path() / "Quorvanta2" / "export");
    EXPECT_EQ(form.StatusBar1.Panels[0], "Workbook saved: " + out.file.filename().string());
    EXPECT_EQ(form.StatusBar1.hint(0), out.file.string());
    EXPECT_EQ(firstBytes(out.file, 2), "PK");

    FakeDesktop desktop("libreoffice-calc.desktop");
    const ExportOutcome again = ExportToSpreadsheet(form, ExportItem::General, services);
    // Still one box, the one from the first export: the second one opened its workbook and had
    // nothing to tell.
    EXPECT_EQ(host.boxes.size(), 1u);
    EXPECT_TRUE(again.opened);
    EXPECT_NE(again.file, out.file);
    EXPECT_EQ(desktop.opened(), again.file.string() + "\n");
    EXPECT_EQ(firstBytes(out.file, 2), "PK") << "the earlier workbook is untouched";
    EXPECT_EQ(fs::file_size(out.file), fs::file_size(again.file));
}
