/*
 * Checks how the leading options of a command line are split from the command that follows, and
 * that arguments which cannot be read leave a text in error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ProgramOptions.h"

using namespace qv;

TEST(ProgramOptions, ReadsOptionsUpToTheFirstArgument) {
    auto o = parseProgramOptions({"--home", "/tmp/h", "--decimal-separator", ".", "gcd", "--home", "x"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_EQ(o.home, std::filesystem::path("/tmp/h"));
    EXPECT_EQ(o.decimalSeparator, '.');
    // Two options with their values fill indexes 0 to 3. Reading stops at index 4, so the second
    // --home cannot replace /tmp/h.
    EXPECT_EQ(o.firstArgument, 4u);  // "gcd"; what follows belongs to the command
    EXPECT_FALSE(o.language);

    auto program = parseProgramOptions({"--language", "Data\\english.lng"});
    EXPECT_EQ(program.language, "Data\\english.lng");  // not a file here: the program's own path
    EXPECT_EQ(program.firstArgument, 2u);
    EXPECT_TRUE(parseProgramOptions({"--help"}).help);
    const auto version = parseProgramOptions({"--home", "/tmp/h", "--version"});
    EXPECT_TRUE(version.version);
    EXPECT_FALSE(version.help);
    EXPECT_TRUE(version.error.empty());
    EXPECT_FALSE(parseProgramOptions({"--help"}).version);
}

TEST(ProgramOptions, RefusesWhatItCannotRead) {
    const std::vector<std::vector<std::string>> bad = {
        {"--home"}, {"--decimal-separator", ";"}, {"--decimal-separator", ",,"}, {"--colour", "red"}};
    // In turn: a missing value, a separator that is not accepted, one longer than a character, and
    // an unknown option.
    for (const auto& args : bad) EXPECT_FALSE(parseProgramOptions(args).error.empty()) << args[0];
}
