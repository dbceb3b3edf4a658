// The splash window and the About window: the system and memory lines from a
// double of the system facts, the failure box, and when the splash window goes.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "ScriptedHost.h"
#include "forms/AboutForm.h"
#include "forms/LanguageLoader.h"
#include "forms/MainForm.h"
#include "forms/PresentForm.h"
#include "base/ProgramOptions.h"

using namespace qv;

namespace {

// System facts as a test wants them; a fact left empty throws when asked.
class FakeFacts : public SystemFacts {
public:
    std::optional<std::string> name = "Debian GNU/Linux 12 (bookworm)";
    std::optional<std::string> build = "6.1.0-18-amd64";
    std::optional<std::uint64_t> memoryKB = 16'318'464;
    int buildAsked = 0;

    std::string productName() override {
        if (!name) throw std::runtime_error("no name");
        return *name;
    }
    std::string buildNumber() override {
        ++buildAsked;
        if (!build) throw std::runtime_error("no build");
        return *build;
    }
    std::uint64_t totalMemoryKB() override {
        if (!memoryKB) throw std::runtime_error("no memory status");
        return *memoryKB;
    }
};

const std::string kSystemDesign = "  Linux";
const std::string kMemoryDesign = "  Memory available to the system:  ";

// The start-up windows in the program's order: splash, main window, About.
struct Startup : ::testing::Test {
    test::ScriptedHost host;
    AppState app;
    FakeFacts facts;
    TPresentForm splash{host, facts};
    std::optional<TMainForm> main;
    std::optional<TAboutForm> about;

    void start() {
        splash.FormCreate();
        main.emplace(host, app);
        splash.MainForm = &*main;
        main->PresentForm = &splash;
        about.emplace(host, app, facts, &splash);
        about->FormCreate();
    }
    // Lets the scripted clock run to t, firing the splash timer when it is due.
    void runTo(std::int64_t t) {
        host.clock = t;
        if (splash.Timer1.due(t)) splash.Timer1Timer();
    }
};

}  // namespace

TEST_F(Startup, DesignSizesAndTexts) {
    EXPECT_EQ(TPresentForm::ClientWidth, 594);
    EXPECT_EQ(TPresentForm::ClientHeight, 409);
    EXPECT_EQ(TAboutForm::ClientWidth, 558);
    EXPECT_EQ(TAboutForm::ClientHeight, 286);
    EXPECT_TRUE(splash.Visible);  // visible from its creation
    EXPECT_FALSE(splash.Timer1.Enabled);
    EXPECT_EQ(splash.Timer1.Interval, 1500);
    EXPECT_EQ(splash.Label2.Caption, kSystemDesign);
    EXPECT_EQ(splash.Label1.Caption, kMemoryDesign);
    EXPECT_EQ(splash.Label3.Caption, "version 2.1");

    TAboutForm a{host, app, facts, nullptr};
    EXPECT_EQ(a.AboutLabel1.Caption, "Halvetto");
    EXPECT_EQ(a.AboutLabel2.Caption, "Quorvanta");
    EXPECT_EQ(a.AboutLabel3.Caption, "version 2.1 (Open Source)");
    EXPECT_EQ(a.AboutLabel7.Caption, " mailto:" + std::string(TAboutForm::ContactAddress));
    EXPECT_EQ(a.AboutLabel8.Caption, kSystemDesign);
    EXPECT_EQ(a.AboutLabel9.Caption, kMemoryDesign);
    EXPECT_EQ(a.AboutBitBtn1.Caption, "OK");
    EXPECT_FALSE(a.Memo1.Lines.empty());
    EXPECT_FALSE(a.Label1.Caption.empty());
    EXPECT_FALSE(a.Visible);
    // Everything fits the client area; the texts stand right of the picture.
    for (const TControl* c : {static_cast<const TControl*>(&a.AboutImage1), static_cast<const TControl*>(&a.Memo1),
                              static_cast<const TControl*>(&a.AboutBitBtn1), static_cast<const TControl*>(&a.Label1),
                              static_cast<const TControl*>(&a.AboutLabel9)}) {
        EXPECT_GE(c->Left, 0);
        EXPECT_LE(c->Left + c->Width, TAboutForm::ClientWidth);
        EXPECT_LE(c->Top + c->Height, TAboutForm::ClientHeight);
    }
    EXPECT_EQ(a.AboutImage1.Width, TAboutForm::PictureWidth);
    EXPECT_EQ(a.AboutImage1.Height, TAboutForm::PictureHeight);
    EXPECT_GT(a.AboutLabel8.Left, a.AboutImage1.Left + a.AboutImage1.Width);
}

TEST_F(Startup, SystemLineFollowsTheXpRule) {
    struct Case {
        const char* name;
        const char* line;
        bool buildAsked;
    };
    const Case cases[] = {
        {"Debian GNU/Linux 12 (bookworm)", "  Debian GNU/Linux 12 (bookworm)", false},
        {"Microsoft Windows XP", "  Microsoft Windows XP (Build 2600)", true},
        {"XPander OS", "  XPander OS (Build 2600)", true},   // anywhere in the name
        {"Windows Xp", "  Windows Xp", false},                // capital letters only
        {"Fedora Linux 39 (Workstation Edition)", "  Fedora Linux 39 (Workstation Edition)", false},
        {"", "  ", false},                                    // nothing names the system
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedHost h;
        FakeFacts f;
        f.name = c.name;
        f.build = "2600";
        TPresentForm s{h, f};
        TAboutForm a{h, app, f, &s};
        a.FormCreate();
        EXPECT_EQ(a.AboutLabel8.Caption, c.line);
        EXPECT_EQ(s.Label2.Caption, c.line);  // the splash window shows the same line
        EXPECT_EQ(f.buildAsked > 0, c.buildAsked);
        EXPECT_TRUE(h.boxes.empty());
    }
}

TEST_F(Startup, MemoryLineIsTheWholeAmountOnBothWindows) {
    facts.memoryKB = 67'108'864;  // 64 GiB: more than a 32-bit byte count can hold
    start();
    EXPECT_EQ(splash.Label1.Caption, kMemoryDesign + "67108864 KB");
    EXPECT_EQ(about->AboutLabel9.Caption, splash.Label1.Caption);
}

// The amount is grouped as the language's locale groups digits, in the
// language's unit; a language file that names no locale writes it plainly.
TEST_F(Startup, MemoryLineFollowsTheLanguagesLocale) {
    facts.memoryKB = 24'678'060;
    AppState lang;
    lang.HomeFolder = QUORVANTA_SOURCE_DATA;
    lang.Lang.LanguagePath = "Data\\english.lng";
    LoadLanguage(lang, host);
    TAboutForm b{host, lang, facts, nullptr};
    b.FormCreate();
    const std::string english = b.AboutLabel9.Caption;
    EXPECT_EQ(english.substr(english.size() - 13), "24,678,060 KB");
    // A language switch writes the amount again, as the new language writes it.
    lang.Lang.LanguagePath = "Data\\russian.lng";
    LoadLanguage(lang, host);
    b.ApplyLanguage();
    const std::string russian = b.AboutLabel9.Caption;
    const std::string want = "24\u00A0678\u00A0060 КБ";
    ASSERT_GT(russian.size(), want.size());
    EXPECT_EQ(russian.substr(russian.size() - want.size()), want);
    lang.Lang.LanguageList = {"Mine", "<MemoryLine>", "Memory:"};
    b.ApplyLanguage();
    EXPECT_EQ(b.AboutLabel9.Caption, "  Memory:  24678060 KB");
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(Startup, CaptionComesFromTheLanguageFile) {
    TAboutForm a{host, app, facts, nullptr};
    a.FormCreate();
    EXPECT_EQ(a.Caption, "About");  // no language file loaded: the built-in English
    for (auto [file, caption] : {std::pair{"Data\\english.lng", "About Quorvanta"},
                                 std::pair{"Data\\russian.lng", "О программе Quorvanta"}}) {
        AppState lang;
        lang.HomeFolder = QUORVANTA_SOURCE_DATA;
        lang.Lang.LanguagePath = file;
        LoadLanguage(lang, host);
        TAboutForm b{host, lang, facts, nullptr};
        b.FormCreate();
        EXPECT_EQ(b.Caption, caption);
    }
    EXPECT_TRUE(host.boxes.empty());
}

// A failure keeps what the steps before it wrote, shows one ErrorAbout box and
// leaves the splash window up.
TEST_F(Startup, GatheringFailureShowsTheAboutBox) {
    struct Case {
        const char* what;
        std::optional<std::string> name, build;
        std::optional<std::uint64_t> memory;
        std::string line, splashLine, memoryLine;
        bool box;
    };
    const Case cases[] = {
        {"no name", std::nullopt, "1", 1024, kSystemDesign, kSystemDesign, kMemoryDesign, true},
        {"no build for an XP name", "Windows XP", std::nullopt, 1024, "  Windows XP", kSystemDesign, kMemoryDesign,
         true},
        {"no memory", "Debian", "1", std::nullopt, "  Debian", "  Debian", kMemoryDesign, true},
        {"a build that is not needed is not asked", "Debian", std::nullopt, 1024, "  Debian", "  Debian",
         kMemoryDesign + "1024 KB", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScriptedHost h;
        FakeFacts f;
        f.name = c.name;
        f.build = c.build;
        f.memoryKB = c.memory;
        AppState a;
        a.Errors.setText(ErrorKey::ErrorAbout, "The system information cannot be read");
        TPresentForm s{h, f};
        s.FormCreate();
        TAboutForm about{h, a, f, &s};
        about.FormCreate();
        EXPECT_EQ(about.AboutLabel8.Caption, c.line);
        EXPECT_EQ(s.Label2.Caption, c.splashLine);
        EXPECT_EQ(about.AboutLabel9.Caption, c.memoryLine);
        EXPECT_TRUE(s.Visible);
        ASSERT_EQ(h.boxes.size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(h.boxes[0].text, "The system information cannot be read");
            EXPECT_EQ(h.boxes[0].caption, "Error");
            EXPECT_EQ(h.boxes[0].icon, MsgIcon::Error);
        }
    }
}

TEST_F(Startup, SplashMemoryFailureIsLeftToTheAboutBox) {
    facts.memoryKB.reset();
    start();
    EXPECT_EQ(splash.Label1.Caption, kMemoryDesign);
    EXPECT_TRUE(splash.Timer1.Enabled);  // start-up goes on
    ASSERT_EQ(host.boxes.size(), 1u);    // reported once, by the About window
    EXPECT_EQ(host.boxes[0].text, "Error About");
}

TEST_F(Startup, MainWindowShownBeforeTheTimerFires) {
    host.clock = 10'000;
    start();
    EXPECT_TRUE(splash.Timer1.Enabled);
    EXPECT_FALSE(main->Enabled);
    runTo(10'400);
    main->FormShow();
    EXPECT_TRUE(splash.Visible);  // stays until its 1.5 s are up
    EXPECT_FALSE(main->Enabled);
    runTo(11'499);
    EXPECT_TRUE(splash.Visible);
    EXPECT_FALSE(main->Enabled);
    runTo(11'500);
    EXPECT_FALSE(splash.Visible);
    EXPECT_FALSE(splash.Timer1.Enabled);
    EXPECT_TRUE(main->Enabled);  // the moment it hides
    EXPECT_EQ(splash.Label2.Caption, "  Debian GNU/Linux 12 (bookworm)");  // hidden, it keeps its texts
}

TEST_F(Startup, MainWindowShownAfterTheTimerFired) {
    start();
    runTo(1'500);
    EXPECT_FALSE(splash.Timer1.Enabled);  // fired once, without hiding
    EXPECT_TRUE(splash.Visible);
    EXPECT_FALSE(main->Enabled);
    runTo(60'000);
    EXPECT_TRUE(splash.Visible);
    main->FormShow();
    EXPECT_FALSE(splash.Visible);  // the main window's showing hides it
    EXPECT_TRUE(main->Enabled);
}

TEST_F(Startup, WithoutASplashShowingEnablesTheMainWindow) {
    TMainForm alone{host, app};
    EXPECT_FALSE(alone.Enabled);
    alone.FormShow();
    EXPECT_TRUE(alone.Enabled);
}

TEST_F(Startup, ErrorBoxDuringCreationRestartsTheSplashTime) {
    host.clock = 0;
    splash.FormCreate();
    main.emplace(host, app);
    splash.MainForm = &*main;
    main->PresentForm = &splash;
    host.clock = 1'000;
    splash.HideForBox();
    EXPECT_FALSE(splash.Visible);
    EXPECT_FALSE(main->Enabled);  // stepping aside for a box does not enable the main window
    splash.ShowAfterBox();
    EXPECT_TRUE(splash.Visible);
    main->FormShow();
    runTo(1'500);
    EXPECT_TRUE(splash.Visible);  // its 1.5 s count from the box
    runTo(2'500);
    EXPECT_FALSE(splash.Visible);
    EXPECT_TRUE(main->Enabled);
    // Once gone, a box does not bring it back.
    splash.HideForBox();
    splash.ShowAfterBox();
    EXPECT_FALSE(splash.Visible);
}

// The box "Cannot find file" of a missing language file sends the splash window
// away for good: it does not come back over the disabled main window, and
// showing the main window enables it at once.
TEST_F(Startup, TheSplashStaysHiddenAfterTheMissingLanguageBox) {
    splash.Lang = &app.Lang;
    app.LanguageOption = "Data\\nothere.lng";
    app.Lang.LanguagePath = "Data\\nothere.lng";
    host.clock = 0;
    splash.FormCreate();
    main.emplace(host, app);
    // The box steps the splash aside while it is up, and closes.
    host.onBox = [&] {
        splash.HideForBox();
        splash.ShowAfterBox();
    };
    host.clock = 400;
    main->FormCreate();
    host.onBox = nullptr;
    ASSERT_FALSE(host.boxes.empty());
    EXPECT_EQ(host.boxes[0].text, "Cannot find file Data\\nothere.lng");
    EXPECT_FALSE(splash.Visible);
    splash.MainForm = &*main;
    main->PresentForm = &splash;
    EXPECT_FALSE(main->Enabled);
    main->FormShow();
    EXPECT_TRUE(main->Enabled);  // no splash in front to wait for
    runTo(1'000);
    runTo(5'000);
    EXPECT_FALSE(splash.Visible);
    EXPECT_TRUE(main->Enabled);
    // Later boxes do not bring it back either.
    splash.HideForBox();
    splash.ShowAfterBox();
    EXPECT_FALSE(splash.Visible);
}

TEST_F(Startup, LinkAndOk) {
    start();
    about->ShowModal();
    EXPECT_TRUE(about->Visible);
    about->AboutLabel7Click();
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0], "mailto:" + std::string(TAboutForm::ContactAddress));
    EXPECT_TRUE(host.boxes.empty());
    about->AboutBitBtn1Click();
    EXPECT_FALSE(about->Visible);
}

TEST_F(Startup, HelpAboutShowsTheAboutWindow) {
    start();
    main->AboutForm = &*about;
    EXPECT_TRUE(main->MHelp2.Enabled);
    EXPECT_EQ(main->MHelp2.ShortCut, "Shift+F1");
    main->MHelp2Click();
    EXPECT_TRUE(about->Visible);
    about->AboutBitBtn1Click();
    EXPECT_FALSE(about->Visible);
}

// The splash window and --version name one version.
TEST(PresentForm, ShowsTheVersionThatTheProgramsPrint) {
    EXPECT_EQ(TPresentForm::VersionText, "version " + std::string(ProgramVersion));
}

// A language of the test's own: every describing text of both windows shows its
// words, a key it lacks keeps the English text, and the names and the version stay.
TEST_F(Startup, AboutAndSplashTextsComeFromTheLanguageFile) {
    app.Lang.LanguageList = KeyedLines{
        "<language>", "Test",
        "<About>", "Uber Quorvanta",
        "<AboutVersionLine>", "Fassung %1 (frei)",
        "<PresentVersionLine>", "Fassung %1",
        "<MemoryLine>", "Speicher des Systems:",
        "<AboutBottomLine>", "Halvetto - Quorvanta %1, Mathekasten",
        "<AboutNote1>", "Erste Zeile der Notizen",
        "<AboutNote12>", "Letzte Zeile",
    };
    start();
    splash.ApplyLanguage(app.Lang);
    const TAboutForm& a = *about;
    EXPECT_EQ(a.Caption, "Uber Quorvanta");
    EXPECT_EQ(a.AboutLabel3.Caption, "Fassung 2.1 (frei)");
    EXPECT_EQ(a.AboutLabel9.Caption, "  Speicher des Systems:  16318464 KB");
    EXPECT_EQ(a.Label1.Caption, "Halvetto - Quorvanta 2.1, Mathekasten");
    ASSERT_EQ(a.Memo1.Lines.size(), 12u);
    EXPECT_EQ(a.Memo1.Lines.front(), "Erste Zeile der Notizen");
    EXPECT_EQ(a.Memo1.Lines.back(), "Letzte Zeile");
    EXPECT_EQ(a.Memo1.Lines[1], "a function plotter, numbers in every base");  // no key: English
    EXPECT_EQ(a.AboutLabel1.Caption, "Halvetto");
    EXPECT_EQ(a.AboutLabel2.Caption, "Quorvanta");
    EXPECT_EQ(a.AboutLabel7.Caption, " mailto:quorvanta@example.org");
    EXPECT_EQ(splash.Label3.Caption, "Fassung 2.1");
    EXPECT_EQ(splash.Label1.Caption, "  Speicher des Systems:  16318464 KB");
    EXPECT_EQ(splash.Label2.Caption, a.AboutLabel8.Caption);  // the system line is a name

    // Another language applied later replaces every one of them; a text it lacks
    // goes back to the English one.
    app.Lang.LanguageList = KeyedLines{"<language>", "Test", "<About>", "Autre", "<AboutNote1>", "Premiere"};
    about->ApplyLanguage();
    splash.ApplyLanguage(app.Lang);
    EXPECT_EQ(a.Caption, "Autre");
    EXPECT_EQ(a.Memo1.Lines.front(), "Premiere");
    EXPECT_EQ(a.Memo1.Lines.back(), "pass it on.");
    EXPECT_EQ(a.AboutLabel3.Caption, "version 2.1 (Open Source)");
    EXPECT_EQ(a.AboutLabel9.Caption, kMemoryDesign + "16318464 KB");
    EXPECT_EQ(splash.Label3.Caption, "version 2.1");
    EXPECT_TRUE(host.boxes.empty());
}
