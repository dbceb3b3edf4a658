// The general page: one number with ten of its properties and its text in
// every base from 2 to 36.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "forms/pages/GeneralPage.h"
#include "math/HalvettoMath.h"
#include "base/NumberFormat.h"
#include "i18n/FailureText.h"

namespace qv {

namespace {
bool finite(long double v) { return std::isfinite(v); }
}  // namespace

void TGeneralPage::GeneralBitBtn1Click() {
    std::optional<long double> parsed = parseDecimalNumber(GeneralEdit1.Text, app_.DecimalSeparator);
    const long double limit = 9223372036854775808.0L;  // 2^63
    if (!parsed || std::trunc(*parsed) >= limit || std::trunc(*parsed) < -limit) {
        showFailure();
        return;
    }
    const long double a = *parsed;
    const auto n = static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(std::trunc(a))));
    const bool whole = a > 0 && a == static_cast<long double>(n);

    for (int r = 0; r < GeneralStringGrid1.RowCount; ++r) GeneralStringGrid1.setCell(1, r, "");
    fillBases(a);
    GeneralStringGrid1.setCell(1, 0, HalvettoMath::ExpNotation(formatGeneral(a, app_.DecimalSeparator)));
    if (whole) fillDivisors(n);
    GeneralStringGrid1.setCell(1, 1, a > 0 ? "+" : a == 0 ? "0" : "-");
    fillPowersAndRoots(a);
    fillFactorial(a, whole, n);
}

void TGeneralPage::showFailure() {
    ShowErrorBox(ErrorKey::ErrorNumber);
    const std::string& text = app_.Errors.text(ErrorKey::ErrorMain);
    for (int r = 0; r < GeneralStringGrid1.RowCount; ++r) GeneralStringGrid1.setCell(1, r, text);
    for (int r = 0; r < GeneralStringGrid2.RowCount; ++r) GeneralStringGrid2.setCell(1, r, text);
}

// The number's magnitude in every base from 2 to 36, with its sign.
void TGeneralPage::fillBases(long double a) {
    const std::string magnitude = formatGeneral(std::fabs(a), app_.DecimalSeparator);
    for (int b = 2; b <= 36; ++b) {
        std::string text;
        try {
            text = HalvettoMath::DecToSysStr(magnitude, b);
            if (a < 0) text = "-" + text;
        } catch (const ConversionError&) {
            // Whole numbers beyond 32 bits are outside what the page handles, which is
            // not the same as a fraction; older language files lack the key.
            const std::string fraction = app_.Lang.Text("SystemNumber");
            const bool wholeBeyond = std::trunc(a) == a && std::fabs(a) >= 2147483648.0L;
            text = wholeBeyond ? textOr(app_.Lang, "OutOfWholeRange", fraction) : fraction;
        }
        GeneralStringGrid2.setCell(1, b - 2, text);
    }
}

// Divisors, their count, the kind of number and the prime factors of a
// positive whole number.
void TGeneralPage::fillDivisors(std::uint32_t n) {
    const Language& L = app_.Lang;
    auto& g1 = GeneralStringGrid1;
    if (n >= 2147483648u) {
        const std::string beyond = textOr(L, "OutOfWholeRange", L.Text("BigNumber"));
        for (int r = 2; r <= 5; ++r) g1.setCell(1, r, beyond);
        return;
    }
    TMassOfDels divisors = HalvettoMath::DivisorsOf(static_cast<std::int32_t>(n));
    std::string list;
    for (auto d : divisors) list += std::to_string(d) + ", ";
    list.resize(list.size() - 2);
    g1.setCell(1, 2, list);
    g1.setCell(1, 3, std::to_string(divisors.size()));
    g1.setCell(1, 4, divisors.size() >= 3   ? L.Text("complexNumber")
                     : divisors.size() == 2 ? L.Text("easyNumber")
                                            : std::string("1"));
    if (n >= 2) {
        std::string factors;
        for (auto f : HalvettoMath::PrimeFactorsOf(static_cast<std::int32_t>(n))) factors += std::to_string(f) + "x";
        factors.pop_back();
        g1.setCell(1, 5, factors);
    }
}

void TGeneralPage::fillPowersAndRoots(long double a) {
    const char sep = app_.DecimalSeparator;
    const std::string big = app_.Lang.Text("BigNumber");
    auto withExp = [sep](long double v) { return HalvettoMath::ExpNotation(formatGeneral(v, sep)); };
    auto& g1 = GeneralStringGrid1;
    const long double square = a * a, cube = a * square;
    g1.setCell(1, 6, finite(square) ? withExp(square) : big);
    g1.setCell(1, 7, finite(cube) ? withExp(cube) : big);
    g1.setCell(1, 8, HalvettoMath::ExpNotation(a >= 0 ? formatGeneral(std::sqrt(a), sep) : app_.Lang.Text("dont")));
    auto cubeRoot = [](long double v) { return v == 0 ? 0.0L : std::exp((1.0L / 3) * std::log(v)); };
    std::string root3 = a >= 0 ? formatGeneral(cubeRoot(a), sep) : std::string("-").append(formatGeneral(cubeRoot(-a), sep));
    g1.setCell(1, 9, HalvettoMath::ExpNotation(root3));
}

void TGeneralPage::fillFactorial(long double a, bool whole, std::uint32_t n) {
    const Language& L = app_.Lang;
    const std::string big = L.Text("BigNumber");
    std::string factorial = big;
    if (a < 0) {
        factorial = textOr(L, "FactorialNegative", big);
    } else if (std::trunc(a) != a) {
        factorial = textOr(L, "FactorialFraction", big);
    } else if (a == 0) {
        factorial = "1";  // 0! = 1, the empty product
    } else if (whole) {
        // Stops at the first overflow: 1755! exceeds the extended range.
        long double product = 1;
        for (std::uint32_t k = 1; k <= n && finite(product); ++k) product *= k;
        if (finite(product)) factorial = HalvettoMath::ExpNotation(formatGeneral(product, app_.DecimalSeparator));
    }
    GeneralStringGrid1.setCell(1, 10, factorial);
}

void TGeneralPage::GeneralEdit1KeyPress(TEdit& Sender, char32_t& Key) {
    filterKey(&Sender, KeyFilter::Decimal, false, Key, [this] { GeneralBitBtn1Click(); });
}

void TGeneralPage::fitColumns() {
    int title = DesignTitleWidth;
    for (int row = 0; row < GeneralStringGrid1.RowCount; ++row)
        title = fitWidth(title, GeneralStringGrid1.Font, {GeneralStringGrid1.cell(0, row)});
    GeneralStringGrid1.ColWidths[0] = title;
}

void TGeneralPage::applyCaptions(const Language& L) {
    QV_CAPTION(L, GeneralNumberPage);
    QV_CAPTION(L, GeneralGroupBox1);
    QV_CAPTION(L, GeneralGroupBox2);
    QV_CAPTION(L, GeneralGroupBox3);
    QV_CAPTION(L, GeneralLabel1);
    QV_CAPTION(L, GeneralBitBtn1);
    for (int b = 2; b <= 36; ++b) GeneralStringGrid2.setCell(0, b - 2, std::to_string(b));
    const char* titles[11] = {"Number", nullptr, "Divizors", "NumberOfDivizors", "complication", "simpledivizors",
                              nullptr,  nullptr, "radically", "radically3", nullptr};
    const char* literals[11] = {nullptr, "+/-", nullptr, nullptr, nullptr, nullptr, "n^2", "n^3", nullptr, nullptr, "n!"};
    for (int row = 0; row < 11; ++row)
        GeneralStringGrid1.setCell(0, row, titles[row] ? L.Text(titles[row]) : std::string(literals[row]));
}

}  // namespace qv
