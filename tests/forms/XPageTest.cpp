#include <random>
#include <stdexcept>

#include "NumberPagesFixture.h"
#include "base/Failure.h"
#include "math/LinearEquation.h"

using namespace qv;

namespace {
struct XPage : test::NumberPages {
    std::string solve(const std::string& eq, bool fraction = false) {
        form.XEdit1.Text = eq;
        form.XRadioButton1.Checked = !fraction;
        form.XRadioButton2.Checked = fraction;
        form.XBitBtn1Click();
        return form.XPanel1.Caption;
    }
    std::pair<std::string, std::string> quadratic(const char* c0, const char* c1, const char* c2) {
        form.XEdit2.Text = c0;
        form.XEdit3.Text = c1;
        form.XEdit4.Text = c2;
        form.XBitBtn2Click();
        return {form.XPanel3.Caption, form.XPanel4.Caption};
    }
};
}  // namespace

TEST_F(XPage, LinearEquations) {
    struct Case {
        const char *eq, *decimal, *fraction;
    } cases[] = {
        {"X=0", "0", "0/1"},
        {"2(X-3)=X", "6", "6/1"},
        {"3X-7=2X+5", "12", "12/1"},
        {"2X+4=0", "-2", "-2/1"},
        {"-2(X-3)=0", "3", "3/1"},
        {"-(X+2)=4", "-6", "-6/1"},
        {"12X=8", "0,666666666666667", "2/3"},
        {"2(3(X+1))=0", "-1", "-1/1"},
        {"4X=0", "0", "0/1"},
        {"-3X=6", "-2", "-2/1"},
        {"2*(X+1)=4", "1", "1/1"},
        {"X+X+X=9", "3", "3/1"},
        {"2*(X+3)=X-4", "-10", "-10/1"},  // "*" before a bracket multiplies it
        {"X*2=1", "0,5", "1/2"},
        {"-X*(3-1)=7", "-3,5", "-7/2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(solve(c.eq), c.decimal) << c.eq;
        EXPECT_EQ(solve(c.eq, true), c.fraction) << c.eq;
    }
    EXPECT_EQ(solve("X=X"), form.XEveryThing);
    EXPECT_EQ(solve("2X+3=2X+5"), form.XNothing);
    EXPECT_EQ(solve("0=1"), form.XNothing);
    EXPECT_EQ(form.XEveryThing, text("XEveryThing"));
    EXPECT_TRUE(host.boxes.empty());
}

// A refused equation is told in a box in the window's language; the panel
// keeps the last answer.
TEST_F(XPage, UnsolvableTextsAreReportedAndThePanelKept) {
    solve("X=1");
    struct Case {
        const char *eq, *message;
    } cases[] = {
        {"X*X=1", "The equation is not linear in X: \"X*X\" multiplies two terms that hold X"},
        {"", "The equation is empty"},
        {"(X=1", "The brackets of the equation do not pair"},
        {"X)=(1", "The brackets of the equation do not pair"},
        {"99999999999X=1",
         "\"99999999999\" is outside the whole-number range of the equation (-2147483648 to 2147483647)"},
        {"100000*100000X=1",
         "The coefficients of the equation or its answer leave the whole-number range (-2147483648 to 2147483647)"},
        {"2000000000X+2000000000X=1",
         "The coefficients of the equation or its answer leave the whole-number range (-2147483648 to 2147483647)"},
        {"X2=1", "Write \"*\" before a number that follows X or a bracket: \"X2\""},
        {"X+=1", "A number, X or a bracket is missing in \"X+=\""},
    };
    for (const auto& c : cases) {
        host.boxes.clear();
        solve(c.eq);
        ASSERT_EQ(host.boxes.size(), 1u) << c.eq;
        EXPECT_EQ(host.boxes[0].text, c.message) << c.eq;
        EXPECT_EQ(host.boxes[0].caption, "Error");
        EXPECT_EQ(host.boxes[0].icon, MsgIcon::Error);
        EXPECT_EQ(form.XPanel1.Caption, "1") << c.eq;
    }
}

// Every kind of refusal has a text in both shipped languages, and the box
// shows the language file's words, not the built-in English.
TEST_F(XPage, RefusalsSpeakTheWindowsLanguage) {
    app.Lang.LanguagePath = "Data\\russian.lng";
    form.FormCreate();
    host.boxes.clear();
    solve("(X+1)(X-1)=0");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Уравнение не линейно относительно X: в «(X+1)(X-1)» перемножаются два выражения с X");
    EXPECT_EQ(host.boxes[0].caption, "Ошибка");

    // A language file without the keys falls back on the built-in English.
    app.Lang.LanguageList = {"x", "<ErrorMain>", "Fehler"};
    host.boxes.clear();
    solve("X=1=2");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "The equation has more than one \"=\"");

    for (const char* file : {"Data\\english.lng", "Data\\russian.lng"}) {
        app.Lang.LanguagePath = file;
        form.FormCreate();
        for (FailureKind kind : {FailureKind::EquationEmpty, FailureKind::EquationBrackets, FailureKind::EquationTerm,
                                 FailureKind::EquationRange, FailureKind::EquationNotLinear,
                                 FailureKind::EquationMissingTerm, FailureKind::EquationNumberAfter,
                                 FailureKind::EquationManyEquals, FailureKind::EquationCharacter,
                                 FailureKind::EquationCoefficients}) {
            const std::string t = text(Failure::key(kind));
            EXPECT_NE(t, "Unknown") << file << " " << Failure::key(kind);
            // A text that names a detail keeps its place for it.
            EXPECT_EQ(t.find("%1") != std::string::npos,
                      std::string(Failure::builtInText(kind)).find("%1") != std::string::npos)
                << file << " " << Failure::key(kind);
        }
    }
}

// Any text over the equation alphabet ends: in a result or in a report.
TEST_F(XPage, RandomEquationsAlwaysEnd) {
    const std::string alphabet = "0123456789X+-*()=";
    std::mt19937 rng(7);
    std::uniform_int_distribution<size_t> len(0, 24), pick(0, alphabet.size() - 1);
    int solved = 0, refused = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string s;
        for (size_t n = len(rng); n > 0; --n) s.push_back(alphabet[pick(rng)]);
        try {
            SolveLinear(s);
            ++solved;
        } catch (const Failure&) {
            ++refused;
        }
    }
    EXPECT_GT(solved, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(XPage, QuadraticEquations) {
    using Roots = std::pair<std::string, std::string>;
    EXPECT_EQ(quadratic("6", "-5", "1"), Roots("3", "2"));
    EXPECT_EQ(quadratic("1", "2", "1"), Roots("-1", "-1"));
    EXPECT_EQ(quadratic("1", "0", "1"), Roots("No real roots", "No real roots"));
    EXPECT_EQ(quadratic("-2", "0", "1").first, "1,4142135623731");
    form.XPanel3.Caption = "kept";
    // Without X^2 the roots are a division by zero, also where the division would give
    // a finite value; the form's initial state is such a case.
    auto failureOf = [&](const char* c0, const char* c1, const char* c2) {
        try {
            quadratic(c0, c1, c2);
        } catch (const Failure& f) {
            return f.kind();
        }
        return FailureKind::OutOfMemory;  // stands for "no failure" here
    };
    EXPECT_EQ(failureOf("0", "0", "0"), FailureKind::FloatDivideByZero);
    EXPECT_EQ(failureOf("-4", "2", "0"), FailureKind::FloatDivideByZero);
    EXPECT_EQ(failureOf("abc", "1", "1"), FailureKind::NotAFloat);
    EXPECT_EQ(form.XPanel3.Caption, "kept");
}

// A language file without the key for "no real roots" says what it said before.
TEST_F(XPage, NoRealRootsFallsBackOnTheOlderText) {
    app.Lang.LanguagePath = "Data\\russian.lng";
    form.FormCreate();
    EXPECT_EQ(quadratic("1", "0", "1").first, "Нет действительных корней");
    app.Lang.LanguageList = {"x", "<XNothing>", "none"};
    form.XNothing = "none";
    const auto roots = quadratic("1", "0", "1");
    EXPECT_EQ(roots.first, "none");
    EXPECT_EQ(roots.second, "none");
}

// A refused key is written, not only beeped: the field's rule stands in status
// panel 0 until a key is taken, and then the panel's own text comes back.
TEST_F(XPage, RefusedKeyPutsTheFieldsRuleInPanelZeroUntilTheNextTakenKey) {
    form.XEdit1.Text = "x=2";
    form.XBitBtn1Click();
    const std::string closing = form.StatusBar1.Panels[0];
    auto type = [&](TEdit& field, auto handler, const std::string& keys) {
        for (char c : keys) {
            char32_t key = static_cast<unsigned char>(c);
            (form.*handler)(field, key);
            if (key != 0) field.Text += static_cast<char>(key);
        }
    };
    form.XEdit1.Text.clear();
    type(form.XEdit1, &TMainForm::XEdit1KeyPress, "0.");
    EXPECT_EQ(form.XEdit1.Text, "0");
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(form.StatusBar1.Panels[0], text("KeyRuleEquation"));
    type(form.XEdit1, &TMainForm::XEdit1KeyPress, ".");  // still refused: the rule stays
    EXPECT_EQ(form.StatusBar1.Panels[0], text("KeyRuleEquation"));
    type(form.XEdit1, &TMainForm::XEdit1KeyPress, "5");
    EXPECT_EQ(form.StatusBar1.Panels[0], closing);

    // Each filter has its own rule; the refusal of a second field keeps what the
    // first covered, and a panel written meanwhile is not overwritten.
    const struct {
        void (TMainForm::*handler)(TEdit&, char32_t&);
        TEdit* field;
        const char* rule;
    } fields[] = {
        {&TMainForm::XEdit2KeyPress, &form.XEdit2, "KeyRuleSignedDigit"},
        {&TMainForm::DivEdit1KeyPress, &form.DivEdit1, "KeyRuleDigit"},
        {&TMainForm::SysEdit1KeyPress, &form.SysEdit1, "KeyRuleBaseDigit"},
    };
    for (const auto& f : fields) {
        type(*f.field, f.handler, "%");
        EXPECT_EQ(form.StatusBar1.Panels[0], text(f.rule)) << f.rule;
    }
    type(form.XEdit2, &TMainForm::XEdit2KeyPress, "7");
    EXPECT_EQ(form.StatusBar1.Panels[0], closing);
    type(form.XEdit2, &TMainForm::XEdit2KeyPress, "a");
    form.StatusBar1.Panels[0] = "read-out";
    type(form.XEdit2, &TMainForm::XEdit2KeyPress, "1");
    EXPECT_EQ(form.StatusBar1.Panels[0], "read-out");
}
