// The settings file on disk: where it lies, the whole table written and read
// back, files that cannot be read (left as they are), hand-edited files and
// their lines that do not read, two runs saving into one file, and folders that
// cannot be written.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "AtomicFiles.h"
#include "FileLock.h"
#include "IniSettingsStore.h"
#include "PlainWriter.h"
#include "TempHome.h"
#include "base/TextFile.h"
#include "settings/SettingsValues.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

using test::contents;
using test::PlainWriter;

// Drives the settings store through real files in a temporary home and checks both the returned
// values and the bytes left on disk. A typical test builds a store on a path, which reads the file
// at once, then moves values through readSettings and writeSettings and calls save, the step that
// reaches the disk. Checks of the result mostly open a second store without a writer, so that they
// see the file and not the first store's memory. Tests that expect a refusal pass a counting
// PlainWriter, and those with competing saves use the system's atomic writer. The fixed window and
// screen below keep the defaults independent of the display.
SettingsDefaults someWindow() {
    SettingsDefaults d;
    d.window = WindowMetrics{800, 600, ScreenRect{0, 0, 1920, 1080}, {}};
    return d;
}

// Sets or unsets one environment variable for the length of a scope and puts the former state back
// at its end. Nested objects for the same name unwind in reverse order, so each restores what it
// found.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string before the change, because setenv or unsetenv may
        // invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value unsets the variable, while "" sets it to empty; the path test needs both
        // cases.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        // An empty old_ means the variable did not exist, so it is removed again rather than left
        // set to "".
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingsFile, LiesInTheHomeOrTheUsersConfigFolder) {
    EXPECT_EQ(settingsFilePath(fs::path("/some/home")), fs::path("/some/home/Quorvanta2.ini"));
    {
        EnvVar xdg("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(settingsFilePath(std::nullopt), fs::path("/cfg/Halvetto/Quorvanta2.ini"));
        EXPECT_EQ(settingsFilePath(fs::path("/h")), fs::path("/h/Quorvanta2.ini"));  // --home wins
    }
    EnvVar home("HOME", "/home/someone");
    // Unset, empty and relative values must all fall back to .config under HOME. The cast gives
    // the list one element type, since a bare nullptr beside string literals would not deduce.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/cfg"}) {
        EnvVar x("XDG_CONFIG_HOME", xdg);
        EXPECT_EQ(settingsFilePath(std::nullopt), fs::path("/home/someone/.config/Halvetto/Quorvanta2.ini"));
    }
}

TEST(SettingsFile, EveryValueOfTheTableComesBackUnchanged) {
    test::TempHome tmp;
    const fs::path file = tmp.path() / "config" / "Halvetto" / "Quorvanta2.ini";
    PlainWriter writer;

    // Every value away from its default, with "save all" so that every group is written.
    SettingsValues v(someWindow());
    // Counts every entry, whatever its type, so that each integer gets a number of its own and two
    // swapped entries would show up.
    int n = 0;
    for (const SettingEntry& e : settingsTable()) {
        ++n;
        switch (e.type) {
        case SettingType::Integer:
            // Odd entries go negative and even ones large: the first gives -1001, the second
            // 1000002.
            v.setInteger(e.id, n % 2 ? -1000 - n : 1000000 + n);
            break;
        case SettingType::Boolean:
            v.setBoolean(e.id, !v.boolean(e.id));
            break;
        case SettingType::Text:
            // Blanks at both ends, non-ASCII letters, the format's own signs and a decimal comma
            // must all survive. The entry's name makes each text unique.
            v.setText(e.id, " text \xD1\x82\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82 = ;#[" + std::string(e.name) + "] 0,5 ");
            break;
        case SettingType::Mode:
            break;
        }
    }
    // Integers with a range of their own stay inside it (outside, they read as their defaults).
    for (auto [id, n] : {std::pair{Setting::ActivePage, 3}, {Setting::SimpleColCount, 12},
                         {Setting::Graph1Color1, 0x123456}, {Setting::Graph1Color2, 0xFFFFFF},
                         {Setting::Graph2Color1, 1}, {Setting::Graph2Color2, 0}, {Setting::FGIndex, 15},
                         {Setting::BGIndex, 3}, {Setting::GraphH, 16384}, {Setting::GraphW, 1},
                         {Setting::IndexVis, 0}})
        v.setInteger(id, n);
    v.setInteger(Setting::AutoSave_auto, 2);
    v.setInteger(Setting::WindowState, 0);
    {
        IniSettingsStore store(file, writer);
        writeSettings(store, v, WindowShow::Normal);
        std::string reason;
        ASSERT_TRUE(store.save(reason)) << reason;  // the config and Halvetto folders are made
    }
    // A fresh store has only the file to go by, so a value that never reached the disk cannot
    // pass.
    IniSettingsStore again(file);
    EXPECT_EQ(again.readProblem().kind, SettingsProblem::Kind::None);
    const SettingsValues back = readSettings(again, someWindow());
    // Comparing entry by entry names the setting that differs; the whole comparison afterwards
    // could only say that something does.
    for (const SettingEntry& e : settingsTable())
        EXPECT_EQ(back.storedText(e.id), v.storedText(e.id)) << e.name;
    EXPECT_TRUE(back == v);

    const std::string text = contents(file);
    for (const char* header : {"[general]\n", "[general\\languages]\n", "[MainForm]\n", "[MainForm\\graph]\n"})
        EXPECT_NE(text.find(header), std::string::npos) << header;
    // The leading line break ties the match to the start of a line, so a longer name ending the
    // same way does not count.
    EXPECT_NE(text.find("\nAutoSave_position=0\n"), std::string::npos);
    // The blank after the equals sign belongs to the value and has to be written as it is.
    EXPECT_NE(text.find("\nStep= text \xD1\x82"), std::string::npos);
}

// Each run writes what it has into the store and saves, as the window's close does.
void closeWithDefaults(IniSettingsStore& store) {
    // What was read goes straight back into the store. Saving is left to the caller, which checks
    // the result itself.
    writeSettings(store, readSettings(store, someWindow()), WindowShow::Normal);
}

// Another encoding or no text at all: read as nothing, said, and never written over.
TEST(SettingsFile, AFileThatIsNotTextIsReportedAndNeverReplaced) {
    const std::string files[] = {
        std::string("\xFF\xFE[\0g\0e\0n\0e\0r\0a\0l\0]\0\n\0p\0=\0\x34\0\n\0", 30),  // UTF-16
        std::string("\x7F" "ELF\x02\x01\x01\x00\x00\x00\x00\xFF\xFE\n[general]\npriority=4\n", 35),
    };
    for (const std::string& bytes : files) {
        test::TempHome tmp;
        const fs::path file = tmp.path() / "Quorvanta2.ini";
        tmp.write(file, bytes);
        PlainWriter writer;
        IniSettingsStore store(file, writer);
        EXPECT_EQ(store.readProblem().kind, SettingsProblem::Kind::Unreadable);
        EXPECT_EQ(store.readProblem().reason.rfind(file.string() + ": line ", 0), 0u) << store.readProblem().reason;
        const SettingsValues v = readSettings(store, someWindow());
        EXPECT_TRUE(v == readSettings(MemorySettingsStore{}, someWindow()));

        closeWithDefaults(store);
        std::string reason;
        EXPECT_FALSE(store.save(reason));
        EXPECT_EQ(store.saveProblem().kind, SettingsProblem::Kind::Unreadable);
        EXPECT_NE(reason.find(file.string()), std::string::npos) << reason;
        EXPECT_EQ(writer.writes, 0);
        EXPECT_EQ(contents(file), bytes);
    }
}

// A file that is not UTF-8 but reads as Windows-1251 (a comment written in an
// old editor) is read whole without a word and written back in that code page;
// a value the code page cannot hold turns the whole file into UTF-8.
TEST(SettingsFile, AWindows1251FileIsReadAndKeptInItsCodePage) {
    const std::string comment = "; \xCD\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE8\n";  // "Настройки"
    const std::string bytes = "[general]\npriority=4\nShowHint=0\n" + comment +
                              "[MainForm\\graph]\nX1String=\xF1\xE8\xED(x)\n";  // "син(x)"
    test::TempHome tmp;
    const fs::path file = tmp.path() / "Quorvanta2.ini";
    tmp.write(file, bytes);
    PlainWriter writer;
    {
        IniSettingsStore store(file, writer);
        EXPECT_EQ(store.readProblem().kind, SettingsProblem::Kind::None) << store.readProblem().reason;
        const SettingsValues v = readSettings(store, someWindow());
        EXPECT_EQ(v.integer(Setting::priority), 4);
        EXPECT_FALSE(v.boolean(Setting::ShowHint));
        EXPECT_EQ(v.text(Setting::X1String), "син(x)");
        store.setValue("MainForm\\graph", "X2String", "кос(x)");
        std::string reason;
        ASSERT_TRUE(store.save(reason)) << reason;
        const std::string after = contents(file);
        EXPECT_NE(after.find(comment), std::string::npos) << after;
        EXPECT_NE(after.find("X2String=\xEA\xEE\xF1(x)"), std::string::npos) << after;
        EXPECT_EQ(detectEncoding(after), TextEncoding::Windows1251);
    }
    {
        IniSettingsStore store(file, writer);
        EXPECT_EQ(store.value("MainForm\\graph", "X2String"), "кос(x)");
        store.setValue("MainForm\\graph", "X2String", "x\u00B2 \u221A");  // neither is in Windows-1251
        std::string reason;
        ASSERT_TRUE(store.save(reason)) << reason;
        const std::string after = contents(file);
        EXPECT_EQ(detectEncoding(after), TextEncoding::Utf8);
        EXPECT_NE(after.find("; Настройки\n"), std::string::npos) << after;
        EXPECT_NE(after.find("X1String=син(x)"), std::string::npos) << after;
        EXPECT_NE(after.find("X2String=x\u00B2 \u221A"), std::string::npos) << after;
    }
    EXPECT_EQ(IniSettingsStore(file).value("MainForm\\graph", "X2String"), "x\u00B2 \u221A");
}

TEST(SettingsFile, WhatIsNoRegularFileIsReportedWithoutWaitingAndStays) {
    test::TempHome tmp;
    PlainWriter writer;
    const fs::path dir = tmp.path() / "Quorvanta2.ini";
    fs::create_directory(dir);
    // The file inside shows at the end whether the folder was emptied or replaced.
    tmp.write(dir / "inside", "x");
    IniSettingsStore onFolder(dir, writer);
    EXPECT_EQ(onFolder.readProblem().kind, SettingsProblem::Kind::Unreadable);
    EXPECT_NE(onFolder.readProblem().reason.find(dir.string()), std::string::npos);
    closeWithDefaults(onFolder);
    std::string reason;
    EXPECT_FALSE(onFolder.save(reason));
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(contents(dir / "inside"), "x");

    // A pipe would block a reader that opened it.
    const fs::path fifo = tmp.path() / "fifo.ini";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    IniSettingsStore store(fifo, writer);
    EXPECT_EQ(store.readProblem().kind, SettingsProblem::Kind::Unreadable);
    // Nothing was read, so priority has its default, 2.
    EXPECT_EQ(readSettings(store, {}).integer(Setting::priority), 2);
    closeWithDefaults(store);
    EXPECT_FALSE(store.save(reason));
    // Asks for the type of the path itself without opening it, since opening the pipe here could
    // block the test as well.
    EXPECT_EQ(fs::symlink_status(fifo).type(), fs::file_type::fifo);
    // Both stores share this writer, so the count covers the folder and the pipe.
    EXPECT_EQ(writer.writes, 0);
}

// Runs the check as an ordinary user: root reads any file. The check returns
// what went wrong, empty when nothing did.
constexpr const char* kNoOrdinaryUser = "no ordinary user here";
// Under root the check runs in a forked child that gives up its rights, and its text comes back
// through a pipe. Test assertions made in the child would be lost to the parent, which is why a
// check reports by its return value.
std::string asOrdinaryUser(const std::function<std::string()>& check) {
    if (geteuid() != 0) return check();
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // The group goes first: once the user is changed, the process no longer has the right to
        // change its group. If either call fails, the check does not run.
        std::string result = setgid(65534) == 0 && setuid(65534) == 0 ? check() : kNoOrdinaryUser;
        if (write(pipeEnds[1], result.data(), result.size()) < 0) _exit(2);
        // _exit ends the child here, without exit handlers or a second flush of inherited output
        // buffers. Returning instead would carry on with the tests in the child and remove the
        // parent's temporary folder.
        _exit(0);
    }
    // The parent has to close its copy of the writing end, or the read below would never see the
    // end of the data.
    close(pipeEnds[1]);
    std::string result;
    char buffer[256];
    // The pipe is emptied before the wait, so a long result cannot block the child on a full pipe
    // while the parent waits for it.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashed or could not write its result must not pass for an empty, successful
    // one.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "the check did not end";
}

TEST(SettingsFile, AFileThatMayNotBeReadIsReportedAndStays) {
    test::TempHome tmp;
    fs::permissions(tmp.path(), fs::perms::all);  // an ordinary user may enter and write the folder
    const fs::path file = tmp.path() / "Quorvanta2.ini";
    tmp.write(file, "[general]\npriority=4\n");
    fs::permissions(file, fs::perms::none);
    const std::string failure = asOrdinaryUser([&]() -> std::string {
        PlainWriter writer;
        IniSettingsStore store(file, writer);
        if (store.readProblem().kind != SettingsProblem::Kind::Unreadable) return "read without a problem";
        // The system's own message has to be in the reason, so that the user learns it is a matter
        // of rights.
        if (store.readProblem().reason.find("Permission denied") == std::string::npos)
            return "reason: " + store.readProblem().reason;
        closeWithDefaults(store);
        std::string reason;
        if (store.save(reason)) return "saved over it";
        if (writer.writes != 0) return "written";
        return "";
    });
    // Gives the owner the right to read back before the contents are compared, which a test not
    // run as root needs.
    fs::permissions(file, fs::perms::owner_read);
    if (failure == kNoOrdinaryUser) GTEST_SKIP() << "root without the right to become another user";
    EXPECT_EQ(failure, "");
    EXPECT_EQ(contents(file), "[general]\npriority=4\n");
}

// A file a person keeps: comments, a section of their own, a line that does
// not read; the close changes the program's values and keeps the rest.
TEST(SettingsFile, LinesThatDoNotReadAreNamedByNumberAndKeptAsComments) {
    test::TempHome tmp;
    const fs::path file = tmp.path() / "Quorvanta2.ini";
    tmp.write(file,
              "; my settings\n"
              "[general]\n"
              "priority=4\n"
              "ShowHint=0\n"
              "secret password here\n"
              "[Mine]\n"
              "colour=teal\n"
              "# the end\n");
    PlainWriter writer;
    {
        IniSettingsStore store(file, writer);
        EXPECT_EQ(store.readProblem().kind, SettingsProblem::Kind::BadLine);
        // Counted from 1, with comments and sections included: "secret password here" is the fifth
        // line.
        EXPECT_EQ(store.readProblem().line, 5u);
        // The reason gives the number but not the text, which may be private.
        EXPECT_EQ(store.readProblem().reason.find("secret"), std::string::npos);
        SettingsValues v = readSettings(store, someWindow());
        EXPECT_EQ(v.integer(Setting::priority), 4);  // what reads is taken
        EXPECT_FALSE(v.boolean(Setting::ShowHint));
        v.setInteger(Setting::priority, 1);
        writeSettings(store, v, WindowShow::Normal);
        std::string reason;
        ASSERT_TRUE(store.save(reason)) << reason;
    }
    const std::string text = contents(file);
    // The first piece shows priority changed in place between its old neighbours, the second the
    // unread line turned into a comment, the third the foreign section untouched.
    for (const char* kept : {"; my settings\n[general]\npriority=1\nShowHint=0\n", "\n; secret password here\n",
                             "\n[Mine]\ncolour=teal\n# the end\n"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept << "\n--\n" << text;
    IniSettingsStore again(file);
    EXPECT_EQ(again.readProblem().kind, SettingsProblem::Kind::None);  // said once
    EXPECT_EQ(again.value("Mine", "colour"), "teal");
    // The file had no such section; the save added it with the default text.
    EXPECT_EQ(again.value("MainForm\\graph", "X1String"), "x");
}

// Two windows read one file; each changes something and closes, one after
// the other: both changes are in the file, and the second window's unchanged
// values do not undo the first one's.
TEST(SettingsFile, TwoRunsThatCloseOneAfterTheOtherBothKeepTheirChanges) {
    test::TempHome tmp;
    const fs::path file = tmp.path() / "Quorvanta2.ini";
    // Neither value is in the file yet: a first start of two windows.
    tmp.write(file, "[general]\n[Mine]\nkept=1\n");
    // Both stores read before either saves, so the second one knows nothing of the first one's
    // change.
    IniSettingsStore first(file, systemAtomicWriter());
    IniSettingsStore second(file, systemAtomicWriter());
    SettingsValues a = readSettings(first, someWindow());
    SettingsValues b = readSettings(second, someWindow());
    // The values as last read are the baseline for writeSettings: what equals them is not this
    // run's change and must not overwrite the file's value.
    SettingsValues aRead = a;
    const SettingsValues bRead = b;
    a.setText(Setting::X1String, "sin(x)");
    b.setInteger(Setting::priority, 4);
    b.setBoolean(Setting::ShowHint, false);
    std::string reason;
    writeSettings(first, a, WindowShow::Normal, &aRead);
    ASSERT_TRUE(first.save(reason)) << reason;
    // After the save the baseline moves up to what was saved, so the next write counts only later
    // changes, here X2String.
    aRead = a;
    // b still holds the old X1String, equal to bRead's, so this save must leave the first run's
    // "sin(x)" alone.
    writeSettings(second, b, WindowShow::Normal, &bRead);
    ASSERT_TRUE(second.save(reason)) << reason;
    // The first one saves again (Options > save, then the close) without undoing the second one.
    a.setText(Setting::X2String, "cos(x)");
    // a still has the priority it read at the start, as does aRead, so the 4 from the second run
    // stays.
    writeSettings(first, a, WindowShow::Normal, &aRead);
    ASSERT_TRUE(first.save(reason)) << reason;

    const SettingsValues now = readEverySetting(IniSettingsStore(file), {});
    EXPECT_EQ(now.text(Setting::X1String), "sin(x)");
    EXPECT_EQ(now.text(Setting::X2String), "cos(x)");
    EXPECT_EQ(now.integer(Setting::priority), 4);
    EXPECT_FALSE(now.boolean(Setting::ShowHint));
    EXPECT_EQ(IniSettingsStore(file).value("Mine", "kept"), "1");
}

// Programs saving at the same moment: each save reads the file again under the
// lock, so no process loses what another one wrote.
TEST(SettingsFile, ProcessesSavingAtOnceLoseNoValue) {
    test::TempHome tmp;
    const fs::path file = tmp.path() / "Quorvanta2.ini";
    tmp.write(file, "; shared\n[general]\npriority=2\n");
    constexpr int processes = 8, rounds = 10;
    std::vector<pid_t> children;
    for (int p = 0; p < processes; ++p) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child's failures become its exit status; at most 10, they fit the 8 bits a
            // status carries.
            int failed = 0;
            for (int r = 0; r < rounds; ++r) {
                // A new store in each round, with a name such as p3r7 that no other save uses, so
                // a lost update leaves a countable gap.
                IniSettingsStore store(file, systemAtomicWriter());
                store.setValue("Mine", "p" + std::to_string(p) + "r" + std::to_string(r), "1");
                std::string reason;
                if (!store.save(reason)) ++failed;
            }
            // Ends the child inside the loop; otherwise it would go on to fork children of its
            // own.
            _exit(failed);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const IniSettingsStore after(file);
    EXPECT_EQ(after.readProblem().kind, SettingsProblem::Kind::None);
    int found = 0;
    for (int p = 0; p < processes; ++p)
        for (int r = 0; r < rounds; ++r) found += after.value("Mine", "p" + std::to_string(p) + "r" + std::to_string(r)).has_value();
    // 8 processes with 10 rounds make 80 values, and each one must be there.
    EXPECT_EQ(found, processes * rounds);
    EXPECT_EQ(after.value("general", "priority"), "2");
    EXPECT_EQ(contents(file).rfind("; shared\n", 0), 0u);
}

TEST(SettingsFile, ASaveThatCannotGetTheLockGivesUpAndLeavesTheFile) {
    test::TempHome tmp;
    const fs::path file = tmp.path() / "Quorvanta2.ini";
    tmp.write(file, "[general]\npriority=2\n");
    const std::chrono::milliseconds wait(200);
    IniSettingsStore store(file, systemAtomicWriter(), wait);
    store.setValue("general", "priority", "5");
    std::string why;
    const auto held = FileLock::acquire(file, std::chrono::milliseconds(0), why);
    ASSERT_TRUE(held) << why;
    std::string reason;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(store.save(reason));
    // It waited its time for the holder, then gave up.
    EXPECT_GE(std::chrono::steady_clock::now() - start, wait);
    EXPECT_EQ(store.saveProblem().kind, SettingsProblem::Kind::Locked);
    EXPECT_NE(reason, "");
    EXPECT_EQ(contents(file), "[general]\npriority=2\n");
}

TEST(SettingsFile, HandEditedValuesReadBackAndSurviveTheNextSave) {
    test::TempHome tmp;
    const fs::path file = tmp.path() / "Quorvanta2.ini";
    tmp.write(file,
              "; edited by hand\r\n"
              "[general]\r\n"
              "priority = 4\r\n"
              "AutoSave_auto=1\r\n"
              "AutoSave_components=0\r\n"
              "ShowHint=5\r\n"
              "[MainForm\\graph]\r\n"
              "Step=0,02\r\n"
              "X1String=sin(x)*2\r\n"
              "[mainform]\r\n"
              "ActivePage=3\r\n"
              "MyNote=mine\r\n");
    PlainWriter writer;
    IniSettingsStore store(file, writer);
    // Blanks around the equals sign, CR LF line ends and a section in lower case are all valid and
    // raise no problem.
    EXPECT_EQ(store.readProblem().kind, SettingsProblem::Kind::None);
    // Returns Step and X1String although AutoSave_components is 0; the flag does not limit this
    // reading.
    const SettingsValues all = readEverySetting(store, {});
    EXPECT_EQ(all.integer(Setting::priority), 4);
    // 5 is neither 0 nor 1 but counts as true.
    EXPECT_TRUE(all.boolean(Setting::ShowHint));
    EXPECT_EQ(all.text(Setting::Step), "0,02");
    EXPECT_EQ(all.text(Setting::X1String), "sin(x)*2");
    // Found although the file says [mainform]: section names match without regard to case.
    EXPECT_EQ(all.integer(Setting::ActivePage), 3);

    // The components flag is off: the run does not write the inputs, which
    // keep what the person wrote; a value the program does not know stays too.
    SettingsValues v = readSettings(store, someWindow());
    v.setText(Setting::X1String, "cos(x)");
    writeSettings(store, v, WindowShow::Normal);
    std::string reason;
    ASSERT_TRUE(store.save(reason)) << reason;
    IniSettingsStore again(file);
    EXPECT_EQ(again.value("MainForm\\graph", "Step"), "0,02");
    // The new "cos(x)" was in the values passed to writeSettings, but the flag kept it out of the
    // file.
    EXPECT_EQ(again.value("MainForm\\graph", "X1String"), "sin(x)*2");
    EXPECT_EQ(again.value("MainForm", "MyNote"), "mine");
    // The 5 was read as true and is written back in the usual form, 1.
    EXPECT_EQ(again.value("general", "ShowHint"), "1");
    EXPECT_EQ(again.value("general", "priority"), "4");
}

TEST(SettingsFile, AFolderThatCannotBeWrittenFailsTheSaveWithTheReason) {
    test::TempHome tmp;
    // A file where the folder should be stops even a privileged user.
    tmp.write(tmp.path() / "blocker", "x");
    PlainWriter writer;
    IniSettingsStore store(tmp.path() / "blocker" / "Halvetto" / "Quorvanta2.ini", writer);
    store.setValue("general", "priority", "3");
    std::string reason;
    EXPECT_FALSE(store.save(reason));
    EXPECT_NE(reason.find("blocker"), std::string::npos) << reason;
    // The save fails before the writer is called, because the folder cannot be made.
    EXPECT_EQ(writer.writes, 0);

    PlainWriter full;
    full.fail = true;
    // Nothing has been set in this store, yet save still calls the writer, whose reason must
    // arrive unchanged.
    IniSettingsStore onFullDisk(tmp.path() / "Quorvanta2.ini", full);
    reason.clear();
    EXPECT_FALSE(onFullDisk.save(reason));
    EXPECT_EQ(reason, "No space left on device");

    // A store built without a writer can read but has to refuse to save, with a reason.
    IniSettingsStore readOnly(tmp.path() / "Quorvanta2.ini");
    // Cleared so that the text of the failure before cannot satisfy the check for a reason.
    reason.clear();
    EXPECT_FALSE(readOnly.save(reason));
    EXPECT_NE(reason, "");
    // Neither of the two failed saves may leave a file behind.
    EXPECT_FALSE(fs::exists(tmp.path() / "Quorvanta2.ini"));
}

}  // namespace
}  // namespace qv
