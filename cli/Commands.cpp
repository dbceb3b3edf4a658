/*
 * Maps the command names of the program to functions that work through the form. The calculators
 * here copy their arguments into the form's edit fields, call the click handler the window's
 * button uses, and print the captions it leaves. They share the Context, whose form keeps its
 * texts between calls and whose host counts the message boxes shown. A wrong number of arguments
 * returns UsageError before a field is touched; otherwise the result is the Context's status.
 */
#include "Commands.h"
#include "TableCommands.h"

#include "PlotCommand.h"
#include "WriterProgram.h"

#include <iostream>

#include "EvalCommand.h"
#include "expr/Recognition.h"
#include "base/DecimalText.h"
#include "base/NumberFormat.h"
#include "IniSettingsStore.h"
#include "settings/SettingsValues.h"
#include "forms/AboutForm.h"
#include "LinuxSystemFacts.h"

namespace qv::cli {

const char* const PlotUsage =
    "[--formula1 F] [--formula2 G] [--graph2] [--step S] [--stepline L] [--center X Y] [--no-lines] [--dots1] "
    "[--dots2] [--colors1 C1 C2] [--colors2 C1 C2] [--fg INDEX] [--bg INDEX] [--numbers axes|edges|off] "
    "[--size WxH] [--break-jumps] [--smooth] [--exact] -o FILE";

namespace {

// Shared by add, sub and mul, which differ only in the handler they pass.
int arithmetic(Context& c, const std::vector<std::string>& a, void (TMainForm::*handler)()) {
    if (a.size() != 5) return UsageError;
    TMainForm& f = c.form;
    // The field numbers do not follow the argument order: "add FF 16 101 2 10" puts FF in
    // SysEdit4, its base 16 in SysEdit6, 101 in SysEdit5, its base 2 in SysEdit7 and the result
    // base 10 in SysEdit8.
    f.SysEdit4.Text = a[0];
    f.SysEdit6.Text = a[1];
    f.SysEdit5.Text = a[2];
    f.SysEdit7.Text = a[3];
    f.SysEdit8.Text = a[4];
    // The count is compared with its value from before the call, not with zero, so boxes shown
    // earlier through the same host do not suppress this result.
    const int before = c.host.boxes;
    (f.*handler)();
    // A refused calculation leaves its panel untouched or showing the error
    // text, neither of which is a result.
    if (c.host.boxes == before) std::cout << f.SysPanel2.Caption << "\n";
    return c.status();
}

int convert(Context& c, const std::vector<std::string>& a) {
    if (a.size() != 3) return UsageError;
    TMainForm& f = c.form;
    f.SysEdit1.Text = a[0];
    f.SysEdit2.Text = a[1];
    f.SysEdit3.Text = a[2];
    const int before = c.host.boxes;
    f.SysBitBtn4Click();
    // As in arithmetic, a box raised by the handler means the caption is not printed.
    if (c.host.boxes == before) std::cout << f.SysPanel1.Caption << "\n";
    return c.status();
}

// Serves lcm and gcd. The fields and the panel must belong to c.form, because the handler runs on
// that form. The panel comes by reference, so the caption read after the call is the new one; it
// is printed whether or not a box was shown.
int pair(Context& c, const std::vector<std::string>& a, TEdit& x, TEdit& y, void (TMainForm::*handler)(),
         const TPanel& panel) {
    if (a.size() != 2) return UsageError;
    x.Text = a[0];
    y.Text = a[1];
    (c.form.*handler)();
    std::cout << panel.Caption << "\n";
    return c.status();
}

int solve(Context& c, const std::vector<std::string>& a) {
    // The option is accepted only as the second argument, so from here on a count of two means
    // --fraction was given.
    if (a.empty() || a.size() > 2 || (a.size() == 2 && a[1] != "--fraction")) return UsageError;
    TMainForm& f = c.form;
    f.XEdit1.Text = a[0];
    // Both buttons are set explicitly, since nothing here clears one when the other is checked:
    // "solve EQ" gives true and false, "solve EQ --fraction" gives false and true.
    f.XRadioButton1.Checked = a.size() == 1;
    f.XRadioButton2.Checked = a.size() == 2;
    f.XBitBtn1Click();
    // A refused equation leaves the panel's old text, which is no answer.
    if (c.status() == 0) std::cout << f.XPanel1.Caption << "\n";
    return c.status();
}

int quadratic(Context& c, const std::vector<std::string>& a) {
    if (a.size() != 3) return UsageError;
    TMainForm& f = c.form;
    f.XEdit2.Text = a[0];
    f.XEdit3.Text = a[1];
    f.XEdit4.Text = a[2];
    f.XBitBtn2Click();
    // One line for each of the two panels, in a fixed order, so a reader of the output can tell
    // them apart by position.
    std::cout << f.XPanel3.Caption << "\n" << f.XPanel4.Caption << "\n";
    return c.status();
}

// Every value of the settings table as the program would read it from its
// store, in the order it writes them. The store is opened read-only; a file
// that does not read, or lines of it that do not, are a box after the values.
int settings(Context& c, const std::vector<std::string>& a) {
    if (!a.empty()) return UsageError;
    const IniSettingsStore store(c.settingsFile);
    SettingsDefaults defaults;
    // Must be set before the read below, which takes the defaults as its input; the separator is
    // the running program's own.
    defaults.decimalSeparator = c.app.DecimalSeparator;
    const SettingsValues values = readEverySetting(store, defaults);
    for (Setting id : writeOrder()) {
        const SettingEntry& e = settingEntry(id);
        // Prints the text form used for storage, as section\name=value, one setting to a line.
        std::cout << e.section << '\\' << e.name << '=' << values.storedText(id) << "\n";
    }
    // What did not read is said as the window says it at start.
    c.form.ShowSettingsProblem(store.readProblem());
    return c.status();
}

// The About window's system line and memory line, as the window shows them.
int about(Context& c, const std::vector<std::string>& a) {
    if (!a.empty()) return UsageError;
    LinuxSystemFacts facts;
    TAboutForm form{c.host, c.app, facts, nullptr};
    // The captions are read only after FormCreate has run on this form, which is never shown here.
    form.FormCreate();
    std::cout << form.AboutLabel8.Caption << "\n" << form.AboutLabel9.Caption << "\n";
    return c.status();
}

}  // namespace

// The table is built on the first call and kept until the program ends, so the returned reference
// stays valid and later calls cost nothing more. Each entry pairs a usage text with its function.
// Being a std::map, it iterates in name order (about, add, convert and so on), not in the order
// written below.
const std::map<std::string, Command>& commands() {
    static const std::map<std::string, Command> table{
        {"convert", {"NUMBER FROM_BASE TO_BASE", convert}},
        {"add", {"A BASE_A B BASE_B RESULT_BASE", [](Context& c, const auto& a) {
                     return arithmetic(c, a, &TMainForm::SysBitBtn1Click);
                 }}},
        {"sub", {"A BASE_A B BASE_B RESULT_BASE", [](Context& c, const auto& a) {
                     return arithmetic(c, a, &TMainForm::SysBitBtn2Click);
                 }}},
        {"mul", {"A BASE_A B BASE_B RESULT_BASE", [](Context& c, const auto& a) {
                     return arithmetic(c, a, &TMainForm::SysBitBtn3Click);
                 }}},
        {"eval", {"FORMULA [--x VALUE | --x-range FROM TO STEP] [--field]", evalCommand}},
        {"lcm", {"A B", [](Context& c, const auto& a) {
                     // The fields are taken from the Context of the call, not captured, because
                     // the table outlives a single call and must not hold on to one form.
                     return pair(c, a, c.form.MnEdit1, c.form.MnEdit2, &TMainForm::MnBitBtn1Click, c.form.MnPanel1);
                 }}},
        {"gcd", {"A B", [](Context& c, const auto& a) {
                     return pair(c, a, c.form.MnEdit3, c.form.MnEdit4, &TMainForm::MnBitBtn2Click, c.form.MnPanel2);
                 }}},
        {"factor", {"[--threads N] [N...]  (no N: the numbers of stdin)", factorCommand}},
        {"general", {"NUMBER", generalCommand}},
        {"divisors", {"FROM TO", divisorsCommand}},
        {"primes", {"FROM TO [--columns C | --count] [--threads N]", primesCommand}},
        {"solve", {"EQUATION [--fraction]", solve}},
        {"quadratic", {"C0 C1 C2", quadratic}},
        {"settings", {"", settings}},
        {"about", {"", about}},
        {"plot", {PlotUsage, plotCommand}},
        {"export", {"general NUMBER -o FILE | divisors FROM TO -o FILE | primes FROM TO [--columns C] -o FILE [--threads N]",
                    exportCommand}},
        {"equations", {"list | show NAME | save NAME FORMULA FROM TO [FORMULA FROM TO]... | delete NAME",
                       equationsCommand}},
        {"history", {"list | add TEXT | delete TEXT", historyCommand}},
    };
    return table;
}

}  // namespace qv::cli
