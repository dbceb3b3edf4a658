// The settings file as text: what parses, lines that do not, bytes that are
// not text at all, and the exact form the program writes.

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "settings/IniFormat.h"
#include "settings/SettingsValues.h"

namespace qv {
namespace {

// The values of a document, seen as a store.
class DocumentStore : public SettingsStore {
public:
    std::optional<std::string> value(const std::string& section, const std::string& name) const override {
        if (const std::string* t = doc.find(section, name)) return *t;
        return std::nullopt;
    }
    void setValue(const std::string& section, const std::string& name, const std::string& text) override {
        doc.set(section, name, text);
    }
    bool save(std::string&) override { return true; }
    IniDocument doc;
};

TEST(IniParse, SectionsAndRawValues) {
    const auto doc = parseIni(
        "[general\\languages]\n"
        "LanguagePath=Data\\english.lng\n"
        "[MainForm\\graph]\n"
        "Step=0,02\n"
        "X1String= sin(x) = 1;2 \n"
        "X2String=\n"
        "[general]\n"
        "priority=3\n");
    ASSERT_TRUE(doc);
    EXPECT_EQ(*doc->find("general\\languages", "LanguagePath"), "Data\\english.lng");
    EXPECT_EQ(*doc->find("MainForm\\graph", "Step"), "0,02");
    EXPECT_EQ(*doc->find("MainForm\\graph", "X1String"), " sin(x) = 1;2 ");
    EXPECT_EQ(*doc->find("MainForm\\graph", "X2String"), "");
    EXPECT_EQ(*doc->find("general", "priority"), "3");
    EXPECT_EQ(doc->find("general", "X1String"), nullptr);
    EXPECT_EQ(doc->find("MainForm", "Step"), nullptr);  // "MainForm\graph" is a section of its own
}

TEST(IniParse, WhatAPersonsEditorDoesStillReads) {
    const auto doc = parseIni(
        "\xEF\xBB\xBF; my settings\r\n"
        "\r\n"
        "  [ general ]  \r\n"
        "# a note\r\n"
        "  priority  =4\r\n"
        "[MAINFORM]\r"
        "activepage=3\r"
        "[MainForm\\graph]\n"
        "X1String=x^2 \xE2\x80\x94 \xD0\xB3\xD1\x80\xD0\xB0\xD1\x84\n"
        "X1String=x+1\n"
        "\tFromY\t=-2");
    ASSERT_TRUE(doc);
    EXPECT_EQ(*doc->find("general", "priority"), "4");
    EXPECT_EQ(*doc->find("MainForm", "ActivePage"), "3");
    EXPECT_EQ(*doc->find("mainform\\GRAPH", "x1string"), "x+1");  // the later line wins
    EXPECT_EQ(*doc->find("MainForm\\graph", "FromY"), "-2");      // no line break at the end
}

TEST(IniParse, BytesThatAreNotTextMakeTheWholeFileUnreadable) {
    const std::string cases[] = {
        std::string("\x00\x01\x02\xFF\xFE garbage", 14),
        "\x7F" "ELF\x02\x01\x01",
        std::string("\xFF\xFE[\0g\0e\0n\0]\0\r\0\n\0", 16),  // UTF-16 as Windows' Notepad writes it
        "[general]\nX1String=caf\xE9(x)\n",                  // Latin-1
        "[general]\npriority=2\xC3\n",                       // broken UTF-8
        "[general]\npriority=\xED\xA0\x80\n",                // an encoded surrogate
        "[general]\npriority=\xC0\xAF\n",                    // an overlong form
        std::string("[general]\npriority=2\0\n", 22),
        "[general]\nX1String=a\x1b[31m\n",
    };
    for (const std::string& text : cases) {
        std::string problem;
        EXPECT_FALSE(parseIni(text, &problem)) << text;
        EXPECT_NE(problem.find("line "), std::string::npos) << text;
    }
}

TEST(IniParse, LinesThatDoNotReadAreSkippedAndTheFirstIsNamed) {
    struct Case {
        const char* text;
        std::size_t firstBad;
        std::vector<std::pair<std::string, std::string>> reads;  // "section/name", text; "" text: not found
    };
    const Case cases[] = {
        {"[general]\npriority=2\n", 0, {{"general/priority", "2"}}},
        {"[general]\npriority=2\nAutoSave_si", 3, {{"general/priority", "2"}}},
        {"[general]\npriority=2\nno equals sign\nShowHint=0\n", 3, {{"general/ShowHint", "0"}}},
        // The values after a broken header belong to no section.
        {"[general]\npriority=2\n[MainFo\nShowHint=0\n[MainForm]\nActivePage=3\n", 3,
         {{"general/ShowHint", ""}, {"MainForm/ActivePage", "3"}, {"general/priority", "2"}}},
        {"priority=2\n[general]\nShowHint=1\n", 1, {{"general/priority", ""}, {"general/ShowHint", "1"}}},
        {"[]\npriority=2\n[general]\n=2\nGraphIsSmooth=0\n", 1, {{"general/GraphIsSmooth", "0"}}},
        {"[general]\n\n; fine\n=2\n", 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto doc = parseIni(c.text);
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->firstBadLine(), c.firstBad);
        for (const auto& [key, text] : c.reads) {
            const auto slash = key.find('/');
            const std::string* t = doc->find(key.substr(0, slash), key.substr(slash + 1));
            if (text.empty())
                EXPECT_EQ(t, nullptr) << key;
            else {
                ASSERT_NE(t, nullptr) << key;
                EXPECT_EQ(*t, text) << key;
            }
        }
    }
}

TEST(IniWrite, AFirstStartWritesThisFile) {
    DocumentStore store;
    SettingsDefaults d;
    d.window = WindowMetrics{800, 600, ScreenRect{0, 0, 1920, 1080}, {}};
    writeSettings(store, readSettings(store, d), WindowShow::Normal);
    EXPECT_EQ(serialiseIni(store.doc),
              "[general\\languages]\n"
              "LanguagePath=Data\\russian.lng\n"
              "\n"
              "[general]\n"
              "priority=2\n"
              "AutoSave_position=1\n"
              "AutoSave_size=1\n"
              "AutoSave_components=1\n"
              "AutoSave_numbers=0\n"
              "ShowHint=1\n"
              "GraphIsSmooth=1\n"
              "SmoothOfGraph=2\n"
              "GraphShowOnBuild=1\n"
              "AutoSave_auto=2\n"
              "Threads=0\n"  // added after ExactGraph: written after the older values
              "\n"
              "[MainForm]\n"
              "ActivePage=6\n"
              "XRadioButton=1\n"
              "SimpleColCount=7\n"
              "Top=240\n"
              "Left=560\n"
              "Width=800\n"
              "Height=600\n"
              "WindowState=0\n"
              "\n"
              "[MainForm\\graph]\n"
              "GraphPageFirstVisible=1\n"
              "Graph1Color1=16711680\n"
              "Graph1Color2=16777215\n"
              "Graph2Color1=32768\n"
              "Graph2Color2=16777215\n"
              "FGIndex=0\n"
              "BGIndex=7\n"
              "IsVisOpt=1\n"
              "StandartSize=1\n"
              "stretch=0\n"
              "GraphH=0\n"
              "GraphW=0\n"
              "IndexVis=1\n"
              "Graph1=1\n"
              "Graph2=0\n"
              "Line=1\n"
              "IsHand=0\n"
              "X1String=x\n"
              "X2String=-x\n"
              "Step=0,02\n"
              "StepLine=1\n"
              "FromX=0\n"
              "FromY=0\n"
              "BreakAtJumps=0\n"
              "ExactGraph=0\n");
}

// A file a person keeps: every line stays as it was, in its place; set values
// change in their own lines, new ones join their section, lines that do not
// read become comments.
TEST(IniWrite, EveryLineStaysWhereItWasAndOnlySetValuesChange) {
    auto doc = parseIni(
        "\xEF\xBB\xBF; my settings\r\n"
        "[Mine]\r\n"
        "z = 1\r\n"
        "\r\n"
        "  [general]\r\n"
        "  priority = 4\r\n"
        "# keep this\r\n"
        "ShowHint=5\r\n"
        "a line without a sign\r\n"
        "\r\n"
        "[MainForm]\r\n"
        "Note=kept\r\n");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->firstBadLine(), 9u);
    doc->set("general", "ShowHint", "5");       // as it was: the line is not touched
    doc->set("GENERAL", "priority", "3");       // the person's indentation and spelling stay
    doc->set("general", "AutoSave_auto", "1");  // after the section's last value
    doc->set("MainForm\\graph", "X1String", "sin(x)");
    EXPECT_EQ(serialiseIni(*doc),
              "\xEF\xBB\xBF; my settings\r\n"
              "[Mine]\r\n"
              "z = 1\r\n"
              "\r\n"
              "  [general]\r\n"
              "  priority=3\r\n"
              "# keep this\r\n"
              "ShowHint=5\r\n"
              "AutoSave_auto=1\r\n"
              "; a line without a sign\r\n"
              "\r\n"
              "[MainForm]\r\n"
              "Note=kept\r\n"
              "\r\n"
              "[MainForm\\graph]\r\n"
              "X1String=sin(x)\r\n");
    // What was written reads as what was set, and reports nothing again.
    const auto back = parseIni(serialiseIni(*doc));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->firstBadLine(), 0u);
    EXPECT_EQ(*back->find("general", "priority"), "3");
    EXPECT_EQ(*back->find("Mine", "z"), " 1");
    EXPECT_EQ(serialiseIni(*back), serialiseIni(*doc));
}

TEST(IniWrite, WhatIsWrittenAlwaysParsesBack) {
    IniDocument doc;
    // A pasted formula with line breaks must not become lines of its own.
    doc.set("MainForm\\graph", "X1String", "x\n[general]\npriority=5\r\n");
    doc.set("MainForm\\graph", "X2String", std::string("a\0b\x01" "c", 5));
    doc.set("general\\languages", "LanguagePath", "Data\\\xE9t\xE9.lng");  // Latin-1 from a file name
    doc.set("general", "odd=name", "1");
    doc.set("general", "[x", "2");
    const std::string text = serialiseIni(doc);
    const auto back = parseIni(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(*back->find("MainForm\\graph", "X1String"), "x [general] priority=5  ");
    EXPECT_EQ(back->find("general", "priority"), nullptr);
    EXPECT_EQ(*back->find("MainForm\\graph", "X2String"), "a b c");
    EXPECT_EQ(*back->find("general\\languages", "LanguagePath"), "Data\\\xEF\xBF\xBDt\xEF\xBF\xBD.lng");
    EXPECT_EQ(*back->find("general", "odd_name"), "1");
}

TEST(IniWrite, ARoundTripKeepsEveryText) {
    IniDocument doc;
    const std::string texts[] = {"", " ", "0,02", "a=b=c", "; not a comment", "[not a section]", "\\\\server\\x",
                                 "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xF0\x9F\x98\x80", "tab\there"};
    int i = 0;
    for (const std::string& t : texts) doc.set("MainForm\\graph", "v" + std::to_string(i++), t);
    const auto back = parseIni(serialiseIni(doc));
    ASSERT_TRUE(back);
    i = 0;
    for (const std::string& t : texts) EXPECT_EQ(*back->find("MainForm\\graph", "v" + std::to_string(i++)), t);
}

// A section named with a "]" is written as it is named, not as another
// section's name ("m]" once became "m_" and merged into a section of that name).
TEST(IniWrite, SectionNamesWithBracketsKeepTheirValues) {
    const auto doc = parseIni("[m_]\ri=1\n[m]]\nr=2\n[]]]\nq=3\n");
    ASSERT_TRUE(doc);
    const std::string text = serialiseIni(*doc);
    const auto back = parseIni(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->values().size(), 3u) << text;
    EXPECT_EQ(*back->find("m]", "r"), "2");
    EXPECT_EQ(back->find("m_", "r"), nullptr);
    EXPECT_EQ(*back->find("]]", "q"), "3");
    EXPECT_EQ(serialiseIni(*back), text);
}

// Texts made of the characters that matter to the format: whatever parses is
// written back to a text that parses to the same values.
TEST(IniWrite, AnyParsedDocumentSurvivesItsOwnWriting) {
    const char alphabet[] = {'[', ']', '=', '\n', '\r', ';', '#', ' ', '\t', 'a', 'B', '\\', '\0', '\x01',
                             '\xC3', '\xA9', '\xFF'};
    std::mt19937 rng(12345);
    int parsed = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text = "[s]\n";
        const int length = static_cast<int>(rng() % 40);
        for (int i = 0; i < length; ++i) text += alphabet[rng() % sizeof alphabet];
        const auto doc = parseIni(text);
        if (!doc) continue;
        ++parsed;
        const auto back = parseIni(serialiseIni(*doc));
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(back->firstBadLine(), 0u) << text;
        for (const auto& value : doc->values()) {
            const std::string* t = back->find(value.section, value.name);
            ASSERT_NE(t, nullptr) << text;
            EXPECT_EQ(*t, value.text) << text;
        }
        EXPECT_EQ(serialiseIni(*back), serialiseIni(*doc)) << text;
    }
    EXPECT_GT(parsed, 500);  // the round trip was really exercised
}

}  // namespace
}  // namespace qv
