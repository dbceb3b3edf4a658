/*
 * Calls qv::ensureRuntimeFolder on a fresh temporary base folder and checks the returned path, the
 * folder's mode and XDG_RUNTIME_DIR. The variable belongs to the whole process, so the fixture
 * saves and unsets it before each test and puts it back afterwards. A test that calls the function
 * twice unsets it in between, since a value already set is returned as it is.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "RuntimeFolder.h"

namespace fs = std::filesystem;

namespace {
struct RuntimeFolder : ::testing::Test {
    fs::path base;
    std::string saved;
    bool hadValue = false;
    RuntimeFolder() {
        std::string t = (fs::temp_directory_path() / "qv-runtime-test-XXXXXX").string();
        base = ::mkdtemp(t.data());
        // A copy, because the pointer from getenv may not outlive the unsetenv below; hadValue
        // keeps an empty setting apart from none.
        if (const char* v = std::getenv("XDG_RUNTIME_DIR")) saved = v, hadValue = true;
        ::unsetenv("XDG_RUNTIME_DIR");
    }
    ~RuntimeFolder() override {
        if (hadValue) ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
        else ::unsetenv("XDG_RUNTIME_DIR");
        fs::remove_all(base);
    }
    fs::path ownName() const { return base / ("quorvanta-runtime-" + std::to_string(::getuid())); }
    static unsigned mode(const fs::path& p) {
        struct stat st {};
        EXPECT_EQ(::lstat(p.c_str(), &st), 0);
        return st.st_mode & 07777;
    }
};
}  // namespace

TEST_F(RuntimeFolder, AnExistingSettingIsKept) {
    ::setenv("XDG_RUNTIME_DIR", "/run/user/elsewhere", 1);
    EXPECT_EQ(qv::ensureRuntimeFolder(base.string()), "/run/user/elsewhere");
    EXPECT_FALSE(fs::exists(ownName()));
}

TEST_F(RuntimeFolder, APrivateFolderIsMadeOnceAndUsedAgain) {
    // 0177 in all: mkdir with mode 0700 alone would leave 0600 here, yet 0700 is expected below.
    const mode_t oldMask = ::umask(0077 | 0100);  // a umask that would take the owner's x away
    const std::string dir = qv::ensureRuntimeFolder(base.string());
    ::umask(oldMask);
    EXPECT_EQ(dir, ownName().string());
    EXPECT_EQ(mode(dir), 0700u);
    ASSERT_NE(std::getenv("XDG_RUNTIME_DIR"), nullptr);
    EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), dir);
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(qv::ensureRuntimeFolder(base.string()), dir);
}

// A link or an open folder planted under the fixed name is never used.
TEST_F(RuntimeFolder, PlantedNamesAreNotUsed) {
    fs::create_directory(base / "target");
    // The target is the user's own and gets mode 0700, so only being a link speaks against it.
    fs::create_directory_symlink(base / "target", ownName());
    fs::permissions(base / "target", fs::perms::owner_all);
    std::string dir = qv::ensureRuntimeFolder(base.string());
    EXPECT_NE(dir, ownName().string());
    EXPECT_EQ(dir.rfind(ownName().string() + "-", 0), 0u) << dir;
    EXPECT_EQ(mode(dir), 0700u);
    EXPECT_TRUE(fs::is_symlink(ownName()));

    fs::remove(ownName());
    fs::create_directory(ownName());
    // Mode 0750: a real folder of the same user, refused for the group's access alone.
    fs::permissions(ownName(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    ::unsetenv("XDG_RUNTIME_DIR");
    dir = qv::ensureRuntimeFolder(base.string());
    EXPECT_NE(dir, ownName().string());
}
