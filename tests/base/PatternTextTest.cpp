// The blanks of the language files' texts filled in: each "%N" once, in one
// pass, and whatever names no value left as it stands.

#include <gtest/gtest.h>

#include "base/PatternText.h"

using namespace qv;

TEST(PatternText, EachBlankTakesItsValueInOnePass) {
    struct Case {
        const char* pattern;
        const char* filled;
    } cases[] = {
        {"", ""},
        {"no blank", "no blank"},
        {"Line %1 of %2", "Line 7 of a%2b"},        // a value's own "%2" is not filled again
        {"%2 before %1", "a%2b before 7"},
        {"%1%1", "77"},                              // every place of a blank
        {"%3 and %0 and %", "%3 and %0 and %"},      // no third value, no zeroth, nothing after
        {"100%", "100%"},
        {"%%1", "%7"},
        {"%12", "72"},                               // one digit names the value
    };
    for (const auto& c : cases) EXPECT_EQ(fillPattern(c.pattern, {"7", "a%2b"}), c.filled) << c.pattern;
    EXPECT_EQ(fillPattern("(%1)", {}), "(%1)");
    EXPECT_EQ(fillPattern("%9|%1", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}), "9|1");
    EXPECT_EQ(fillPattern("a %1 b", {""}), "a  b");
}
