// Case of A-Z alone: the bytes of other letters, UTF-8's among them, pass as
// they are, and the order is that of the lowered texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/AsciiCase.h"

using namespace qv;

TEST(AsciiCase, OnlyTheLatinLettersChange) {
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        const bool upper = c >= 'A' && c <= 'Z', lower = c >= 'a' && c <= 'z';
        EXPECT_EQ(asciiLower(ch), upper ? static_cast<char>(c + 32) : ch) << c;
        EXPECT_EQ(asciiUpper(ch), lower ? static_cast<char>(c - 32) : ch) << c;
    }
    EXPECT_EQ(asciiLowered("Quorvanta2.INI \xD0\x9F\xD1\x80\xD0\xB8"), "quorvanta2.ini \xD0\x9F\xD1\x80\xD0\xB8");
    EXPECT_TRUE(equalIgnoringAsciiCase("JPEG", "jpeg"));
    EXPECT_TRUE(equalIgnoringAsciiCase("", ""));
    EXPECT_FALSE(equalIgnoringAsciiCase("jpeg", "jpg"));
    EXPECT_FALSE(equalIgnoringAsciiCase("\xD0\x9F", "\xD0\xBF"));  // П and п: not Latin
    EXPECT_FALSE(equalIgnoringAsciiCase("[", "{"));                 // 'Z' + 1 and 'z' + 1
}

TEST(AsciiCase, TheOrderIsThatOfTheLoweredTexts) {
    const std::vector<std::string> texts = {"b", "A", "a", "B1", "b", "", "_", "Z", "\xD0\x9F", "ab", "AB", "a\xFF", "[", "{"};
    for (const auto& a : texts)
        for (const auto& b : texts) EXPECT_EQ(lessIgnoringAsciiCase(a, b), asciiLowered(a) < asciiLowered(b)) << a << " " << b;
    // Equal texts keep their order in a stable sort.
    std::vector<std::string> sorted = {"b", "A", "a", "B"};
    std::stable_sort(sorted.begin(), sorted.end(), lessIgnoringAsciiCase);
    EXPECT_EQ(sorted, (std::vector<std::string>{"A", "a", "b", "B"}));
}
