#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "TempHome.h"
#include "FileLock.h"
#include "RegularFile.h"

using namespace qv;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct Files : ::testing::Test {
    test::TempHome dir;
    fs::path folder = dir.path() / "Data";
};

}  // namespace

// The lock serialises processes (flock locks belong to the open file, so a
// second acquire in this process is a second holder too), is given back by
// its destructor and lies beside a link's target, never on the file itself.
TEST_F(Files, ALockIsHeldUntilItIsDestroyedAndWaitsOnlyItsTimeout) {
    const fs::path file = folder / "eqstrs.qv2";
    std::ofstream(file) << "x";
    std::string reason;
    auto first = FileLock::acquire(file, 0ms, reason);
    ASSERT_TRUE(first) << reason;
    EXPECT_TRUE(fs::exists(folder / "eqstrs.qv2.lock"));

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(FileLock::acquire(file, 200ms, reason));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
    EXPECT_FALSE(reason.empty());

    first.reset();

    // Another process holds it a while: refused at once, had after it ends.
    pid_t child = ::fork();
    if (child == 0) {
        std::string r;
        auto held = FileLock::acquire(file, 0ms, r);
        if (!held) ::_exit(1);
        std::ofstream(folder / "held") << "1";
        std::this_thread::sleep_for(300ms);
        ::_exit(0);
    }
    while (!fs::exists(folder / "held")) std::this_thread::sleep_for(5ms);
    EXPECT_FALSE(FileLock::acquire(file, 0ms, reason));
    EXPECT_TRUE(FileLock::acquire(file, 5000ms, reason)) << reason;
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    fs::create_directories(dir.path() / "real");
    fs::create_symlink(dir.path() / "real" / "h.qv2", folder / "linked.qv2");
    EXPECT_EQ(FileLock::lockPathFor(folder / "linked.qv2"), dir.path() / "real" / "h.qv2.lock");
    auto linked = FileLock::acquire(folder / "linked.qv2", 0ms, reason);
    ASSERT_TRUE(linked) << reason;
    EXPECT_FALSE(FileLock::acquire(dir.path() / "real" / "h.qv2", 0ms, reason));
    EXPECT_EQ(std::ifstream(file).get(), 'x');  // the file itself is untouched

    EXPECT_FALSE(FileLock::acquire(folder / "missing" / "f.qv2", 0ms, reason));
    EXPECT_EQ(reason, "No such file or directory");

    // A folder that takes no files: the reason is why the lock file was not
    // made, and a lock file that stands there already still locks.
    if (::geteuid() != 0) {  // root writes into any folder
        fs::create_directories(dir.path() / "readonly");
        std::ofstream(dir.path() / "readonly" / "old.qv2.lock") << "";
        fs::permissions(dir.path() / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(FileLock::acquire(dir.path() / "readonly" / "new.qv2", 0ms, reason));
        EXPECT_EQ(reason, "Permission denied");
        EXPECT_TRUE(FileLock::acquire(dir.path() / "readonly" / "old.qv2", 0ms, reason)) << reason;
        fs::permissions(dir.path() / "readonly", fs::perms::owner_all);
    }
}

// A pipe or a device is never read (and a pipe without a writer does not
// block), a file beyond the limit is refused whole, a regular file is read.
TEST_F(Files, OnlyRegularFilesAreReadAndOnlyUpToTheLimit) {
    std::ofstream(folder / "ten") << "0123456789";
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0);
    fs::create_symlink(folder / "pipe", folder / "to-pipe");
    fs::create_directory(folder / "dir");
    struct Case {
        fs::path path;
        std::size_t limit;
        ReadStatus want;
    } cases[] = {
        {folder / "ten", 10, ReadStatus::Ok},
        {folder / "ten", 9, ReadStatus::TooLarge},
        {folder / "ten", SIZE_MAX, ReadStatus::Ok},
        {folder / "pipe", 100, ReadStatus::NotRegular},
        {folder / "to-pipe", 100, ReadStatus::NotRegular},
        {folder / "dir", 100, ReadStatus::NotRegular},
        {"/dev/zero", 100, ReadStatus::NotRegular},
        {folder / "missing", 100, ReadStatus::Missing},
    };
    for (const Case& c : cases) {
        const FileRead r = readRegularFile(c.path, c.limit);
        EXPECT_EQ(r.status, c.want) << c.path << " " << c.limit;
        if (c.want == ReadStatus::Ok) {
            EXPECT_EQ(r.data, "0123456789");
        } else {
            EXPECT_TRUE(r.data.empty());
            EXPECT_FALSE(r.reason.empty()) << c.path;
        }
    }
    // A file of /proc says size 0 and still reads to its end.
    const FileRead proc = readRegularFile("/proc/self/status", 1 << 20);
    EXPECT_EQ(proc.status, ReadStatus::Ok);
    EXPECT_NE(proc.data.find("Pid:"), std::string::npos);
}
