// Handing the help page and links to the desktop, with stand-ins for xdg-mime
// and xdg-open alone on PATH: nothing is opened, and false comes back, when no
// application takes the type or the opener fails.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "TempHome.h"
#include "DesktopOpener.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

// PATH holds only the stand-ins while the desktop lives.
class Desktop {
public:
    // handled: the one type xdg-mime names an application for ("" for none);
    // openStatus: how xdg-open ends.
    explicit Desktop(const std::string& handled, int openStatus = 0) {
        fs::create_directories(home_.path() / "bin");
        // Logs its arguments, then prints a name only for the exact words "query default" plus the
        // handled type. It exits 0 either way, so "no application" shows only as empty output.
        // Without the -n test, an empty handled would match a query that names no type.
        script("xdg-mime", "echo \"$@\" >> " + log("asked") + "\n[ \"$1 $2 $3\" = \"query default " + handled +
                               "\" ] && [ -n \"" + handled + "\" ] && echo browser.desktop\nexit 0\n");
        // Both scripts get by with echo and [, which sh has built in, since PATH leads to no other
        // tools while they run.
        script("xdg-open", "exec >/dev/null 2>&1\necho \"$@\" >> " + log("opened") + "\nexit " +
                               std::to_string(openStatus) + "\n");
        // Copied into a string before setenv, because the pointer from getenv may not outlive a
        // change of the variable.
        if (const char* old = getenv("PATH")) oldPath_ = old;
        setenv("PATH", (home_.path() / "bin").c_str(), 1);
    }
    ~Desktop() {
        if (oldPath_) setenv("PATH", oldPath_->c_str(), 1);
    }
    void removeXdgMime() const { fs::remove(home_.path() / "bin" / "xdg-mime"); }
    std::string asked() const { return read("asked"); }
    std::string opened() const { return read("opened"); }

private:
    test::TempHome home_;
    std::optional<std::string> oldPath_;

    std::string log(const char* name) const { return (home_.path() / name).string(); }
    // A log that was never written reads as "", so an empty result means that the script did not
    // run.
    std::string read(const char* name) const {
        std::ifstream in(home_.path() / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void script(const char* name, const std::string& body) const {
        const fs::path p = home_.path() / "bin" / name;
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete on disk before it is made executable.
        std::ofstream(p) << "#!/bin/sh\n" << body;
        fs::permissions(p, fs::perms::owner_all);
    }
};

}  // namespace

TEST(DesktopOpener, TheTypeAskedForFollowsTheSchemeOrTheEnding) {
    // Schemes and endings match in any letter case. A file: link is judged by its ending, not by
    // its scheme, and the colon in /x/a:b/page starts no scheme because a slash comes before it.
    struct Case {
        const char *target, *type;
    } cases[] = {
        {"/home/u/.local/share/Quorvanta2/Help/index.htm", "text/html"},
        {"/x/Help/INDEX_RU.HTM", "text/html"},
        {"/x/page.html", "text/html"},
        {"https://example.org/help", "x-scheme-handler/https"},
        {"HTTP://example.org", "x-scheme-handler/http"},
        {"mailto:someone@example.org", "x-scheme-handler/mailto"},
        {"file:///x/Help/index.htm", "text/html"},
        {"/x/notes.txt", "text/plain"},
        {"/x/no-ending", ""},
        {"/x/a:b/page", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(desktopTypeOf(c.target), c.type) << c.target;
}

TEST(DesktopOpener, OpensOnlyWhatAnApplicationIsRegisteredFor) {
    const std::string page = "/somewhere/Help/index.htm";
    {
        // Each block has its own Desktop, so the logs start empty and PATH is put back before the
        // next one saves it.
        Desktop desktop("text/html");
        std::string reason;
        EXPECT_TRUE(openOnDesktop(page, reason)) << reason;
        EXPECT_EQ(desktop.asked(), "query default text/html\n");
        EXPECT_EQ(desktop.opened(), page + "\n");
    }
    {
        Desktop desktop("");  // no browser installed
        std::string reason;
        EXPECT_FALSE(openOnDesktop(page, reason));
        EXPECT_NE(reason.find("no application"), std::string::npos) << reason;
        EXPECT_EQ(desktop.opened(), "");
    }
    {
        // One log covers both calls: it holds the link alone, so the refused page never reached
        // xdg-open.
        Desktop desktop("x-scheme-handler/https");  // links, but no program for local pages
        std::string reason;
        EXPECT_FALSE(openOnDesktop(page, reason));
        EXPECT_TRUE(openOnDesktop("https://example.org/", reason)) << reason;
        EXPECT_EQ(desktop.opened(), "https://example.org/\n");
    }
    {
        Desktop desktop("text/html");
        // xdg-open is still on PATH here, yet it must not be tried when the type cannot be asked
        // about.
        desktop.removeXdgMime();
        std::string reason;
        EXPECT_FALSE(openOnDesktop(page, reason));
        EXPECT_EQ(desktop.opened(), "");
    }
    {
        Desktop desktop("text/html", 4);  // the opener itself fails
        std::string reason;
        EXPECT_FALSE(openOnDesktop(page, reason));
        EXPECT_NE(reason.find("status 4"), std::string::npos) << reason;
    }
    {
        // With no type to ask about, the refusal comes before xdg-mime is run at all.
        Desktop desktop("text/html");
        std::string reason;
        EXPECT_FALSE(openOnDesktop("/x/no-ending", reason));
        EXPECT_EQ(desktop.asked(), "");
    }
}
