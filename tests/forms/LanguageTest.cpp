#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "ScriptedHost.h"
#include "TempHome.h"
#include "forms/MainForm.h"
#include "forms/LanguageLoader.h"
#include "base/TextFile.h"
#include "i18n/FailureText.h"

using namespace qv;

namespace {
struct Lang : ::testing::Test {
    test::TempHome home;
    test::ScriptedHost host;
    AppState app;
    Lang() { app.HomeFolder = home.path(); }

    // Loads a language file made of these lines (LF endings) as Data\t.lng.
    void load(const std::string& content) {
        home.write("Data/t.lng", content);
        app.Lang.LanguagePath = "Data\\t.lng";
        LoadLanguage(app, host);
    }
};
}  // namespace

TEST_F(Lang, CaptionLookupRules) {
    load("remark\n<MFile>\nFile\n<mhelp>\nHelp\n<MTools> \nspace after\n<MOptions>\n\n<Im1>\nfirst\n<Im1>\nsecond\n");
    const Language& L = app.Lang;
    EXPECT_EQ(L.Caption("MFile"), "File");
    EXPECT_EQ(L.Caption("MHelp"), "Help");          // key in small letters matches
    EXPECT_EQ(L.Caption("MTools"), "Unknown");      // a space after ">" matches nothing
    EXPECT_EQ(L.Caption("MOptions"), "");           // an empty value is a value
    EXPECT_EQ(L.Caption("Im1"), "first");           // the first of two entries counts
    EXPECT_EQ(L.Text("NoSuchKey"), "Unknown");
    EXPECT_EQ(L.Hint("NoSuchKey"), "");
}

TEST_F(Lang, KeyOnTheFirstLineIsNeverFound) {
    load("<MFile>\nFile\n<MFile>\nagain\n");
    EXPECT_EQ(app.Lang.Caption("MFile"), "Unknown");
}

TEST_F(Lang, KeyOnTheLastLineFails) {
    load("remark\n<MFile>\nFile\n<MHelp>");
    EXPECT_EQ(app.Lang.Caption("MFile"), "File");
    EXPECT_THROW(app.Lang.Caption("MHelp"), LanguageLookupError);
}

TEST_F(Lang, LineEndingsAndCodePages) {
    load("remark\r\n<A>\r\none\r<B>\rtwo\n<C>\nthree");
    EXPECT_EQ(app.Lang.Text("A"), "one");
    EXPECT_EQ(app.Lang.Text("B"), "two");
    EXPECT_EQ(app.Lang.Text("C"), "three");
    // Windows-1251 bytes for "<Файл>" and "Выход" read as the same Cyrillic text.
    load("x\n<" "\xD4\xE0\xE9\xEB" ">\n" "\xC2\xFB\xF5\xEE\xE4" "\n");
    EXPECT_EQ(app.Lang.Text("Файл"), "Выход");
    EXPECT_EQ(app.Lang.Text("файл"), "Выход");  // Cyrillic letters match without regard to case too
    EXPECT_EQ(decodeText("\xEF\xBB\xBF" "abc"), "abc");
}

// What the program reads as its own text files is told apart from what it
// must never write back, and text goes back into its code page unchanged.
TEST(TextEncodings, DetectedAndRoundTripped) {
    struct Case {
        std::string bytes;
        TextEncoding want;
    } cases[] = {
        {"x^2\r\nsin(x)\r\n", TextEncoding::Utf8},
        {"\xEF\xBB\xBF\xD0\xB4(x)\r\n", TextEncoding::Utf8},
        {"caf\xE9(x)\r\n", TextEncoding::Windows1251},
        {"\xC2\xFB\xF5\xEE\xE4\t\x98\x88\r\n", TextEncoding::Windows1251},
        {std::string("\xFF\xFEx\0", 4), TextEncoding::Foreign},
        {"\xFE\xFF", TextEncoding::Foreign},
        {std::string("x\0y", 3), TextEncoding::Foreign},
        {"\x7F" "ELF\x02\x01\x01\xE9", TextEncoding::Foreign},
        {"", TextEncoding::Utf8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(detectEncoding(c.bytes), c.want) << c.bytes;
        if (c.want == TextEncoding::Windows1251) {
            EXPECT_EQ(encodeText(decodeText(c.bytes), TextEncoding::Windows1251), c.bytes);
        }
    }
    // Every byte of the code page comes back as it was.
    std::string all;
    for (int b = 0x20; b < 0x100; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(encodeText(decodeText(all), TextEncoding::Windows1251), all);
    EXPECT_EQ(encodeText("\xC3\xA9", TextEncoding::Windows1251), std::nullopt);  // é has no place in it
    EXPECT_EQ(encodeText("\xF0\x9F\x98\x80", TextEncoding::Windows1251), std::nullopt);
    EXPECT_EQ(encodeText("x", TextEncoding::Foreign), std::nullopt);
    EXPECT_EQ(encodeText("\xC3\xA9", TextEncoding::Utf8), "\xC3\xA9");
}

TEST_F(Lang, DisplayNames) {
    EXPECT_EQ(DisplayName({"<language>", "English"}), "English");  // the first line is searched here
    EXPECT_EQ(DisplayName({"first line", "<LANGUAGE>", "Deutsch"}), "Deutsch");
    EXPECT_EQ(DisplayName({"no key here", "<MFile>", "File"}), "no key here");
    EXPECT_THROW(DisplayName({}), LanguageLookupError);
    EXPECT_THROW(DisplayName({"x", "<language>"}), LanguageLookupError);
}

TEST_F(Lang, MissingLanguageFile) {
    app.Lang.LanguagePath = "Data\\russian.lng";
    app.Lang.LanguageList = {"old", "<MFile>", "File"};
    LoadLanguage(app, host);
    EXPECT_TRUE(app.Lang.LanguageMissing);
    EXPECT_TRUE(app.Lang.LanguageList.empty());
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Cannot find file Data\\russian.lng");
    EXPECT_EQ(host.boxes[0].caption, "Error");
    EXPECT_EQ(host.boxes[0].icon, MsgIcon::Error);
}

TEST_F(Lang, MissingHintFile) {
    load("x\n<HintFile>\nData\\none.hnt\n");
    LoadHints(app, host);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Error File Open");
    EXPECT_TRUE(app.Lang.HintList.empty());
    home.write("Data/HINTS.HNT", "x\n<AddGraphic>\nSave\n");
    load("x\n<HintFile>\nDATA\\hints.hnt\n");  // letter case of the path does not matter
    LoadHints(app, host);
    EXPECT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(app.Lang.Hint("AddGraphic"), "Save");
}

namespace {
struct Captions : Lang {
    TMainForm form{host, app};
    // A home as the program fills it: the formula history is there, so the
    // only boxes of the start are those of the language files.
    Captions() { home.write("Data/Equations/eqstrs.qv2", "x\r\n"); }
};
}  // namespace

TEST_F(Captions, NoLanguageFileLeavesUnknownAndBuiltInTexts) {
    app.Lang.LanguagePath = "Data\\russian.lng";
    form.FormCreate();
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[0].text, "Cannot find file Data\\russian.lng");
    EXPECT_EQ(host.boxes[1].text, "Error File Open");
    EXPECT_EQ(host.boxes[1].caption, "Error");
    for (const std::string* c : {&form.MFile.Caption, &form.MHelp2.Caption, &form.SystemPage.Caption,
                                 &form.GraphBitBtn4.Caption, &form.XRadioButton2.Caption, &form.MnGroupBox3.Caption,
                                 &form.GraphButton1_1.Caption})
        EXPECT_EQ(*c, "Unknown");
    EXPECT_EQ(form.GeneralStringGrid1.cell(0, 0), "Unknown");
    EXPECT_EQ(form.GeneralStringGrid1.cell(0, 1), "+/-");
    EXPECT_EQ(form.GeneralStringGrid1.cell(0, 6), "n^2");
    EXPECT_EQ(form.GeneralStringGrid1.cell(0, 10), "n!");
    EXPECT_EQ(form.GeneralStringGrid2.cell(0, 0), "2");
    EXPECT_EQ(form.GeneralStringGrid2.cell(0, 34), "36");
    EXPECT_EQ(form.DivStringGrid1.cell(1, 0), "Unknown");
    EXPECT_EQ(form.SysLabel1.Caption, "=");  // design texts not in the loader stay
    EXPECT_EQ(app.Errors.text(ErrorKey::ErrorNumber), "Error Number");
    EXPECT_EQ(form.StatusBar1.Panels[1], "Unknown");  // the active page's caption
}

TEST_F(Captions, MessagesComeFromTheFileUnlessTheyReadUnknown) {
    load("");
    home.write("Data/h.hnt", "x\n");
    home.write("Data/t.lng", "x\n<HintFile>\nData\\h.hnt\n<ErrorMain>\nFehler\n<ErrorNumber>\nUnknown\n<ErrorUser>\nbad\n");
    form.FormCreate();
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(app.Errors.text(ErrorKey::ErrorMain), "Fehler");
    EXPECT_EQ(app.Errors.text(ErrorKey::ErrorNumber), "Error Number");
    EXPECT_EQ(app.Errors.text(ErrorKey::ErrorUser), "bad");
    form.SysEdit1.Text = "Z";
    form.SysEdit2.Text = "10";
    form.SysBitBtn4Click();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].caption, "Fehler");
}

TEST_F(Captions, KeyOnTheLastLineStopsTheLoaderWithWhatWasSet) {
    home.write("Data/h.hnt", "x\n");
    load("");
    home.write("Data/t.lng", "x\n<HintFile>\nData\\h.hnt\n<MFile>\nFichier\n<GeneralNumberPage>");
    form.FormCreate();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "FileLNG Error");
    EXPECT_EQ(form.MFile.Caption, "Fichier");         // set before the failure
    EXPECT_EQ(form.SystemPage.Caption, "calcsystem");  // after it: the design text stays
}

// Every key the program reads must have a text in both shipped language files.
TEST(ShippedLanguages, EveryKeyHasAText) {
    // Keys of windows whose caption loaders are not part of the main window.
    const std::vector<std::string> otherWindows = {
        "StopButton", "WaitMode", "About", "dont", "BigNumber", "SystemNumber", "complexNumber", "easyNumber",
        "Ready", "from", "finded", "SmallStepLine", "Language", "OptionsForm", "OKBitBtn", "CancelBitBtn",
        "ApplyBitBtn", "GeneralPage", "GeneralCheckBox1", "GeneralCheckBox2", "GeneralOptLabel1",
        "GraphShowOnBuild", "AutosavePage", "SaveAllRadioButton", "SaveByUserRadioButton", "SizeCheckBox",
        "ComponentsCheckBox", "PositionCheckBox", "NumbersCheckBox", "SaveNothingRadioButton", "PriorityPage",
        "Priority0Label", "Priority1Label", "Priority2Label", "Priority3Label", "Priority4Label", "Priority5Label",
        "LanguagesPage", "ActiveBitBtn", "LanguageStaticText", "MoreGraphForm", "MGLabel1", "MGLabel2", "MGNote",
        "MGX_From", "MGX_To", "SaveGraphMsg", "GraphOptionsForm", "OptRadioGroup1Line", "OptRadioGroup2Line",
        "OptBitBtn1", "OptBitBtn2", "OptGroupBox1", "OptGroupBox2", "OptCheckBox1", "OptCheckBox2", "OptCheckBox3",
        "OptRadioGroup1", "OptLabel1", "OptLabel2", "HelpGraphForm", "HelpForGraph", "PriorityRefused", "ThreadsLabel"};
    const std::vector<std::string> hints = {"AddGraphic", "DelGraphic", "AddEquation", "DelEquation"};

    for (const char* file : {"Data\\english.lng", "Data\\russian.lng"}) {
        SCOPED_TRACE(file);
        test::ScriptedHost host;
        AppState app;
        app.HomeFolder = QUORVANTA_SOURCE_DATA;
        app.Lang.LanguagePath = file;
        std::vector<std::string> looked;
        app.Lang.OnLookup = [&looked](std::string_view key, bool hint) {
            if (!hint) looked.emplace_back(key);
        };
        TMainForm form(host, app);
        form.FormCreate();
        EXPECT_TRUE(host.boxes.empty()) << host.boxes.front().text;
        app.Lang.OnLookup = nullptr;
        EXPECT_GT(looked.size(), 100u);
        looked.insert(looked.end(), otherWindows.begin(), otherWindows.end());
        for (int k = 0; k < FailureKindCount; ++k) looked.emplace_back(Failure::key(static_cast<FailureKind>(k)));
        for (const auto& key : looked) {
            std::string text = app.Lang.Text(key);
            EXPECT_NE(text, "Unknown") << key;
            EXPECT_FALSE(text.empty()) << key;
        }
        for (const auto& key : hints) EXPECT_FALSE(app.Lang.Hint(key).empty()) << key;
        // The files the language file names are shipped too.
        for (const auto& name : form.PriorityFiles)
            EXPECT_TRUE(readTextLines(std::filesystem::path(QUORVANTA_SOURCE_DATA) / "Data" / name)) << name;
        EXPECT_TRUE(readTextLines(std::filesystem::path(QUORVANTA_SOURCE_DATA) / "Data" / app.Lang.Text("HelpForGraph")));
    }
}

// A failure reads in the window's language; a file without its key gives the
// built-in English text, with the detail in its place.
TEST_F(Lang, FailuresReadInTheWindowsLanguage) {
    app.HomeFolder = QUORVANTA_SOURCE_DATA;
    app.Lang.LanguagePath = "Data\\russian.lng";
    LoadLanguage(app, host);
    const Failure notInteger(FailureKind::NotAnInteger, "12a");
    EXPECT_EQ(failureText(app.Lang, notInteger), "«12a» — не целое число");
    const std::runtime_error plain("plain words");
    EXPECT_EQ(unexpectedFailureText(app.Lang, notInteger), "«12a» — не целое число");
    EXPECT_EQ(unexpectedFailureText(app.Lang, plain), "plain words");

    app.HomeFolder = home.path();
    load("first line\n<Other>\ntext\n");
    EXPECT_EQ(failureText(app.Lang, notInteger), "'12a' is not a valid integer value");
    EXPECT_STREQ(notInteger.what(), "'12a' is not a valid integer value");
}

// Alt and a letter opens each menu and picks each item: every menu caption of
// both shipped files marks one letter with "&", distinct within its menu.
TEST(ShippedLanguages, MenusHaveDistinctAccessKeys) {
    const std::vector<std::vector<std::string>> menus = {{"MFile", "MTools", "MOptions", "MHelp"},
                                                         {"MFile6", "MFile7", "MFile4", "MFile3"},
                                                         {"MTools1", "MTools2"},
                                                         {"Im1", "im2", "im3"},
                                                         {"MOptions2", "MOptions3"},
                                                         {"MHelp1", "MHelp2"}};
    for (const char* file : {"Data\\english.lng", "Data\\russian.lng"}) {
        SCOPED_TRACE(file);
        test::ScriptedHost host;
        AppState app;
        app.HomeFolder = QUORVANTA_SOURCE_DATA;
        app.Lang.LanguagePath = file;
        LoadLanguage(app, host);
        for (const auto& menu : menus) {
            std::set<std::string> keys;
            for (const auto& name : menu) {
                const std::string caption = app.Lang.Caption(name);
                const auto amp = caption.find('&');
                ASSERT_NE(amp, std::string::npos) << name << ": " << caption;
                ASSERT_LT(amp + 1, caption.size()) << name;
                // The marked letter, as UTF-8: one to four bytes, folded for ASCII.
                std::string letter = caption.substr(amp + 1, 1);
                const unsigned char lead = static_cast<unsigned char>(letter[0]);
                if (lead >= 0xC0) letter = caption.substr(amp + 1, lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2);
                else letter[0] = static_cast<char>(std::tolower(lead));
                EXPECT_TRUE(keys.insert(letter).second) << name << " repeats the access key of its menu";
            }
        }
    }
}
