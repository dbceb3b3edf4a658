// What a box quotes of an input: visible escapes for control characters and
// stray bytes, at most 200 characters around the fault, "…" where cut and the
// whole length.

#include <gtest/gtest.h>

#include <string>

#include "base/Failure.h"
#include "base/QuotedInput.h"

namespace qv {
namespace {

TEST(QuotedInput, ControlCharactersAndStrayBytesBecomeVisibleEscapes) {
    const struct {
        std::string in, want;
    } cases[] = {
        {"sin(x)", "sin(x)"},
        {"\x1B[31mred", "\\e[31mred"},
        {"\x1B]0;x\a", "\\e]0;x\\x07"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\there\r\n", "tab\\x09here\\x0D\\x0A"},
        {"del\x7F", "del\\x7F"},
        {"\xE9t\xE9", "\\xE9t\\xE9"},               // Latin-1, not UTF-8
        {"\xD0\xBF\xD1\x80", "\xD0\xBF\xD1\x80"},   // "пр" stays as it is
        {"\xC0\xAF", "\\xC0\\xAF"},                  // an overlong sequence
        {"cut\xD0", "cut\\xD0"},                     // a sequence cut short
    };
    for (const auto& c : cases) EXPECT_EQ(visibleText(c.in), c.want) << c.in;
}

TEST(QuotedInput, LongTextsAreCutToTheLimitAroundThePlace) {
    const std::string shortText(QuoteLimit, 'a');
    EXPECT_EQ(quotedInput(shortText), shortText);

    std::string text(1000, 'a');
    text[700] = 'X';
    // From the start: the first 200 characters, then "…" and the length.
    EXPECT_EQ(quotedInput(text), std::string(200, 'a') + "\u2026 (1000 characters)");
    // Around position 701 (the X): cut on both sides, the X inside.
    const std::string around = quotedInput(text, 701);
    EXPECT_EQ(around.rfind("\u2026", 0), 0u);
    EXPECT_NE(around.find('X'), std::string::npos);
    EXPECT_NE(around.find("\u2026 (1000 characters)"), std::string::npos);
    // Near the end: the last 200 characters, "…" in front only.
    EXPECT_EQ(quotedInput(text, 1000), "\u2026" + text.substr(800) + " (1000 characters)");
    // Characters, not bytes: 300 Cyrillic letters are 600 bytes.
    std::string cyrillic;
    for (int i = 0; i < 300; ++i) cyrillic += "\xD0\xB6";
    EXPECT_EQ(quotedInput(cyrillic, 0, "%1 symbols"), cyrillic.substr(0, 400) + "\u2026 (300 symbols)");
}

TEST(QuotedInput, FailuresQuoteInputWithinBoundsAndNoDetailRaw) {
    const Failure longInput(FailureKind::NotAnInteger, std::string(1 << 20, '7') + "x");
    EXPECT_LT(std::string(longInput.what()).size(), 300u);
    EXPECT_NE(std::string(longInput.what()).find("(1048577 characters)"), std::string::npos);
    const Failure escape(FailureKind::NotAnInteger, "\x1B]0;x\a");
    EXPECT_STREQ(escape.what(), "'\\e]0;x\\x07' is not a valid integer value");
    // A file name is never cut, but shows no control character either.
    const Failure file(FailureKind::FileRead, "/tmp/a\nb");
    EXPECT_STREQ(file.what(), "Cannot read the file /tmp/a\\x0Ab");
}

}  // namespace
}  // namespace qv
