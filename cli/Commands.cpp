#include "Commands.h"

#include <iostream>

#include "expr/Recognition.h"
#include "base/DecimalText.h"
#include "base/NumberFormat.h"

namespace qv::cli {

namespace {

int arithmetic(Context& c, const std::vector<std::string>& a, void (TMainForm::*handler)()) {
    if (a.size() != 5) return UsageError;
    TMainForm& f = c.form;
    f.SysEdit4.Text = a[0];
    f.SysEdit6.Text = a[1];
    f.SysEdit5.Text = a[2];
    f.SysEdit7.Text = a[3];
    f.SysEdit8.Text = a[4];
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
    if (c.host.boxes == before) std::cout << f.SysPanel1.Caption << "\n";
    return c.status();
}

// The formula comes first and is taken as it stands, even when it starts with "-".
int eval(Context& c, const std::vector<std::string>& a) {
    if (a.empty()) return UsageError;
    const char sep = c.app.DecimalSeparator;
    long double x = 0;
    bool field = false;
    for (size_t i = 1; i < a.size(); ++i) {
        if (a[i] == "--field") {
            field = true;
        } else if (a[i] == "--x" && i + 1 < a.size()) {
            auto v = parseDecimalNumber(a[++i], sep);
            if (!v) {
                std::cerr << "quorvanta-cli: --x needs a number written with \"" << sep << "\"\n";
                return UsageError;
            }
            x = *v;
        } else {
            return UsageError;
        }
    }
    std::string text = a[0];
    Recognition::PrepareFormula(text, field ? "" : "x", sep);
    try {
        CalcResult r = Recognition::CalcFormula(Recognition::PutX(text, field ? 0 : x, sep), sep);
        if (!r.ok) {
            std::cout << "failure\n";
            return 1;
        }
        std::cout << Recognition::ValueText(r.value, sep) << "\n";
        return 0;
    } catch (const ArithmeticError& e) {
        std::cout << "arithmetic error: " << e.what() << "\n";
        return 1;
    }
}

int pair(Context& c, const std::vector<std::string>& a, TEdit& x, TEdit& y, void (TMainForm::*handler)(),
         const TPanel& panel) {
    if (a.size() != 2) return UsageError;
    x.Text = a[0];
    y.Text = a[1];
    (c.form.*handler)();
    std::cout << panel.Caption << "\n";
    return c.status();
}

int factor(Context& c, const std::vector<std::string>& a) {
    if (a.size() != 1) return UsageError;
    c.form.MnEdit5.Text = a[0];
    c.form.MnBitBtn3Click();
    std::cout << c.form.MnPanel3.Caption << "\n";
    return c.status();
}

int general(Context& c, const std::vector<std::string>& a) {
    if (a.size() != 1) return UsageError;
    TMainForm& f = c.form;
    f.GeneralEdit1.Text = a[0];
    f.GeneralBitBtn1Click();
    for (const TStringGrid* g : {&f.GeneralStringGrid1, &f.GeneralStringGrid2})
        for (int r = 0; r < g->RowCount; ++r) std::cout << g->cell(0, r) << "\t" << g->cell(1, r) << "\n";
    return c.status();
}

void printRows(const TStringGrid& g) {
    for (int r = g.FixedRows; r < g.RowCount; ++r) {
        for (int col = 0; col < g.ColCount; ++col) std::cout << (col ? "\t" : "") << g.cell(col, r);
        std::cout << "\n";
    }
}

int divisors(Context& c, const std::vector<std::string>& a) {
    if (a.size() != 2) return UsageError;
    TMainForm& f = c.form;
    f.DivEdit1.Text = a[0];
    f.DivEdit2.Text = a[1];
    f.DivBitBtn1Click();
    printRows(f.DivStringGrid1);
    std::cerr << f.StatusBar1.Panels[0] << "\n";
    return c.status();
}

int primes(Context& c, const std::vector<std::string>& a) {
    if (a.size() != 2 && !(a.size() == 4 && a[2] == "--columns")) return UsageError;
    TMainForm& f = c.form;
    if (a.size() == 4) {
        auto cols = parseDecimalInt(a[3]);
        if (!cols || *cols < 1 || *cols > 10000) return UsageError;
        while (f.SimpleStringGrid1.ColCount < *cols) f.N5Click();
        while (f.SimpleStringGrid1.ColCount > *cols) f.N6Click();
    }
    f.SimpleEdit1.Text = a[0];
    f.SimpleEdit2.Text = a[1];
    f.SimpleBitBtn1Click();
    printRows(f.SimpleStringGrid1);
    std::cerr << f.StatusBar1.Panels[0] << "\n";
    return c.status();
}

int solve(Context& c, const std::vector<std::string>& a) {
    if (a.empty() || a.size() > 2 || (a.size() == 2 && a[1] != "--fraction")) return UsageError;
    TMainForm& f = c.form;
    f.XEdit1.Text = a[0];
    f.XRadioButton1.Checked = a.size() == 1;
    f.XRadioButton2.Checked = a.size() == 2;
    f.XBitBtn1Click();
    std::cout << f.XPanel1.Caption << "\n";
    return c.status();
}

int quadratic(Context& c, const std::vector<std::string>& a) {
    if (a.size() != 3) return UsageError;
    TMainForm& f = c.form;
    f.XEdit2.Text = a[0];
    f.XEdit3.Text = a[1];
    f.XEdit4.Text = a[2];
    f.XBitBtn2Click();
    std::cout << f.XPanel3.Caption << "\n" << f.XPanel4.Caption << "\n";
    return c.status();
}

}  // namespace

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
        {"eval", {"FORMULA [--x VALUE] [--field]", eval}},
        {"lcm", {"A B", [](Context& c, const auto& a) {
                     return pair(c, a, c.form.MnEdit1, c.form.MnEdit2, &TMainForm::MnBitBtn1Click, c.form.MnPanel1);
                 }}},
        {"gcd", {"A B", [](Context& c, const auto& a) {
                     return pair(c, a, c.form.MnEdit3, c.form.MnEdit4, &TMainForm::MnBitBtn2Click, c.form.MnPanel2);
                 }}},
        {"factor", {"N", factor}},
        {"general", {"NUMBER", general}},
        {"divisors", {"FROM TO", divisors}},
        {"primes", {"FROM TO [--columns C]", primes}},
        {"solve", {"EQUATION [--fraction]", solve}},
        {"quadratic", {"C0 C1 C2", quadratic}},
    };
    return table;
}

}  // namespace qv::cli
