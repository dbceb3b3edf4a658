// The general page: one number with ten of its properties and its text in
// every base from 2 to 36.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "forms/MainForm.h"
#include "math/HalvettoMath.h"
#include "base/NumberFormat.h"
#include "i18n/FailureText.h"

namespace qv {

namespace {
bool finite(long double v) { return std::isfinite(v); }
}  // namespace

void TMainForm::GeneralBitBtn1Click() {
    const char sep = app_.DecimalSeparator;
    const Language& L = app_.Lang;
    auto& g1 = GeneralStringGrid1;
    auto& g2 = GeneralStringGrid2;

    std::optional<long double> parsed = parseDecimalNumber(GeneralEdit1.Text, sep);
    const long double limit = 9223372036854775808.0L;  // 2^63
    if (!parsed || std::trunc(*parsed) >= limit || std::trunc(*parsed) < -limit) {
        ShowErrorBox(ErrorKey::ErrorNumber);
        for (int r = 0; r < g1.RowCount; ++r) g1.setCell(1, r, app_.Errors.text(ErrorKey::ErrorMain));
        for (int r = 0; r < g2.RowCount; ++r) g2.setCell(1, r, app_.Errors.text(ErrorKey::ErrorMain));
        return;
    }
    const long double a = *parsed;
    const auto n = static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(std::trunc(a))));
    const bool whole = a > 0 && a == static_cast<long double>(n);
    auto general = [sep](long double v) { return formatGeneral(v, sep); };
    auto withExp = [&](long double v) { return HalvettoMath::ExpNotation(general(v)); };
    const std::string big = L.Text("BigNumber");
    // Whole numbers beyond 32 bits are outside what the page handles, which is
    // not the same as a fraction or an overflow; older language files lack the key.
    const bool wholeBeyond = std::trunc(a) == a && std::fabs(a) >= 2147483648.0L;
    const std::string beyond = textOr(L, "OutOfWholeRange", big);

    for (int r = 0; r < g1.RowCount; ++r) g1.setCell(1, r, "");

    const std::string magnitude = general(std::fabs(a));
    for (int b = 2; b <= 36; ++b) {
        std::string text;
        try {
            text = HalvettoMath::DecToSysStr(magnitude, b);
            if (a < 0) text = "-" + text;
        } catch (const ConversionError&) {
            text = wholeBeyond ? textOr(L, "OutOfWholeRange", L.Text("SystemNumber")) : L.Text("SystemNumber");
        }
        g2.setCell(1, b - 2, text);
    }

    g1.setCell(1, 0, withExp(a));

    if (whole) {
        if (n >= 2147483648u) {
            for (int r = 2; r <= 4; ++r) g1.setCell(1, r, beyond);
        } else {
            TMassOfDels divisors = HalvettoMath::DivisorsOf(static_cast<std::int32_t>(n));
            std::string list;
            for (auto d : divisors) list += std::to_string(d) + ", ";
            list.resize(list.size() - 2);
            g1.setCell(1, 2, list);
            g1.setCell(1, 3, std::to_string(divisors.size()));
            g1.setCell(1, 4, divisors.size() >= 3   ? L.Text("complexNumber")
                             : divisors.size() == 2 ? L.Text("easyNumber")
                                                    : std::string("1"));
        }
        if (n >= 2147483648u) {
            g1.setCell(1, 5, beyond);
        } else if (n >= 2) {
            std::string factors;
            for (auto f : HalvettoMath::PrimeFactorsOf(static_cast<std::int32_t>(n))) factors += std::to_string(f) + "x";
            factors.pop_back();
            g1.setCell(1, 5, factors);
        }
    }

    g1.setCell(1, 1, a > 0 ? "+" : a == 0 ? "0" : "-");
    const long double square = a * a, cube = a * square;
    g1.setCell(1, 6, finite(square) ? withExp(square) : big);
    g1.setCell(1, 7, finite(cube) ? withExp(cube) : big);
    g1.setCell(1, 8, HalvettoMath::ExpNotation(a >= 0 ? general(std::sqrt(a)) : L.Text("dont")));
    auto cubeRoot = [](long double v) { return v == 0 ? 0.0L : std::exp((1.0L / 3) * std::log(v)); };
    std::string root3 = a >= 0 ? general(cubeRoot(a)) : std::string("-").append(general(cubeRoot(-a)));
    g1.setCell(1, 9, HalvettoMath::ExpNotation(root3));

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
        if (finite(product)) factorial = withExp(product);
    }
    g1.setCell(1, 10, factorial);
}

}  // namespace qv
