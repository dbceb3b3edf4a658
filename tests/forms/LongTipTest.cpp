// The short tip of a text too long for a tool tip: its ends, how many digits or
// divisors it holds, and that Copy gives it whole, in the language's words.

#include <gtest/gtest.h>

#include "forms/LongTip.h"

using namespace qv;

namespace {

std::string digits(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('1' + i % 9);
    return s;
}

Language english() {
    Language L;
    L.LanguageList = {"English", "<TipDigits>", "%1 digits", "<TipDivisors>", "%1 divisors", "<TipCopyWhole>",
                      "Copy gives the whole text"};
    return L;
}

}  // namespace

TEST(LongTip, ATextThatFitsIsItsOwnTip) {
    const Language L = english();
    for (const std::string& t : {std::string(), std::string("12"), digits(400), std::string(400, 'x')})
        EXPECT_EQ(shortenedTip(t, L), t);
}

TEST(LongTip, ALongNumberIsToldByItsEndsAndDigits) {
    const Language L = english();
    const std::string n = "-" + digits(20000);
    EXPECT_EQ(shortenedTip(n, L), n.substr(0, 200) + "\n\u2026\n" + n.substr(n.size() - 200) +
                                      "\n20000 digits\nCopy gives the whole text");
}

TEST(LongTip, AListIsCountedInDivisorsAndItsNoteIsNone) {
    const Language L = english();
    std::string list;
    for (int d = 1; d <= 10000; ++d) list += std::to_string(d) + ", ";
    list += "... (the first 10000 of them)";
    const std::string tip = shortenedTip(list, L);
    EXPECT_EQ(tip.substr(0, 12), "1, 2, 3, 4, ");
    const std::string end = "(the first 10000 of them)\n10000 divisors\nCopy gives the whole text";
    ASSERT_GT(tip.size(), end.size());
    EXPECT_EQ(tip.substr(tip.size() - end.size()), end);
}

// Characters are counted, not bytes, and no character is cut in two.
TEST(LongTip, EndsAreWholeCharacters) {
    Language L;
    L.LanguageList = {"Русский", "<TipDigits>", "цифр: %1", "<TipCopyWhole>", "Копирование даёт весь текст"};
    std::string t;
    for (int i = 0; i < 300; ++i) t += "ж";
    t += digits(5);
    for (int i = 0; i < 300; ++i) t += "я";
    std::string head, tail;
    for (int i = 0; i < 200; ++i) head += "ж", tail += "я";
    EXPECT_EQ(shortenedTip(t, L), head + "\n\u2026\n" + tail + "\nцифр: 5\nКопирование даёт весь текст");
}
