// The page of the least common multiple, the greatest common divisor and the
// prime factorisation.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "app/MainForm.h"
#include "numbers/DecimalText.h"
#include "numbers/Factorize.h"

namespace qv {

namespace {
// An empty or malformed field is not caught by the page: the generic report
// of unexpected failures shows this message.
std::int32_t integerOf(const TEdit& field) {
    if (auto v = parseDecimalInt(field.Text)) return *v;
    throw std::runtime_error("'" + field.Text + "' is not a valid integer value");
}
}  // namespace

void TMainForm::MnBitBtn1Click() {
    const std::int32_t a = integerOf(MnEdit1), b = integerOf(MnEdit2);
    if (a == b) {
        MnPanel1.Caption = MnEdit1.Text;
        return;
    }
    MnPanel1.Caption = std::to_string(LeastCommonMultiple(a, b));
}

void TMainForm::MnBitBtn2Click() {
    const std::int32_t a = integerOf(MnEdit3), b = integerOf(MnEdit4);
    if (a == b) {
        MnPanel2.Caption = MnEdit3.Text;
        return;
    }
    MnPanel2.Caption = std::to_string(FactorGcd(a, b));
}

void TMainForm::MnBitBtn3Click() {
    const std::int32_t n = integerOf(MnEdit5);
    if (n == 0 || n == 1) {
        MnPanel3.Caption = app_.Lang.Text("dont");
        return;
    }
    // A negative number is written as -1 times the factors of its magnitude.
    std::string caption = MnEdit5.Text + " = ";
    std::int64_t m = n;
    if (m < 0) {
        caption += "-1 * ";
        m = -m;
    }
    for (std::int64_t d = 2; m >= d;) {
        if (d * d > m) {
            caption += std::to_string(m) + " * ";
            break;
        }
        if (m % d == 0) {
            caption += std::to_string(d) + " * ";
            m /= d;
        } else {
            ++d;
        }
    }
    // Drop the blank and the star of the last " * ", keeping its final blank.
    if (caption.size() >= 3) caption.erase(caption.size() - 3, 2);
    MnPanel3.Caption = caption;
}

}  // namespace qv
