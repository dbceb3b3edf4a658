/*
 * Drives the number-base page of the main window through its fields and buttons, then compares
 * panel captions and recorded message boxes with expected ones. Two fixture helpers fill the
 * fields, fire a click handler and hand back the result panel, so a case is one row of texts.
 * Accepted input must leave the host's box list empty. Refused input must add exactly one box and
 * either leave the result panel alone or put the error word in it.
 */
#include <gtest/gtest.h>

#include "ScriptedHost.h"
#include "forms/MainForm.h"

using namespace qv;

namespace {
// The form takes references to host and app, so both must be declared before it. GoogleTest builds
// a new fixture for each test, so captions and spinner positions do not carry over.
struct SystemPage : ::testing::Test {
    test::ScriptedHost host;
    AppState app;
    TMainForm form{host, app};

    std::string convert(const std::string& number, const std::string& from, const std::string& to) {
        form.SysEdit1.Text = number;
        form.SysEdit2.Text = from;
        form.SysEdit3.Text = to;
        form.SysBitBtn4Click();
        return form.SysPanel1.Caption;
    }
    // The operands fill SysEdit4 and SysEdit5 with their bases in SysEdit6 and SysEdit7, so the
    // field numbers do not follow the argument order.
    std::string arith(void (TMainForm::*op)(), const std::string& a, const std::string& ba, const std::string& b,
                      const std::string& bb, const std::string& rb) {
        form.SysEdit4.Text = a;
        form.SysEdit6.Text = ba;
        form.SysEdit5.Text = b;
        form.SysEdit7.Text = bb;
        form.SysEdit8.Text = rb;
        (form.*op)();
        return form.SysPanel2.Caption;
    }
};
}  // namespace

// An empty number counts as 0 and leading zeros vanish. In the last row 11111111 in base 2 is 255,
// which is 7 * 36 + 3, hence "73" in base 36.
TEST_F(SystemPage, ConvertsBetweenBases) {
    struct Case {
        const char *number, *from, *to, *result;
    } cases[] = {
        {"255", "10", "2", "11111111"}, {"255", "10", "16", "FF"}, {"Z", "36", "10", "35"},
        {"7FFFFFFF", "16", "10", "2147483647"}, {"00000000001", "10", "10", "1"}, {"", "10", "2", "0"},
        {"11111111", "2", "36", "73"},
    };
    for (const auto& c : cases) EXPECT_EQ(convert(c.number, c.from, c.to), c.result) << c.number;
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(SystemPage, ConvertFailureTable) {
    struct Case {
        const char *number, *from, *to;
        const char* panel;  // expected panel after the box; "keep" = unchanged
    } cases[] = {
        {"19", "9", "10", "keep"},          // digit not smaller than its base
        {"1.5", "10", "10", "keep"},        // character outside the alphabet
        {"a", "16", "10", "keep"},          // small letters are no digits
        {"1", "", "10", "keep"},            // input base field holding no integer
        {"1", "1", "10", "keep"},           // input base outside 2..36
        {"1", "37", "10", "keep"},
        {"1", "10", "1", "keep"},           // output base outside 2..36
        {"1", "10", "37", "keep"},
        {"1", "10", "-3", "keep"},
        {"1", "10", "", "Error"},           // output base field holding no integer
        {"1", "10", "x", "Error"},
        {"ZZZZZZ", "36", "10", "Error"},    // worth more than 2147483647
        {"80000000", "16", "10", "Error"},
        {"4294967296", "10", "10", "Error"},
    };
    for (const auto& c : cases) {
        // A marker text tells an untouched panel from one rewritten with an earlier result.
        form.SysPanel1.Caption = "before";
        host.boxes.clear();
        std::string panel = convert(c.number, c.from, c.to);
        ASSERT_EQ(host.boxes.size(), 1u) << c.number << " " << c.from << " " << c.to;
        EXPECT_EQ(host.boxes[0].text, "Error Number");
        EXPECT_EQ(host.boxes[0].caption, "Error");
        EXPECT_EQ(host.boxes[0].icon, MsgIcon::Error);
        EXPECT_EQ(panel, std::string(c.panel) == "keep" ? "before" : c.panel) << c.number << " " << c.to;
    }
}

// Operands stop at 2147483647, but results use the full unsigned 32 bits. 3 - 8 gives 4294967296 -
// 5 = 4294967291, and 100000 * 100000 loses 2 * 4294967296 to leave 1410065408.
TEST_F(SystemPage, ArithmeticWrapsModulo2To32) {
    EXPECT_EQ(arith(&TMainForm::SysBitBtn2Click, "3", "10", "8", "10", "10"), "4294967291");
    EXPECT_EQ(form.SysPanel3.Caption, "-");
    EXPECT_EQ(arith(&TMainForm::SysBitBtn2Click, "3", "10", "8", "10", "16"), "FFFFFFFB");
    EXPECT_EQ(arith(&TMainForm::SysBitBtn1Click, "2147483647", "10", "1", "10", "10"), "2147483648");
    EXPECT_EQ(form.SysPanel3.Caption, "+");
    EXPECT_EQ(arith(&TMainForm::SysBitBtn3Click, "65536", "10", "65536", "10", "10"), "0");
    EXPECT_EQ(form.SysPanel3.Caption, "X");
    EXPECT_EQ(arith(&TMainForm::SysBitBtn3Click, "100000", "10", "100000", "10", "10"), "1410065408");
    EXPECT_EQ(arith(&TMainForm::SysBitBtn1Click, "FF", "16", "11", "2", "10"), "258");
    EXPECT_EQ(arith(&TMainForm::SysBitBtn1Click, "7FFFFFFF", "16", "7FFFFFFF", "16", "16"), "FFFFFFFE");
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(SystemPage, ArithmeticFailuresKeepTheOperatorSign) {
    // A successful subtraction puts "-" in the sign panel. The failing rows use only the other two
    // operations, so a sign written before the input is checked would show.
    arith(&TMainForm::SysBitBtn2Click, "3", "10", "1", "10", "10");
    ASSERT_EQ(form.SysPanel3.Caption, "-");
    struct Case {
        void (TMainForm::*op)();
        const char *a, *ba, *b, *bb, *rb, *panel;
    } cases[] = {
        {&TMainForm::SysBitBtn1Click, "9", "9", "1", "10", "10", "keep"},
        {&TMainForm::SysBitBtn1Click, "1", "10", "G", "16", "10", "keep"},
        {&TMainForm::SysBitBtn1Click, "1", "", "1", "10", "10", "keep"},
        {&TMainForm::SysBitBtn1Click, "1", "10", "1", "99", "10", "keep"},
        {&TMainForm::SysBitBtn3Click, "1", "10", "1", "10", "1", "keep"},
        {&TMainForm::SysBitBtn3Click, "1", "10", "1", "10", "", "Error"},
        {&TMainForm::SysBitBtn1Click, "2147483648", "10", "1", "10", "10", "Error"},
        {&TMainForm::SysBitBtn1Click, "1", "10", "ZZZZZZ", "36", "10", "Error"},
    };
    for (const auto& c : cases) {
        form.SysPanel2.Caption = "before";
        host.boxes.clear();
        std::string panel = arith(c.op, c.a, c.ba, c.b, c.bb, c.rb);
        ASSERT_EQ(host.boxes.size(), 1u) << c.a << " " << c.b;
        EXPECT_EQ(host.boxes[0].text, "Error Number");
        EXPECT_EQ(panel, std::string(c.panel) == "keep" ? "before" : c.panel) << c.a << " " << c.b;
        EXPECT_EQ(form.SysPanel3.Caption, "-");
    }
}

// ErrorMain supplies both the box caption and the panel's error word. The input has to be an
// overflow (ZZZZZZ in base 36 is 2176782335), because a bad digit would leave the panel unchanged.
TEST_F(SystemPage, ErrorTextsComeFromTheMessageTable) {
    app.Errors.setText(ErrorKey::ErrorMain, "Ошибка");
    app.Errors.setText(ErrorKey::ErrorNumber, "Неверное число");
    convert("ZZZZZZ", "36", "10");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].caption, "Ошибка");
    EXPECT_EQ(host.boxes[0].text, "Неверное число");
    EXPECT_EQ(form.SysPanel1.Caption, "Ошибка");
}

// The last argument is the direction, true for up. The two steps down from 3 stop at 2, and that
// remembered position makes the emptied field go to 3.
TEST_F(SystemPage, SpinnersRunFrom2To36WithoutWrapping) {
    form.SysEdit2.Text = "35";
    form.SpinBase(form.SysUpDown1, form.SysEdit2, true);
    EXPECT_EQ(form.SysEdit2.Text, "36");
    form.SpinBase(form.SysUpDown1, form.SysEdit2, true);
    EXPECT_EQ(form.SysEdit2.Text, "36");
    form.SysEdit2.Text = "3";
    form.SpinBase(form.SysUpDown1, form.SysEdit2, false);
    form.SpinBase(form.SysUpDown1, form.SysEdit2, false);
    EXPECT_EQ(form.SysEdit2.Text, "2");
    form.SysEdit2.Text = "";  // an emptied field steps from the spinner's last position
    form.SpinBase(form.SysUpDown1, form.SysEdit2, true);
    EXPECT_EQ(form.SysEdit2.Text, "3");
}
