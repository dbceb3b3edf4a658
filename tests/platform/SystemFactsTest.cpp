// The Linux system facts: os-release read as the shell reads it, the kernel
// release, and the memory total against what the kernel reports in /proc.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TempHome.h"
#include "LinuxSystemFacts.h"

using namespace qv;

using test::contents;

TEST(OsRelease, ValuesAreReadAsTheShellReadsThem) {
    struct Case {
        const char* text;
        const char* value;
    };
    const Case cases[] = {
        {"NAME=Debian\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME='Single quoted \\ stays'\n", "Single quoted \\ stays"},
        {"PRETTY_NAME=Unquoted\n", "Unquoted"},
        {"PRETTY_NAME=\"Say \\\"hi\\\" for \\$5 \\\\ \\n\"\n", "Say \"hi\" for $5 \\ \\n"},
        {"PRETTY_NAME=\"first\"\nPRETTY_NAME=\"second\"\n", "second"},  // the last one counts
        {"# PRETTY_NAME=\"comment\"\nNAME=x\n", ""},
        {"XPRETTY_NAME=no\nPRETTY_NAMES=no\n", ""},
        {"PRETTY_NAME=\"Windows line\"\r\n", "Windows line"},
        {"  PRETTY_NAME=\"indented\"  \n", "indented"},
        {"PRETTY_NAME=\"unterminated\n", "unterminated"},
        {"PRETTY_NAME=\n", ""},
        {"PRETTY_NAME=\"no newline at the end\"", "no newline at the end"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(osReleaseValue(c.text, "PRETTY_NAME"), c.value);
    }
}

TEST(OsRelease, TheSecondFileStandsInForAnEmptyFirst) {
    test::TempHome dir;
    const auto etc = dir.path() / "etc-os-release", lib = dir.path() / "lib-os-release";
    LinuxSystemFacts facts({etc, lib});
    EXPECT_EQ(facts.productName(), "");  // neither file: no name, and no failure
    dir.write("lib-os-release", "PRETTY_NAME=\"From lib\"\n");
    EXPECT_EQ(facts.productName(), "From lib");
    dir.write("etc-os-release", "NAME=\"No pretty name\"\n");
    EXPECT_EQ(facts.productName(), "From lib");
    dir.write("etc-os-release", "PRETTY_NAME=\"From etc\"\n");
    EXPECT_EQ(facts.productName(), "From etc");
    // A folder where the file should be reads as nothing.
    LinuxSystemFacts folder({dir.path() / "Data", lib});
    EXPECT_EQ(folder.productName(), "From lib");
}

TEST(OsRelease, AReadErrorIsAFailure) {
    // Reading a process's memory at address 0 opens fine and fails with EIO.
    LinuxSystemFacts facts({"/proc/self/mem"});
    EXPECT_THROW(facts.productName(), std::runtime_error);
}

TEST(SystemFacts, TheRunningSystem) {
    LinuxSystemFacts facts;
    std::string release = contents("/proc/sys/kernel/osrelease");
    while (!release.empty() && release.back() == '\n') release.pop_back();
    EXPECT_EQ(facts.buildNumber(), release);

    // /proc/meminfo's MemTotal is the same kernel figure that sysinfo reports.
    std::istringstream meminfo(contents("/proc/meminfo"));
    std::string key;
    std::uint64_t kb = 0;
    while (meminfo >> key && key != "MemTotal:") meminfo.ignore(1 << 20, '\n');
    ASSERT_EQ(key, "MemTotal:");
    meminfo >> kb;
    EXPECT_GT(kb, 0u);
    EXPECT_EQ(facts.totalMemoryKB(), kb);
}
