// The settings parser on every prefix of a settings file, as a file cut short
// by a full disk or a crash leaves it: each prefix reads, with the values of
// its whole lines and the beginning of the cut one, and names the cut line when
// what is left of it does not read (a section or name cut short); a value whose
// "=" was kept reads. A character cut in half is no text, and the whole prefix
// is refused with the number of its line.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "settings/IniFormat.h"

namespace qv {
namespace {

// A hand-edited file: byte-order mark, comments, blank lines, blanks around
// names and sections, UTF-8 text, and all three line ends.
const std::string Fixture =
    "\xEF\xBB\xBF; Quorvanta settings\r\n"
    "[general]\r\n"
    "priority=2\r\n"
    "ShowHint = 1\r\n"
    "\r\n"
    "[general\\languages]\r\n"
    "LanguagePath=Data\\russian.lng\r\n"
    "# \xD0\xBF\xD0\xBE-\xD1\x80\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\r\n"
    "[MainForm\\graph]\r\n"
    "Step=0,02\r\n"
    "X1String=sin(x)*\xE2\x88\x9A" "2 \xF0\x9F\x93\x88\r\n"
    "  [ MainForm ]  \r\n"
    "ActivePage=3\r\n"
    "Empty=\r\n"
    "\tTabbed\t=\tv\t\n"
    "Lf=only\n"
    "Cr=cr\r"
    "End=\xD0\xB1\xD0\xB5\xD0\xB7 \xD0\xBA\xD0\xBE\xD0\xBD\xD1\x86\xD0\xB0";

struct Line {
    size_t begin, end;  // the text, without its line end
    size_t next;        // where the next line begins
};

// The lines as the parser counts them: CR LF, LF and a lone CR end one.
std::vector<Line> linesOf(std::string_view text, size_t from) {
    std::vector<Line> out;
    for (size_t pos = from; pos < text.size();) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == text.npos) end = text.size();
        size_t next = end;
        if (next < text.size()) next += text.compare(next, 2, "\r\n") == 0 ? 2 : 1;
        out.push_back({pos, end, next});
        pos = next;
    }
    return out;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Whether the beginning kept of a line that was whole reads: the line's kind
// is that of the whole line.
bool partReads(std::string_view whole, std::string_view kept, bool charCut) {
    if (charCut) return false;
    const std::string_view t = trimmed(kept), w = trimmed(whole);
    if (t.empty() || w.empty() || w[0] == ';' || w[0] == '#') return true;
    if (w[0] == '[') return t.back() == ']';
    return t.find('=') != t.npos;
}

TEST(IniTruncation, EveryPrefixReadsWithItsCutLineNamedOrIsRefusedForACutCharacter) {
    const auto full = parseIni(Fixture);
    ASSERT_TRUE(full);
    ASSERT_EQ(full->values().size(), 11u);
    ASSERT_EQ(full->firstBadLine(), 0u);
    const std::vector<Line> lines = linesOf(Fixture, 3);
    size_t refused = 0, named = 0;
    for (size_t cut = 0; cut <= Fixture.size(); ++cut) {
        SCOPED_TRACE(::testing::Message() << "the first " << cut << " bytes");
        const std::string_view prefix = std::string_view(Fixture).substr(0, cut);
        std::string problem;
        const auto doc = parseIni(prefix, &problem);

        // The line the cut falls in, and whether it lost part of its text.
        const bool charCut = cut < Fixture.size() && (static_cast<unsigned char>(Fixture[cut]) & 0xC0) == 0x80;
        size_t at = 0;
        while (at + 1 < lines.size() && lines[at].next <= cut) ++at;
        const Line& l = lines[at];
        const bool partial = cut >= l.begin && cut < l.end;
        const std::string_view whole = std::string_view(Fixture).substr(l.begin, l.end - l.begin);
        const std::string_view kept = partial ? whole.substr(0, cut - l.begin) : whole;

        // A character cut in half is no text: the whole file is refused, with its line.
        ASSERT_EQ(doc.has_value(), !charCut) << problem;
        if (!doc) {
            ++refused;
            EXPECT_EQ(problem.rfind("line " + std::to_string(at + 1) + ": ", 0), 0u) << problem;
            continue;
        }
        // Otherwise every whole line counts and the cut one is named when its beginning does not read.
        const bool cutLineCounts = cut < 3 || !partial || partReads(whole, kept, false);
        EXPECT_EQ(doc->firstBadLine(), cutLineCounts ? 0u : at + 1);
        if (!cutLineCounts) ++named;

        // Each value read is the file's, the cut one the beginning of it.
        const auto values = doc->values();
        for (const auto& v : values) {
            const std::string* want = full->find(v.section, v.name);
            ASSERT_NE(want, nullptr) << v.section << "\\" << v.name;
            EXPECT_EQ(want->substr(0, v.text.size()), v.text) << v.section << "\\" << v.name;
            if (v.text.size() < want->size()) {
                EXPECT_TRUE(partial) << v.section << "\\" << v.name;
            }
        }
        size_t wholeValues = 0;
        for (size_t i = 0; i < at + (partial ? 0 : 1) && i < lines.size(); ++i) {
            const std::string_view t = trimmed(std::string_view(Fixture).substr(lines[i].begin, lines[i].end - lines[i].begin));
            if (!t.empty() && t[0] != ';' && t[0] != '#' && t[0] != '[') ++wholeValues;
        }
        if (cut <= 3) wholeValues = 0;
        EXPECT_EQ(values.size(), wholeValues + (partial && trimmed(kept).find('=') != std::string_view::npos &&
                                                        trimmed(whole)[0] != '[' ? 1 : 0));
        // What reads is written back in a form that reads to the same values, with nothing left to name.
        const auto again = parseIni(serialiseIni(*doc));
        ASSERT_TRUE(again);
        EXPECT_EQ(again->firstBadLine(), 0u);
        for (const auto& v : values) {
            const std::string* back = again->find(v.section, v.name);
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(*back, v.text);
        }
    }
    // Every outcome occurs: cut characters refused, many cut lines named.
    EXPECT_GT(refused, 0u);
    EXPECT_GT(named, 50u);
}

}  // namespace
}  // namespace qv
