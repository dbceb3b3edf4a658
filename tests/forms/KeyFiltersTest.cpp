/*
 * Checks what a key press does in the form's text fields: which characters pass, which are changed
 * or refused with a beep, and what Enter triggers. The fixture builds a form on a scripted host
 * and maps field names to an edit box and its key handler. Tests set Text directly, send a key
 * through the handler by reference, then read the key back together with the host's beep count,
 * captions, grid cells or the focused control. A key that comes back as 0 was swallowed, which is
 * the normal outcome for Enter as well as for a refused character.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "ScriptedHost.h"
#include "forms/MainForm.h"

using namespace qv;

namespace {
using EditKey = void (TMainForm::*)(TEdit&, char32_t&);

// Member order matters: form is built from host and app, and the fields table stores addresses
// inside form, so it must come last. GoogleTest creates a new fixture for each test, so texts,
// beeps and the separator don't carry over between tests.
struct Keys : ::testing::Test {
    test::ScriptedHost host;
    AppState app;
    TMainForm form{host, app};

    // Each field of the window with the key handler the window binds to it.
    std::map<std::string, std::pair<TEdit*, EditKey>> fields{
#define QV_FIELD(edit, handler) {#edit, {&form.edit, &TMainForm::handler}}
        QV_FIELD(GeneralEdit1, GeneralEdit1KeyPress), QV_FIELD(SysEdit1, SysEdit1KeyPress),
        QV_FIELD(SysEdit2, SysEdit2KeyPress),         QV_FIELD(SysEdit3, SysEdit2KeyPress),
        QV_FIELD(SysEdit4, SysEdit4KeyPress),         QV_FIELD(SysEdit5, SysEdit4KeyPress),
        QV_FIELD(SysEdit6, SysEdit6KeyPress),         QV_FIELD(SysEdit7, SysEdit6KeyPress),
        QV_FIELD(SysEdit8, SysEdit6KeyPress),         QV_FIELD(DivEdit1, DivEdit1KeyPress),
        QV_FIELD(DivEdit2, DivEdit2KeyPress),         QV_FIELD(SimpleEdit1, SimpleEdit1KeyPress),
        QV_FIELD(SimpleEdit2, SimpleEdit2KeyPress),   QV_FIELD(XEdit1, XEdit1KeyPress),
        QV_FIELD(XEdit2, XEdit2KeyPress),             QV_FIELD(XEdit3, XEdit2KeyPress),
        QV_FIELD(XEdit4, XEdit2KeyPress),             QV_FIELD(MnEdit1, MnEdit1KeyPress),
        QV_FIELD(MnEdit2, MnEdit1KeyPress),           QV_FIELD(MnEdit3, MnEdit3KeyPress),
        QV_FIELD(MnEdit4, MnEdit3KeyPress),           QV_FIELD(MnEdit5, MnEdit5KeyPress),
        QV_FIELD(GraphEdit3, GraphEdit3KeyPress),     QV_FIELD(GraphEdit4, GraphEdit3KeyPress),
        QV_FIELD(GraphEdit5, GraphEdit3KeyPress),     QV_FIELD(GraphEdit6, GraphEdit3KeyPress),
#undef QV_FIELD
    };

    // Throws std::out_of_range for a name that isn't in the table, which includes GraphEdit1 and
    // GraphEdit2.
    TEdit* edit(const std::string& field) { return fields.at(field).first; }

    // Types one character into a field; returns what the field receives (0 = refused).
    char32_t type(const std::string& field, char32_t c) {
        char32_t k = c;
        // These two share a handler that takes only the key, so its signature doesn't fit EditKey
        // and they are dispatched by name instead.
        if (field == "GraphEdit1" || field == "GraphEdit2") {
            form.GraphEdit1KeyPress(k);
            return k;
        }
        // An unknown name records a failure and returns the character unchanged, so a misspelt
        // field can't pass as a refusal. Only the handler runs here; this helper doesn't insert
        // the character into Text.
        auto it = fields.find(field);
        EXPECT_NE(it, fields.end()) << field;
        if (it != fields.end()) (form.*(it->second.second))(*it->second.first, k);
        return k;
    }
};

struct FilterRow {
    std::vector<const char*> fields;
    std::u32string accepted;  // each accepted as typed
    std::u32string refused;
};

// Must stay above kRows, whose initializer reads it; globals in one source file are initialized
// from top to bottom.
const std::u32string kDigits = U"0123456789";
// Characters that come back altered can't be listed as accepted, because the test expects the same
// value back. That is why X is absent from the GraphEdit1 row. SysEdit2, SysEdit3 and SysEdit6 to
// SysEdit8 have no row, since their answer also depends on the text already present.
const std::vector<FilterRow> kRows = {
    {{"DivEdit1", "DivEdit2", "SimpleEdit1", "SimpleEdit2", "MnEdit1", "MnEdit2", "MnEdit3", "MnEdit4", "MnEdit5"},
     kDigits + U"\b",
     U"-,.+ aAxé*"},
    {{"XEdit2", "XEdit3", "XEdit4"}, kDigits + U"-\b", U",.+ aA*"},
    {{"GeneralEdit1"}, kDigits + U"-,eE+\b", U". aAxd*"},
    {{"SysEdit1", "SysEdit4", "SysEdit5"}, kDigits + U"ABCXYZ\b", U"-,.+ *é"},
    {{"XEdit1"}, kDigits + U"()*+-=X\b", U"^/. ,Yaé"},
    {{"GraphEdit3", "GraphEdit4", "GraphEdit5", "GraphEdit6"}, kDigits + U"xX^/. ,*()|é", U""},
    {{"GraphEdit1", "GraphEdit2"}, kDigits + U"x^/. ,*()|aé", U""},
};
}  // namespace

TEST_F(Keys, EachFieldAcceptsAndRefusesItsCharacters) {
    for (const auto& row : kRows)
        for (const char* field : row.fields) {
            for (char32_t c : row.accepted) {
                // The counter accumulates over the whole test, so it is sampled before each key:
                // an accepted key must add nothing, a refused one exactly one beep.
                int beeps = host.beeps;
                EXPECT_EQ(type(field, c), c) << field << " should take U+" << std::hex << unsigned(c);
                EXPECT_EQ(host.beeps, beeps) << field;
            }
            for (char32_t c : row.refused) {
                int beeps = host.beeps;
                EXPECT_EQ(type(field, c), 0u) << field << " should refuse U+" << std::hex << unsigned(c);
                EXPECT_EQ(host.beeps, beeps + 1) << field;
            }
        }
}

TEST_F(Keys, LettersTurnUpperCaseWhereTheFilterSaysSo) {
    for (const char* f : {"SysEdit1", "SysEdit4", "SysEdit5"}) {
        EXPECT_EQ(type(f, U'a'), U'A') << f;
        EXPECT_EQ(type(f, U'z'), U'Z') << f;
    }
    EXPECT_EQ(type("XEdit1", U'x'), U'X');
    EXPECT_EQ(type("GraphEdit1", U'X'), U'x');
    EXPECT_EQ(type("GraphEdit2", U'X'), U'x');
    EXPECT_EQ(type("GraphEdit3", U'X'), U'X');  // only the formula boxes turn X into x
    // Changing the case counts as acceptance, so it must stay silent.
    EXPECT_EQ(host.beeps, 0);
}

TEST_F(Keys, TheNumberFieldOfTheGeneralPageTakesThePointOfAPointLocale) {
    EXPECT_EQ(type("GeneralEdit1", U'.'), 0u);  // comma locale: the point is refused
    // The form already exists at this point, so the filter has to look at the current separator
    // when the key arrives. The comma stays valid afterwards, and DivEdit1 keeps refusing the
    // point.
    app.DecimalSeparator = '.';
    EXPECT_EQ(type("GeneralEdit1", U'.'), U'.');
    EXPECT_EQ(type("GeneralEdit1", U','), U',');
    EXPECT_EQ(type("DivEdit1", U'.'), 0u);
}

// The page reads a number with an exponent, as it writes large ones: what
// it shows can be typed back.
TEST_F(Keys, TheNumberFieldOfTheGeneralPageTakesAnExponent) {
    for (char32_t c : U"1,5E+17") {
        // A range-for over a string literal also visits its terminating zero, which is not a key
        // to type.
        if (c == 0) break;
        EXPECT_EQ(type("GeneralEdit1", c), c);
    }
    EXPECT_EQ(host.beeps, 0);
    form.GeneralEdit1.Text = "1,5E+3";
    // The handler takes the key by reference and may overwrite it, so it needs a variable rather
    // than the constant. 1,5E+3 is 1.5 times 1000, hence 1500.
    char32_t enter = KeyEnter;
    form.GeneralEdit1KeyPress(form.GeneralEdit1, enter);
    EXPECT_EQ(form.GeneralStringGrid1.cell(1, 0), "1500");
}

TEST_F(Keys, BaseFieldsHoldTwoCharacters) {
    for (const char* f : {"SysEdit2", "SysEdit3", "SysEdit6", "SysEdit7", "SysEdit8"}) {
        TEdit* e = edit(f);
        e->Text = "1";
        EXPECT_EQ(type(f, U'0'), U'0') << f;
        // With two characters present, a further digit is refused, while backspace must still pass
        // or the field could not be corrected.
        e->Text = "10";
        int beeps = host.beeps;
        EXPECT_EQ(type(f, U'5'), 0u) << f;
        EXPECT_EQ(type(f, U'-'), 0u) << f;
        EXPECT_EQ(type(f, U'a'), 0u) << f;  // refused by the filter: one beep, not two
        EXPECT_EQ(host.beeps, beeps + 3) << f;
        EXPECT_EQ(type(f, KeyBackspace), KeyBackspace) << f;
        EXPECT_EQ(host.beeps, beeps + 3) << f;
    }
}

TEST_F(Keys, EnterConvertsFromTheConversionFields) {
    form.SysEdit1.Text = "FF";
    form.SysEdit2.Text = "16";
    form.SysEdit3.Text = "2";
    for (const char* f : {"SysEdit1", "SysEdit2", "SysEdit3"}) {
        // Cleared on each pass so that the result must come from this field's Enter. FF in base 16
        // is 255, which is 11111111 in base 2.
        form.SysPanel1.Caption = "";
        EXPECT_EQ(type(f, KeyEnter), 0u);
        EXPECT_EQ(form.SysPanel1.Caption, "11111111") << f;
    }
    // Both base fields hold two characters: Enter converts, then beeps.
    form.SysEdit2.Text = "16";
    // Sampled here because the loop above already pressed Enter in a full SysEdit2.
    int beeps = host.beeps;
    type("SysEdit2", KeyEnter);
    EXPECT_EQ(host.beeps, beeps + 1);
}

TEST_F(Keys, EnterAddsFromTheArithmeticFields) {
    form.SysEdit4.Text = "2";
    form.SysEdit5.Text = "3";
    // The base fields keep their initial values; 2 + 3 reads as 5 only while the result base is
    // above 5.
    for (const char* f : {"SysEdit4", "SysEdit5", "SysEdit6", "SysEdit7", "SysEdit8"}) {
        form.SysPanel2.Caption = "";
        form.SysPanel3.Caption = "";
        type(f, KeyEnter);
        EXPECT_EQ(form.SysPanel2.Caption, "5") << f;
        EXPECT_EQ(form.SysPanel3.Caption, "+") << f;
    }
}

TEST_F(Keys, EnterInTheFirstRangeFieldMovesTheFocus) {
    EXPECT_EQ(type("DivEdit1", KeyEnter), 0u);
    EXPECT_EQ(form.ActiveControl, "DivEdit2");
    EXPECT_EQ(type("SimpleEdit1", KeyEnter), 0u);
    EXPECT_EQ(form.ActiveControl, "SimpleEdit2");
    EXPECT_EQ(host.beeps, 0);
}

TEST_F(Keys, EnterRunsEachPagesAction) {
    // The expected roots 3 and 2 belong to x² - 5x + 6, so XEdit4 holds the leading coefficient
    // and XEdit2 the constant term.
    form.XEdit2.Text = "6";
    form.XEdit3.Text = "-5";
    form.XEdit4.Text = "1";
    form.XEdit1.Text = "2X=4";
    form.MnEdit1.Text = "4";
    form.MnEdit2.Text = "6";
    form.MnEdit3.Text = "12";
    form.MnEdit4.Text = "18";
    form.MnEdit5.Text = "12";
    form.GeneralEdit1.Text = "12";
    struct Row {
        const char* field;
        // A callable, so the control is read after the key press and not while the table is being
        // built.
        std::function<std::string()> result;
        const char* expected;
    } rows[] = {
        {"GeneralEdit1", [&] { return form.GeneralStringGrid1.cell(1, 0); }, "12"},
        {"DivEdit2", [&] { return std::to_string(form.DivStringGrid1.RowCount); }, "11"},
        {"SimpleEdit2", [&] { return form.SimpleStringGrid1.cell(3, 0); }, "7"},
        {"XEdit1", [&] { return form.XPanel1.Caption; }, "2"},
        {"XEdit2", [&] { return form.XPanel3.Caption; }, "3"},
        {"XEdit3", [&] { return form.XPanel4.Caption; }, "2"},
        {"XEdit4", [&] { return form.XPanel3.Caption; }, "3"},
        {"MnEdit1", [&] { return form.MnPanel1.Caption; }, "12"},
        {"MnEdit2", [&] { return form.MnPanel1.Caption; }, "12"},
        {"MnEdit3", [&] { return form.MnPanel2.Caption; }, "6"},
        {"MnEdit4", [&] { return form.MnPanel2.Caption; }, "6"},
        {"MnEdit5", [&] { return form.MnPanel3.Caption; }, "12 = 2 * 2 * 3 "},
    };
    for (const auto& r : rows) {
        // Several rows expect the same caption, such as 12 for both MnEdit1 and MnEdit2, so a
        // leftover from the previous row would hide an Enter that did nothing.
        form.XPanel1.Caption = form.XPanel3.Caption = form.XPanel4.Caption = "";
        form.MnPanel1.Caption = form.MnPanel2.Caption = form.MnPanel3.Caption = "";
        EXPECT_EQ(type(r.field, KeyEnter), 0u) << r.field;
        EXPECT_EQ(r.result(), r.expected) << r.field;
    }
    EXPECT_EQ(host.beeps, 0);
}
