#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>

#include "TempHome.h"
#include "AtomicFiles.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

using test::contents;

std::vector<std::string> names(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

mode_t modeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

// Temporary names from a list, so that a test can plant something at them first.
std::unique_ptr<AtomicWriter> writerWithSuffixes(std::vector<std::string> list) {
    auto next = std::make_shared<size_t>(0);
    return makeAtomicWriter([list, next] { return *next < list.size() ? list[(*next)++] : "u" + std::to_string((*next)++); });
}

struct AtomicFiles : ::testing::Test {
    test::TempHome dir;
    fs::path folder = dir.path() / "Data";
    fs::path outside = dir.path() / "outside";
    AtomicFiles() { fs::create_directories(outside); }
};

}  // namespace

TEST_F(AtomicFiles, WritesNewFilesAndReplacesOldOnesKeepingTheirMode) {
    std::string reason;
    fs::path target = folder / "eqstrs.qv2";
    ASSERT_TRUE(systemAtomicWriter().writeFile(target, "first\n", reason)) << reason;
    EXPECT_EQ(contents(target), "first\n");
    mode_t umaskNow = ::umask(0);
    ::umask(umaskNow);
    EXPECT_EQ(modeOf(target), 0644 & ~umaskNow);

    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(systemAtomicWriter().writeFile(target, "second\n", reason)) << reason;
    EXPECT_EQ(contents(target), "second\n");
    EXPECT_EQ(modeOf(target), 0600u);
    ASSERT_TRUE(systemAtomicWriter().writeFile(target, "", reason)) << reason;  // an empty file is a file
    EXPECT_EQ(contents(target), "");
    EXPECT_EQ(names(folder), std::vector<std::string>{"eqstrs.qv2"});  // no temporary left
}

TEST_F(AtomicFiles, PlantedLinksAtTheTemporaryNameAreNeverWrittenThrough) {
    // One link to a file that exists, one dangling: opening either without
    // O_EXCL | O_NOFOLLOW would write the file outside or create it.
    fs::path victim = outside / "victim";
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, folder / ".h.qv2.a.tmp");
    fs::create_symlink(outside / "created", folder / ".h.qv2.b.tmp");
    auto writer = writerWithSuffixes({"a", "b", "c"});
    std::string reason;
    ASSERT_TRUE(writer->writeFile(folder / "h.qv2", "mine", reason)) << reason;
    EXPECT_EQ(contents(folder / "h.qv2"), "mine");
    EXPECT_EQ(contents(victim), "precious");
    EXPECT_FALSE(fs::exists(outside / "created"));
    // The planted links are not ours to remove.
    EXPECT_TRUE(fs::is_symlink(folder / ".h.qv2.a.tmp"));
    EXPECT_TRUE(fs::is_symlink(folder / ".h.qv2.b.tmp"));
    EXPECT_EQ(names(folder).size(), 3u);
}

// A file that is a link stays a link: what it points to is replaced, in the
// folder of the link's target, through any number of links, relative ones too.
TEST_F(AtomicFiles, ALinkAtTheTargetStaysALinkAndItsTargetIsReplaced) {
    fs::path victim = outside / "real.ini";
    std::ofstream(victim) << "old";
    fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("../outside/real.ini", folder / "middle.ini");
    fs::create_symlink(folder / "middle.ini", folder / "settings.ini");
    std::string reason;
    ASSERT_TRUE(systemAtomicWriter().writeFile(folder / "settings.ini", "new", reason)) << reason;
    EXPECT_TRUE(fs::is_symlink(folder / "settings.ini"));
    EXPECT_TRUE(fs::is_symlink(folder / "middle.ini"));
    EXPECT_EQ(contents(victim), "new");
    EXPECT_EQ(modeOf(victim), 0600u);
    EXPECT_EQ(names(outside), std::vector<std::string>{"real.ini"});  // no temporary left beside the target
    EXPECT_EQ(names(folder), (std::vector<std::string>{"middle.ini", "settings.ini"}));

    // A dangling link gets its target made; a loop of links is refused.
    fs::create_symlink(outside / "made.ini", folder / "dangling.ini");
    ASSERT_TRUE(systemAtomicWriter().writeFile(folder / "dangling.ini", "made", reason)) << reason;
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.ini"));
    EXPECT_EQ(contents(outside / "made.ini"), "made");
    fs::create_symlink(folder / "loop2", folder / "loop1");
    fs::create_symlink(folder / "loop1", folder / "loop2");
    reason.clear();
    EXPECT_FALSE(systemAtomicWriter().writeFile(folder / "loop1", "x", reason));
    EXPECT_FALSE(reason.empty());
}

// A device, a pipe or a folder in the target's place (or where a link points)
// is never replaced by a file, and canReplace says so before any work.
TEST_F(AtomicFiles, OnlyRegularFilesAreReplaced) {
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0);
    fs::create_directory(folder / "dir");
    fs::create_symlink(folder / "pipe", folder / "to-pipe");
    std::vector<std::string> nodes{"pipe", "dir", "to-pipe"};
    const bool device = ::mknod((folder / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (device) nodes.push_back("null");
    for (const std::string& node : nodes) {
        std::string reason;
        EXPECT_FALSE(systemAtomicWriter().canReplace(folder / node, reason)) << node;
        EXPECT_FALSE(reason.empty()) << node;
        EXPECT_NE(reason, "Success");
        reason.clear();
        EXPECT_FALSE(systemAtomicWriter().writeFile(folder / node, "data", reason)) << node;
        EXPECT_FALSE(reason.empty()) << node;
    }
    struct stat st {};
    ASSERT_EQ(::lstat((folder / "pipe").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    if (device) {
        ASSERT_EQ(::lstat((folder / "null").c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
    EXPECT_TRUE(fs::is_symlink(folder / "to-pipe"));
    EXPECT_EQ(names(folder).size(), nodes.size());  // no temporary anywhere

    std::string reason;
    EXPECT_TRUE(systemAtomicWriter().canReplace(folder / "new.png", reason)) << reason;
    EXPECT_FALSE(systemAtomicWriter().canReplace(folder / "missing" / "new.png", reason));
    EXPECT_EQ(reason, "No such file or directory");
    std::ofstream(folder / "plain") << "x";
    EXPECT_FALSE(systemAtomicWriter().canReplace(folder / "plain" / "new.png", reason));
    EXPECT_EQ(reason, "Not a directory");
}

// A temporary whose lock can be taken has no writer: it goes at the next
// write into its folder, whatever its age or process id. One whose writer
// holds its lock stays, even a day old and under a process id that is gone
// (a reused id, a clock that jumped); so do those of this process and names
// of other patterns.
TEST_F(AtomicFiles, OnlyTemporariesWhoseLockIsFreeAreRemovedAtTheNextWrite) {
    fs::create_directories(folder);
    // A process id that names no process: one of a child that has ended.
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string hex = "0123456789abcdef";
    const std::string gone = ".h.qv2." + std::to_string(child) + "-" + hex + ".tmp";
    const std::string unlockedLive = ".h.qv2." + std::to_string(::getppid()) + "-" + hex + ".tmp";
    const std::string own = ".h.qv2." + std::to_string(::getpid()) + "-" + hex + ".tmp";
    const std::string oldStyle = ".h.qv2." + hex + ".tmp";
    const std::string heldOld = ".y.qv2." + std::to_string(::getppid()) + "-" + hex + ".tmp";
    const std::string heldGonePid = ".z.qv2." + std::to_string(child) + "-" + hex + ".tmp";
    const std::string userFile = ".notes.1-" + hex + "x.tmp";
    for (const std::string& n : {gone, unlockedLive, own, oldStyle, heldOld, heldGonePid, userFile})
        std::ofstream(folder / n) << "partial";
    const auto twoDaysAgo = fs::file_time_type::clock::now() - std::chrono::hours(48);
    fs::last_write_time(folder / heldOld, twoDaysAgo);
    // Writers that still write: another process holds the locks.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t holder = ::fork();
    if (holder == 0) {
        for (const std::string& n : {heldOld, heldGonePid}) {
            const int fd = ::open((folder / n).c_str(), O_RDONLY);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
        }
        [[maybe_unused]] const ssize_t w = ::write(ready[1], "1", 1);
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(holder, 0);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    // A link at a pattern's name is not ours: never removed.
    const std::string linkName = ".l.qv2." + std::to_string(child) + "-" + hex + ".tmp";
    fs::create_symlink(outside, folder / linkName);

    std::string reason;
    const bool written = systemAtomicWriter().writeFile(folder / "h.qv2", "new", reason);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_TRUE(written) << reason;
    std::vector<std::string> want{linkName, own, heldOld, heldGonePid, userFile, "h.qv2"};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(names(folder), want);
}

// While a write is under way its temporary is locked, also when a library
// writes it by its path (the staged file's own descriptor is closed then).
TEST_F(AtomicFiles, AStagedTemporaryStaysLockedUntilItsCommit) {
    fs::create_directories(folder);
    std::string reason;
    auto staged = systemAtomicWriter().stage(folder / "p.png", reason);
    ASSERT_TRUE(staged) << reason;
    std::ofstream(staged->tempPath()) << "picture";
    const int fd = ::open(staged->tempPath().c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
    ASSERT_TRUE(staged->commit(reason)) << reason;
    EXPECT_EQ(test::contents(folder / "p.png"), "picture");
}

TEST_F(AtomicFiles, AFailedRenameLeavesNothingBehind) {
    fs::create_directories(folder / "taken" / "inside");  // a folder cannot be replaced by a file
    std::string reason;
    EXPECT_FALSE(systemAtomicWriter().writeFile(folder / "taken", "data", reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(names(folder), std::vector<std::string>{"taken"});
    EXPECT_TRUE(fs::is_directory(folder / "taken" / "inside"));

    reason.clear();
    EXPECT_FALSE(systemAtomicWriter().writeFile(folder / "missing" / "x.qv2", "data", reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

// A file size limit makes write() stop part way, exactly as a full disk does.
TEST_F(AtomicFiles, AWriteThatStopsPartWayLeavesNeitherAnEmptyNorAPartialFile) {
    std::string reason;
    fs::path old = folder / "old.qv2";
    ASSERT_TRUE(systemAtomicWriter().writeFile(old, "old", reason));
    const std::string big(4096, 'x');

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string newReason, oldReason, placeReason;
    bool wroteNew = systemAtomicWriter().writeFile(folder / "new.qv2", big, newReason);
    bool wroteOld = systemAtomicWriter().writeFile(old, big, oldReason);
    PlaceResult placed = systemAtomicWriter().placeNewFile(folder / "placed.qv2", big, placeReason);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(wroteNew);
    EXPECT_FALSE(wroteOld);
    EXPECT_EQ(placed, PlaceResult::Failed);
    EXPECT_FALSE(newReason.empty());
    EXPECT_FALSE(placeReason.empty());
    EXPECT_EQ(contents(old), "old");
    EXPECT_EQ(names(folder), std::vector<std::string>{"old.qv2"});
}

TEST_F(AtomicFiles, ANewFileIsPlacedOnlyWhereNothingStands) {
    fs::path victim = outside / "victim";
    std::ofstream(victim) << "precious";
    std::ofstream(folder / "user.lng") << "user's";
    fs::create_symlink(outside / "nowhere", folder / "dangling.lng");
    fs::create_symlink(victim, folder / "linked.lng");
    fs::create_directories(folder / "folder.lng");
    struct Case {
        const char* name;
        PlaceResult want;
    } cases[] = {{"fresh.lng", PlaceResult::Placed},
                 {"user.lng", PlaceResult::Kept},
                 {"dangling.lng", PlaceResult::Kept},
                 {"linked.lng", PlaceResult::Kept},
                 {"folder.lng", PlaceResult::Kept}};
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_EQ(systemAtomicWriter().placeNewFile(folder / c.name, "shipped", reason), c.want) << c.name << reason;
    }
    EXPECT_EQ(contents(folder / "fresh.lng"), "shipped");
    EXPECT_EQ(contents(folder / "user.lng"), "user's");
    EXPECT_EQ(fs::read_symlink(folder / "dangling.lng"), outside / "nowhere");
    EXPECT_FALSE(fs::exists(outside / "nowhere"));
    EXPECT_EQ(contents(victim), "precious");
    EXPECT_EQ(names(folder).size(), 5u);  // no temporaries
}

TEST_F(AtomicFiles, AStagedFileIsCommittedOrRemoved) {
    std::string reason;
    fs::path target = folder / "graph.jpg";
    {
        auto staged = systemAtomicWriter().stage(target, reason);
        ASSERT_TRUE(staged) << reason;
        EXPECT_EQ(staged->tempPath().parent_path(), folder);
        std::ofstream(staged->tempPath(), std::ios::binary) << "picture";
        ASSERT_TRUE(staged->commit(reason)) << reason;
    }
    EXPECT_EQ(contents(target), "picture");
    {
        auto staged = systemAtomicWriter().stage(target, reason);
        ASSERT_TRUE(staged);
        std::ofstream(staged->tempPath(), std::ios::binary) << "abandoned";
    }
    EXPECT_EQ(contents(target), "picture");
    EXPECT_EQ(names(folder), std::vector<std::string>{"graph.jpg"});

    // A temporary swapped for a link before the commit is refused.
    fs::path victim = outside / "victim";
    std::ofstream(victim) << "precious";
    {
        auto staged = systemAtomicWriter().stage(target, reason);
        ASSERT_TRUE(staged);
        fs::remove(staged->tempPath());
        fs::create_symlink(victim, staged->tempPath());
        EXPECT_FALSE(staged->commit(reason));
    }
    EXPECT_EQ(contents(target), "picture");
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(contents(victim), "precious");
}

namespace {

// Runs body as an unprivileged user when this process is root (whom
// permissions do not stop, as in CI), else as it is; true when body did.
bool asUnprivilegedUser(const std::function<bool()>& body) {
    if (::geteuid() != 0) return body();
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(dropped && body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// A file the user may not write is refused, as cp refuses it, and kept: the
// rename would replace it all the same (the folder is writable).
TEST_F(AtomicFiles, AFileTheUserCannotWriteIsRefusedAndKept) {
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::all);  // anyone may make and rename files in it
    std::ofstream(folder / "picture.png") << "mine";
    fs::permissions(folder / "picture.png", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (::geteuid() == 0) ASSERT_EQ(::chown((folder / "picture.png").c_str(), 65534, 65534), 0);
    EXPECT_TRUE(asUnprivilegedUser([&] {
        std::string reason;
        const bool written = systemAtomicWriter().writeFile(folder / "picture.png", "new", reason);
        std::string staged;
        const bool stagedOk = systemAtomicWriter().stage(folder / "picture.png", staged) != nullptr;
        std::string replace;
        const bool replaceable = systemAtomicWriter().canReplace(folder / "picture.png", replace);
        return !written && reason == "Permission denied" && !stagedOk && staged == "Permission denied" &&
               !replaceable && replace == "Permission denied";
    }));
    EXPECT_EQ(contents(folder / "picture.png"), "mine");
    EXPECT_EQ(modeOf(folder / "picture.png"), 0444u);
    EXPECT_EQ(names(folder), std::vector<std::string>{"picture.png"});
    // A file the user may write is still replaced atomically.
    std::ofstream(folder / "open.png") << "old";
    if (::geteuid() == 0) ASSERT_EQ(::chown((folder / "open.png").c_str(), 65534, 65534), 0);
    EXPECT_TRUE(asUnprivilegedUser([&] {
        std::string reason;
        return systemAtomicWriter().writeFile(folder / "open.png", "new", reason);
    }));
    EXPECT_EQ(contents(folder / "open.png"), "new");
}
