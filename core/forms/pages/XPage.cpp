// The equation page: a linear equation in X typed as text, and a quadratic
// equation from its three coefficients.

#include <cmath>
#include <stdexcept>
#include <string>

#include "forms/MainForm.h"
#include "base/NumberFormat.h"
#include "i18n/FailureText.h"
#include "math/LinearEquation.h"

namespace qv {

void TMainForm::XBitBtn1Click() {
    // A refused equation is explained in the window's language; the panel keeps
    // its text.
    LinearSums r;
    try {
        r = SolveLinear(XEdit1.Text);
    } catch (const Failure& f) {
        host_.messageBox(failureText(app_.Lang, f), app_.Errors.text(ErrorKey::ErrorMain), MsgIcon::Error,
                         MsgButtons::Ok);
        return;
    }
    if (r.sumX == 0) {
        XPanel1.Caption = r.sumC == 0 ? XEveryThing : XNothing;
    } else if (XRadioButton1.Checked) {
        XPanel1.Caption =
            formatGeneral(static_cast<long double>(r.sumC) / static_cast<long double>(r.sumX), app_.DecimalSeparator);
    } else {
        XPanel1.Caption = std::to_string(r.sumC) + "/" + std::to_string(r.sumX);
    }
}

void TMainForm::XBitBtn2Click() {
    auto number = [this](const TEdit& field) {
        if (auto v = parseDecimalNumber(field.Text, app_.DecimalSeparator)) return *v;
        throw std::runtime_error("'" + field.Text + "' is not a valid floating point value");
    };
    auto checked = [](long double v) {
        if (!std::isfinite(v)) throw std::runtime_error("Floating point overflow");
        return v;
    };
    const long double c0 = number(XEdit2), c1 = number(XEdit3), c2 = number(XEdit4);
    const long double D = checked(checked(c1 * c1) - checked(checked(c2 * 4) * c0));
    if (D < 0) {
        XPanel3.Caption = XPanel4.Caption = textOr(app_.Lang, "XNoRealRoots", XNothing);
        return;
    }
    if (c2 == 0) throw std::runtime_error("Floating point division by zero");
    const long double root = std::sqrt(D);
    const long double x1 = checked((root - c1) / (c2 * 2));
    const long double x2 = checked((-c1 - root) / (c2 * 2));
    XPanel3.Caption = formatGeneral(x1, app_.DecimalSeparator);
    XPanel4.Caption = formatGeneral(x2, app_.DecimalSeparator);
}

}  // namespace qv
