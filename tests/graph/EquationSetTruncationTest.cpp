// The equation-set reader on every prefix of a set file, as a file cut short
// leaves it: a prefix that lacks a line of the announced formulas is
// malformed, with its reason; one cut inside the last bound reads that bound
// or is malformed; one cut in what follows the last formula reads the whole set.

#include <gtest/gtest.h>

#include <string>

#include "TempHome.h"
#include "graph/EquationSetFile.h"

namespace qv {
namespace {

const std::string Fixture =
    "Quorvanta version 2.05\r\n"
    "3\r\n"
    "sin(x)\r\n"
    "-1,5\r\n"
    "2,25\r\n"
    "<Waves>\r\n"
    "0\r\n"
    "0\r\n"
    "x^2 \xE2\x80\x94 \xD1\x91\xD0\xB6\n"
    "-10\r"
    "1E1\r\n"
    "left over\r\n";

TEST(EquationSetTruncation, EveryPrefixIsMalformedOrTheSet) {
    test::TempHome home;
    const auto file = equationSetPath(home.path(), "cut");
    home.write("Data/Equations/cut.qv2", Fixture);
    const EquationSetRead full = readEquationSet(file, ',');
    ASSERT_EQ(full.status, EquationSetRead::Ok) << full.problem;
    ASSERT_EQ(full.entries.size(), 3u);
    const size_t lastBound = Fixture.find("1E1"), afterLastBound = lastBound + 3;
    size_t read = 0;
    for (size_t cut = 0; cut <= Fixture.size(); ++cut) {
        SCOPED_TRACE(::testing::Message() << "the first " << cut << " bytes");
        home.write("Data/Equations/cut.qv2", Fixture.substr(0, cut));
        const EquationSetRead r = readEquationSet(file, ',');
        ASSERT_NE(r.status, EquationSetRead::Missing);
        if (r.status == EquationSetRead::Malformed) {
            EXPECT_FALSE(r.problem.empty());
            EXPECT_LT(cut, afterLastBound);
            continue;
        }
        ++read;
        EXPECT_GT(cut, lastBound);
        ASSERT_EQ(r.entries.size(), 3u);
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(r.entries[k].Formula, full.entries[k].Formula) << k;
            EXPECT_EQ(r.entries[k].FromX, full.entries[k].FromX) << k;
            if (k < 2 || cut >= afterLastBound) {
                EXPECT_EQ(r.entries[k].ToX, full.entries[k].ToX) << k;
            }
        }
    }
    // Every cut after the last bound reads, and so does "1" of "1E1".
    EXPECT_GT(read, Fixture.size() - afterLastBound + 1);
}

}  // namespace
}  // namespace qv
