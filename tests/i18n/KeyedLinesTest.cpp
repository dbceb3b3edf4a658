#include <gtest/gtest.h>

#include <random>

#include "base/TextFile.h"
#include "i18n/Language.h"

using namespace qv;

namespace {

// What a lookup gives: the text, nothing, or the failure of a key on the last line.
struct Outcome {
    enum { Missing, Found, LastLine } kind = Missing;
    std::string text;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << (o.kind == Outcome::Missing ? "missing" : o.kind == Outcome::LastLine ? "last line" : "found ")
              << o.text;
}

// The search from the top of a list of lines, line by line.
Outcome searchFromTheTop(const std::vector<std::string>& lines, std::string_view name, bool firstLineCounts) {
    std::string key = "<" + std::string(name) + ">";
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!equalIgnoringCase(lines[i], key)) continue;
        if (i == 0 && !firstLineCounts) return {};
        if (i + 1 >= lines.size()) return {Outcome::LastLine, ""};
        return {Outcome::Found, lines[i + 1]};
    }
    return {};
}

Outcome viaTable(const KeyedLines& lines, std::string_view name) {
    Language lang;
    lang.LanguageList = lines;
    try {
        std::string text = lang.Text(name);
        // "Unknown" is also what a value line may say; the hint lookup tells them apart.
        lang.HintList = lines;
        if (text == UnknownText && lang.Hint(name).empty()) return {};
        return {Outcome::Found, text};
    } catch (const LanguageLookupError&) {
        return {Outcome::LastLine, ""};
    }
}

}  // namespace

// Texts made of pieces that meet every rule at once: keys in both letter
// cases (Latin and Cyrillic), on the first and the last line, repeated, with
// spaces, and every kind of line break, including the lone CR before an LF.
TEST(KeyedLines, FindsWhatTheSearchFromTheTopFinds) {
    const std::vector<std::string> pieces = {"<a>", "<A>", "<b>", "<я>", "<Я>", "<ab>", "<>", "<", ">", "a",
                                             "Я",   " ",   "\r",  "\n",  "\r\n", "\n\r", "<language>", "x"};
    const std::vector<std::string> names = {"a", "A", "b", "я", "Я", "ab", "aB", "", " a", "a ", "language", "x",
                                            "<a>", "a>\n<b"};
    std::mt19937 random(20240611);
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        const int count = static_cast<int>(random() % 14);
        for (int k = 0; k < count; ++k) text += pieces[random() % pieces.size()];
        const std::vector<std::string> lines = splitLines(text);
        const KeyedLines table(text);
        SCOPED_TRACE(::testing::PrintToString(text));
        for (const auto& name : names) ASSERT_EQ(viaTable(table, name), searchFromTheTop(lines, name, false)) << name;

        // The display name is searched on the first line too, and falls back on it.
        Outcome want = lines.empty() ? Outcome{Outcome::LastLine, ""} : searchFromTheTop(lines, "language", true);
        if (want.kind == Outcome::Missing) want = {Outcome::Found, lines[0]};
        Outcome got;
        try {
            got = {Outcome::Found, DisplayName(table)};
        } catch (const LanguageLookupError&) {
            got = {Outcome::LastLine, ""};
        }
        ASSERT_EQ(got, want);
    }
}

// Many keys make the table grow many times; every key still finds its first
// entry, whatever the letter case of its later copies.
TEST(KeyedLines, ManyKeysEachFindTheirFirstEntry) {
    std::string text = "first line\r\n";
    for (int i = 0; i < 50000; ++i) text += "<Key" + std::to_string(i) + ">\r\nvalue " + std::to_string(i) + "\r\n";
    for (int i = 0; i < 50000; i += 7) text += "<KEY" + std::to_string(i) + ">\r\nlater copy\r\n";
    const KeyedLines table(std::move(text));
    Language lang;
    lang.LanguageList = table;
    for (int i = 0; i < 50000; i += 13) EXPECT_EQ(lang.Text("kEy" + std::to_string(i)), "value " + std::to_string(i));
    EXPECT_EQ(lang.Text("Key50000"), "Unknown");
}

TEST(KeyedLines, TextsInWindows1251AreDecodedOnce) {
    // "<Файл>" and "Выход" in Windows-1251, and a text that is already UTF-8.
    const KeyedLines cp1251(std::string("x\n<\xD4\xE0\xE9\xEB>\n\xC2\xFB\xF5\xEE\xE4\n"));
    ASSERT_TRUE(cp1251.find("файл"));
    EXPECT_EQ(cp1251.find("файл")->value, "Выход");
    EXPECT_EQ(KeyedLines(std::string("x\n<ФАЙЛ>\nВыход")).find("Файл")->value, "Выход");
    EXPECT_EQ(readTextFile("/nonexistent/file.lng"), std::nullopt);
}
