// The page of the least common multiple, the greatest common divisor and the
// prime factorisation.

#include <cstdint>
#include <string>

#include "forms/pages/MnPage.h"
#include "base/DecimalText.h"
#include "base/Failure.h"
#include "math/Factorize.h"

namespace qv {

namespace {
// An empty or malformed field is not caught by the page: the generic report
// of unexpected failures shows this message.
std::int32_t integerOf(const TEdit& field) {
    if (auto v = parseDecimalInt(field.Text)) return *v;
    throw Failure(FailureKind::NotAnInteger, field.Text);
}

// Both two-number calculators: equal values show the first field as typed,
// otherwise the panel shows what compute gives.
template <class Compute>
void twoNumbers(const TEdit& first, const TEdit& second, TPanel& panel, Compute compute) {
    const std::int32_t a = integerOf(first), b = integerOf(second);
    panel.Caption = a == b ? first.Text : std::to_string(compute(a, b));
}
}  // namespace

void TMnPage::MnBitBtn1Click() { twoNumbers(MnEdit1, MnEdit2, MnPanel1, LeastCommonMultiple); }

void TMnPage::MnBitBtn2Click() { twoNumbers(MnEdit3, MnEdit4, MnPanel2, FactorGcd); }

void TMnPage::MnBitBtn3Click() {
    const std::int32_t n = integerOf(MnEdit5);
    if (n == 0 || n == 1) {
        MnPanel3.Caption = app_.Lang.Text("dont");
        return;
    }
    // A negative number is written as -1 times the factors of its magnitude.
    std::string caption = MnEdit5.Text + " = ";
    std::uint32_t m = static_cast<std::uint32_t>(n);
    if (n < 0) {
        caption += "-1 * ";
        m = 0u - m;  // the magnitude, 2^31 included
    }
    std::uint32_t factors[32];
    const int count = primeFactors(m, factors);
    for (int i = 0; i < count; ++i) caption.append(std::to_string(factors[i])).append(" * ");
    // Drop the blank and the star of the last " * ", keeping its final blank.
    if (caption.size() >= 3) caption.erase(caption.size() - 3, 2);
    MnPanel3.Caption = caption;
}

void TMnPage::MnEdit1KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::Digit, false, Key, [this] { MnBitBtn1Click(); });
}

void TMnPage::MnEdit3KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::Digit, false, Key, [this] { MnBitBtn2Click(); });
}

void TMnPage::MnEdit5KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::Digit, false, Key, [this] { MnBitBtn3Click(); });
}

void TMnPage::applyCaptions(const Language& L) {
    QV_CAPTION(L, MnPage);
    QV_CAPTION(L, MnBitBtn1);
    QV_CAPTION(L, MnBitBtn2);
    QV_CAPTION(L, MnBitBtn3);
    QV_CAPTION(L, MnGroupBox1);
    QV_CAPTION(L, MnGroupBox2);
    QV_CAPTION(L, MnGroupBox3);
}

}  // namespace qv
