// The equation page: a linear equation in X typed as text, and a quadratic
// equation from its three coefficients.

#include <cmath>
#include <string>

#include "forms/pages/XPage.h"
#include "base/Failure.h"
#include "base/NumberFormat.h"
#include "i18n/FailureText.h"
#include "math/LinearEquation.h"

namespace qv {

// Solves a linear equation from the two sums SolveLinear returns, and a quadratic one through its
// discriminant. A Failure in the linear part is shown here in a message box, while the quadratic
// part lets its own leave the handler. The texts for no solution come from applyCaptions, which
// has to run before they follow the language.
void TXPage::XBitBtn1Click() {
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
    // The solution is sumC / sumX, so a zero sumX must be dealt with before dividing. Sums of 6
    // and 2 give the value 3, or "6/2" as a fraction.
    if (r.sumX == 0) {
        XPanel1.Caption = r.sumC == 0 ? XEveryThing : XNothing;
    } else if (XRadioButton1.Checked) {
        XPanel1.Caption =
            formatGeneral(static_cast<long double>(r.sumC) / static_cast<long double>(r.sumX), app_.DecimalSeparator);
    } else {
        XPanel1.Caption = std::to_string(r.sumC) + "/" + std::to_string(r.sumX);
    }
}

void TXPage::XBitBtn2Click() {
    auto number = [this](const TEdit& field) {
        if (auto v = parseDecimalNumber(field.Text, app_.DecimalSeparator)) return *v;
        throw Failure(FailureKind::NotAFloat, field.Text);
    };
    auto checked = [](long double v) {
        if (!std::isfinite(v)) throw Failure(FailureKind::FloatOverflow);
        return v;
    };
    const long double c0 = number(XEdit2), c1 = number(XEdit3), c2 = number(XEdit4);
    // Each step is checked, so an overflow is reported before it can spread. Coefficients c2 = 1,
    // c1 = -3, c0 = 2 give D = 9 - 8 = 1 and the roots 2 and 1.
    const long double D = checked(checked(c1 * c1) - checked(checked(c2 * 4) * c0));
    if (D < 0) {
        XPanel3.Caption = XPanel4.Caption = textOr(app_.Lang, "XNoRealRoots", XNothing);
        return;
    }
    // A zero c2 makes D the square of c1, never negative, so it does get here.
    if (c2 == 0) throw Failure(FailureKind::FloatDivideByZero);
    const long double root = std::sqrt(D);
    const long double x1 = checked((root - c1) / (c2 * 2));
    const long double x2 = checked((-c1 - root) / (c2 * 2));
    // Both roots are computed before either panel changes; a failure leaves both old texts.
    XPanel3.Caption = formatGeneral(x1, app_.DecimalSeparator);
    XPanel4.Caption = formatGeneral(x2, app_.DecimalSeparator);
}

void TXPage::XEdit1KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::Equation, false, Key, [this] { XBitBtn1Click(); });
}

void TXPage::XEdit2KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::SignedDigit, false, Key, [this] { XBitBtn2Click(); });
}

void TXPage::applyCaptions(const Language& L) {
    XNothing = L.Text("XNothing");
    XEveryThing = L.Text("XEveryThing");
    QV_CAPTION(L, XPage);
    QV_CAPTION(L, XGroupBox1);
    QV_CAPTION(L, XGroupBox2);
    QV_CAPTION(L, XBitBtn1);
    QV_CAPTION(L, XBitBtn2);
    QV_CAPTION(L, XRadioButton1);
    QV_CAPTION(L, XRadioButton2);
    QV_CAPTION(L, XLabel6);
}

}  // namespace qv
