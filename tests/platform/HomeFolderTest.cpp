/*
 * Runs fillHomeFolder on throwaway folders and checks what it copies, what it leaves alone and
 * what it reports. The fixture builds a small shipped tree and starts with no home folder; a third
 * folder holds the targets of links that lead out of the home. A test first puts its obstacles in
 * place, then fills, then compares file contents, links and the returned problems, where an empty
 * list means that nothing went wrong. One test passes a writer of its own to decide the temporary
 * names.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <unistd.h>

#include "TempHome.h"
#include "AtomicFiles.h"
#include "base/ProgramPaths.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

using test::contents;

// Every entry below a folder, relative and sorted, links not followed.
std::vector<std::string> tree(const fs::path& root) {
    std::vector<std::string> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
        out.push_back(it->path().lexically_relative(root).generic_string());
    // Folder iteration has no fixed order, so the lists compared need this. The order is by bytes,
    // capitals first: "HELP" comes before "data", and "Data/Equations" before "Data/english.hnt".
    std::sort(out.begin(), out.end());
    return out;
}

struct HomeFolder : ::testing::Test {
    test::TempHome shipped, home, outside;
    HomeFolder() {
        shipped.write("Data/english.lng", "x\n<MFile>\nFile\n");
        shipped.write("Data/english.hnt", "x\n<AddGraphic>\nAdd\n");
        shipped.write("Data/russian.lng", "x\n<MFile>\nFaul\n");
        shipped.write("Help/index.htm", "help\n");
        // The fill has to make the home folder itself; a test that needs something there
        // beforehand creates it after this.
        fs::remove_all(home.path());
    }
    std::vector<SetupProblem> fill(AtomicWriter& writer = systemAtomicWriter()) {
        return fillHomeFolder(home.path(), shipped.path(), writer);
    }
    // Checks the Data files alone, for a case where Help cannot be copied.
    void expectEveryShippedFileOf(const std::string& dataFolder) {
        for (const char* f : {"english.lng", "english.hnt", "russian.lng"})
            EXPECT_EQ(contents(home.path() / dataFolder / f), contents(shipped.path() / "Data" / f)) << f;
    }
    // Every shipped file is in the home folder, whole.
    void expectEveryShippedFile(const std::string& dataFolder = "Data") {
        for (const char* f : {"english.lng", "english.hnt", "russian.lng"})
            EXPECT_EQ(contents(home.path() / dataFolder / f), contents(shipped.path() / "Data" / f)) << f;
        EXPECT_EQ(contents(home.path() / "Help/index.htm"), "help\n");
    }
};

}  // namespace

TEST_F(HomeFolder, IsFilledOnceAndTheUsersFilesAreKept) {
    EXPECT_TRUE(fill().empty());
    expectEveryShippedFile();
    // No shipped file lies in this folder, so it exists only because the fill makes it.
    EXPECT_TRUE(fs::is_directory(home.path() / "Data/Equations"));
    // One file is edited and one removed, so the second fill must keep the first and copy the
    // second anew.
    home.write("Data/english.lng", "mine\n");
    fs::remove(home.path() / "Data/russian.lng");
    EXPECT_TRUE(fill().empty());
    EXPECT_EQ(contents(home.path() / "Data/english.lng"), "mine\n");
    EXPECT_EQ(contents(home.path() / "Data/russian.lng"), "x\n<MFile>\nFaul\n");  // a removed one comes back
    EXPECT_EQ(tree(home.path()), (std::vector<std::string>{"Data", "Data/Equations", "Data/english.hnt",
                                                           "Data/english.lng", "Data/russian.lng", "Help",
                                                           "Help/index.htm"}));
}

// A link planted where an earlier version put its fixed temporary name.
TEST_F(HomeFolder, APlantedPartialLinkIsNotWrittenThrough) {
    outside.write("victim", "precious");
    fs::create_directories(home.path() / "Data");
    // The link leads to a file that exists, so opening this name for writing would overwrite
    // "precious".
    fs::create_symlink(outside.path() / "victim", home.path() / "Data/english.hnt.partial");
    EXPECT_TRUE(fill().empty());
    EXPECT_EQ(contents(outside.path() / "victim"), "precious");
    expectEveryShippedFile();
}

// The writer's first temporary name for every file is taken by a planted link.
TEST_F(HomeFolder, PlantedLinksAtTheTemporaryNamesCannotRedirectTheCopies) {
    outside.write("victim", "precious");
    fs::create_directories(home.path() / "Data");
    fs::create_directories(home.path() / "Help");
    for (const char* f : {"Data/.english.lng", "Data/.english.hnt", "Data/.russian.lng", "Help/.index.htm"}) {
        // A temporary name is a dot, the file name, a dot, the suffix and ".tmp". Writing through
        // the first link would change victim, and through the second would create "new".
        fs::create_symlink(outside.path() / "victim", home.path() / (std::string(f) + ".planted.tmp"));
        fs::create_symlink(outside.path() / "new", home.path() / (std::string(f) + ".dangling.tmp"));
    }
    // The counter is shared, so the test can read the count although the writer holds its own copy
    // of the lambda.
    auto calls = std::make_shared<int>(0);
    auto writer = makeAtomicWriter([calls] {
        // Each copy uses three names: for n = 0, 1, 2 they are "planted", "dangling" and "own2",
        // and the next copy starts again at "planted" with n = 3. Four shipped files make 12
        // calls.
        int n = (*calls)++;
        return n % 3 == 0 ? std::string("planted") : n % 3 == 1 ? std::string("dangling") : "own" + std::to_string(n);
    });
    EXPECT_TRUE(fill(*writer).empty());
    EXPECT_EQ(*calls, 12);  // each copy met both links and went on to a name of its own
    EXPECT_EQ(contents(outside.path() / "victim"), "precious");
    EXPECT_FALSE(fs::exists(outside.path() / "new"));
    expectEveryShippedFile();
}

TEST_F(HomeFolder, LinksTheUserPutInPlaceOfShippedFilesStay) {
    outside.write("my.lng", "x\n<MFile>\nMine\n");
    fs::create_directories(home.path() / "Data");
    fs::create_symlink(outside.path() / "my.lng", home.path() / "Data/english.lng");
    // This link dangles, and still its name counts as taken: the fill neither replaces the link
    // nor creates its target, and reports no problem.
    fs::create_symlink(outside.path() / "not-yet.lng", home.path() / "Data/russian.lng");
    EXPECT_TRUE(fill().empty());
    EXPECT_EQ(fs::read_symlink(home.path() / "Data/english.lng"), outside.path() / "my.lng");
    EXPECT_EQ(fs::read_symlink(home.path() / "Data/russian.lng"), outside.path() / "not-yet.lng");
    EXPECT_FALSE(fs::exists(outside.path() / "not-yet.lng"));
    EXPECT_EQ(contents(outside.path() / "my.lng"), "x\n<MFile>\nMine\n");
}

TEST_F(HomeFolder, FoldersAndFilesInAnyLetterCaseAreTheOnesUsed) {
    home.write("data/English.LNG", "edited\n");
    fs::create_directories(home.path() / "data/EQUATIONS");
    fs::create_directories(home.path() / "HELP");
    EXPECT_TRUE(fill().empty());
    // The whole tree is compared, so a second "Data" or "english.lng" beside the user's spelling
    // would show. The missing files went into the existing "data" and "HELP".
    EXPECT_EQ(tree(home.path()),
              (std::vector<std::string>{"HELP", "HELP/index.htm", "data", "data/EQUATIONS", "data/English.LNG",
                                        "data/english.hnt", "data/russian.lng"}));
    EXPECT_EQ(contents(home.path() / "data/English.LNG"), "edited\n");
    // The lookup follows the same rule: other letter case and a backslash still lead to the user's
    // file.
    EXPECT_EQ(resolveProgramPath(home.path(), "Data\\english.lng"), home.path() / "data/English.LNG");
}

TEST_F(HomeFolder, OneItemThatCannotBePutInPlaceDoesNotStopTheRest) {
    home.write("Data/Equations", "a user's file where the folder belongs");
    home.write("Help", "and another one");
    auto problems = fill();
    ASSERT_EQ(problems.size(), 2u);
    // The order is part of the check: Help comes before Data/Equations. Help is reported once, as
    // a folder, with no further entry for the index.htm that belongs in it.
    EXPECT_EQ(problems[0].path, home.path() / "Help");
    EXPECT_EQ(problems[1].path, home.path() / "Data/Equations");
    for (const auto& p : problems) EXPECT_FALSE(p.reason.empty());
    for (const char* f : {"english.lng", "english.hnt", "russian.lng"})
        EXPECT_EQ(contents(home.path() / "Data" / f), contents(shipped.path() / "Data" / f)) << f;
    EXPECT_EQ(contents(home.path() / "Data/Equations"), "a user's file where the folder belongs");
}

TEST_F(HomeFolder, AHomeThatCannotBeMadeIsOneProblem) {
    outside.write("file", "x");
    // Called directly because fill() is tied to the fixture's home. No folder can be made below a
    // plain file, and that gives one problem for the home, not one for each shipped file.
    auto problems = fillHomeFolder(outside.path() / "file" / "home", shipped.path(), systemAtomicWriter());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].path, outside.path() / "file" / "home");
}

// Shipped data this user cannot read (a folder only root may enter, a link
// that leads nowhere but to itself) is said, never taken for "nothing shipped".
TEST_F(HomeFolder, AShippedFolderThatCannotBeReadIsOneProblem) {
    fs::remove_all(shipped.path() / "Help");
    // A link to itself cannot be resolved by any user, root included, so this part needs no
    // special account.
    fs::create_symlink(shipped.path() / "Help", shipped.path() / "Help");
    auto problems = fill();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].path, shipped.path() / "Help");
    // Set when the trouble lies with the shipped side; the path then names the shipped folder, not
    // the one in the home.
    EXPECT_TRUE(problems[0].reading);
    EXPECT_FALSE(problems[0].reason.empty());
    expectEveryShippedFileOf("Data");

    if (geteuid() == 0) return;  // root enters every folder; the shell test runs this case as another user
    fs::remove(shipped.path() / "Help");
    fs::remove_all(home.path());
    // Help no longer exists at this point, but without permission to enter the parent folder that
    // cannot be known. So both Data and Help are reported as unreadable, which makes two problems.
    fs::permissions(shipped.path(), fs::perms::none);
    problems = fill();
    // Given back before the checks, since a failed ASSERT leaves the test at once and would leave
    // the folder locked.
    fs::permissions(shipped.path(), fs::perms::owner_all);
    ASSERT_EQ(problems.size(), 2u);
    for (const auto& p : problems) EXPECT_TRUE(p.reading);
    EXPECT_EQ(problems[0].path, shipped.path() / "Data");
    EXPECT_EQ(problems[0].reason, std::make_error_code(std::errc::permission_denied).message());
}
