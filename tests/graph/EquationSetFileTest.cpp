// Reading equation-set files, and the names a set may have.

#include <gtest/gtest.h>

#include "TempHome.h"
#include "graph/EquationSetFile.h"

namespace qv {
namespace {

TEST(EquationSetFileTest, ReadsFormulasAndBoundsAndIgnoresWhatFollows) {
    test::TempHome home;
    // After the header and the count 2 come three lines per formula (text, lower bound, upper
    // bound), so the set ends after 2 + 2 * 3 = 8 lines and "left over" is the ninth.
    home.write("Data/Equations/two.qv2",
               "Quorvanta version 2.05\r\n2\r\nsin(x)\r\n-1,5\r\n1E1\r\n<not a set>\r\n0\r\n0\r\nleft over\r\n");
    EquationSetRead r = readEquationSet(equationSetPath(home.path(), "two"), ',');
    ASSERT_EQ(r.status, EquationSetRead::Ok);
    // Stops the test here on a wrong count, since the indexing below is unchecked.
    ASSERT_EQ(r.entries.size(), 2u);
    EXPECT_EQ(r.entries[0].Formula, "sin(x)");
    // -1.5 is exact in binary, so plain equality works.
    EXPECT_EQ(r.entries[0].FromX, -1.5L);
    EXPECT_EQ(r.entries[0].ToX, 10.0L);
    EXPECT_EQ(r.entries[1].Formula, "<not a set>");
    // The bounds are written with the separator of the locale.
    EXPECT_EQ(readEquationSet(equationSetPath(home.path(), "two"), '.').status, EquationSetRead::Malformed);
}

// A set holds at least one formula: a count of 0 or below is line 2 that
// does not read, as for a count that is no number. An empty formula is fine.
TEST(EquationSetFileTest, ASetOfNoFormulaIsDamagedAndAnEmptyFormulaIsFine) {
    test::TempHome home;
    home.write("Data/Equations/none.qv2", "header\n0\n");
    home.write("Data/Equations/negative.qv2", "header\n-5\nx\n0\n1\n");
    home.write("Data/Equations/blank.qv2", "header\n1\n\n0\n0");
    for (const char* name : {"none", "negative"}) {
        const EquationSetRead r = readEquationSet(equationSetPath(home.path(), name), ',');
        EXPECT_EQ(r.status, EquationSetRead::Malformed) << name;
        EXPECT_EQ(r.problemLine, 2u) << name;
    }
    EquationSetRead blank = readEquationSet(equationSetPath(home.path(), "blank"), ',');
    ASSERT_EQ(blank.status, EquationSetRead::Ok);
    EXPECT_EQ(blank.entries.at(0).Formula, "");
}

// Only what is not there is missing: something there that does not read
// (here a folder) is unreadable, with the reason.
TEST(EquationSetFileTest, WhatIsThereButDoesNotReadIsUnreadableNotMissing) {
    test::TempHome home;
    std::filesystem::create_directories(home.path() / "Data/Equations/folder.qv2");
    const EquationSetRead folder = readEquationSet(equationSetPath(home.path(), "folder"), ',');
    EXPECT_EQ(folder.status, EquationSetRead::Unreadable);
    EXPECT_FALSE(folder.problem.empty());
    EXPECT_EQ(readEquationSet(equationSetPath(home.path(), "absent"), ',').status, EquationSetRead::Missing);
}

TEST(EquationSetFileTest, TheTenBadNameCharacters) {
    // The std::string keeps the literal's closing null character out of the loop.
    for (char c : std::string("\\/:*?\"<>|.")) EXPECT_TRUE(hasBadNameCharacter(std::string("a") + c + "b")) << c;
    for (const char* ok : {"", "New Graphic", "eqstrs_", "Kurven-1", "x^2+1"}) EXPECT_FALSE(hasBadNameCharacter(ok)) << ok;
}

}  // namespace
}  // namespace qv
