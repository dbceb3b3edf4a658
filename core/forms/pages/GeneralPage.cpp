// The general page: one number with ten of its properties and its text in
// every base from 2 to 36.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "forms/pages/GeneralPage.h"
#include "base/Failure.h"
#include "base/PatternText.h"
#include "math/Factorize64.h"
#include "math/HalvettoMath.h"
#include "math/WholeRoots.h"
#include "base/NumberFormat.h"
#include "i18n/FailureText.h"

namespace qv {

namespace {
// Takes one typed number and fills two grids: its properties in one, its text in bases 2 to 36 in
// the other. The input is read twice, as a long double and as an exact whole part, and the exact
// reading decides which helpers run. Whole numbers take integer routes, and numbers with a
// fraction take long double arithmetic. The helpers only write cells, so widths are measured after
// the last of them. Title and value columns share the first grid's width, so a change to the
// titles means fitting the values again.
bool finite(long double v) { return std::isfinite(v); }
}  // namespace

void TGeneralPage::GeneralBitBtn1Click() {
    std::optional<long double> parsed = parseDecimalNumber(GeneralEdit1.Text, app_.DecimalSeparator);
    std::optional<ExactWhole> exact = exactWholePart(GeneralEdit1.Text, app_.DecimalSeparator);
    // The whole part is read exactly; from 2^64 on it is out of the page's range.
    if (!parsed || !exact || !exact->fits) {
        // Both readings succeeded but the magnitude does not fit: that is the limit case. If
        // either reading failed, the argument is false and the box reports an unreadable number.
        showFailure(parsed && exact);
        return;
    }
    const long double a = *parsed;
    const ExactWhole w = *exact;
    // Zero and negative numbers are excluded here, because the divisor routines and the factorial
    // loop expect n of at least 1.
    const bool whole = !w.negative && !w.fractional && w.magnitude > 0;

    // Some rows are not written on every run: 2 to 5 stay untouched for 0, -4 or 2.5, and row 5
    // also for 1. Without this clearing they would keep the previous number's values. The bases
    // grid needs none, since fillBases writes all its rows.
    for (int r = 0; r < GeneralStringGrid1.RowCount; ++r) GeneralStringGrid1.setCell(1, r, "");
    fillBases(a, w);
    // A whole number is written with every digit; a long double would round it.
    const bool integer = !w.fractional;
    GeneralStringGrid1.setCell(1, 0, integer ? wholePowerText(w.magnitude, w.negative, 1)
                                             : HalvettoMath::ExpNotation(formatGeneral(a, app_.DecimalSeparator)));
    if (whole) fillDivisors(w.magnitude);
    GeneralStringGrid1.setCell(1, 1, a > 0 ? "+" : a == 0 ? "0" : "-");
    if (integer)
        fillExactPowersAndRoots(w);
    else
        fillPowersAndRoots(a);
    fillFactorial(a, whole, w.magnitude);
    measureValues();
}

void TGeneralPage::showFailure(bool beyondLimit) {
    if (beyondLimit) {
        // A number that reads but is too large: the box says how far the page goes.
        host_.messageBox(fillPattern(textOr(app_.Lang, "GeneralNumberLimit",
                                                "The page takes numbers up to %1 in magnitude"), {"18446744073709551615"}),
                         app_.Errors.text(ErrorKey::ErrorMain), MsgIcon::Error, MsgButtons::Ok);
    } else {
        ShowErrorBox(ErrorKey::ErrorNumber);
    }
    const std::string& text = app_.Errors.text(ErrorKey::ErrorMain);
    // Both value columns are overwritten, so that no result of an earlier number stays beside
    // input that was refused.
    for (int r = 0; r < GeneralStringGrid1.RowCount; ++r) GeneralStringGrid1.setCell(1, r, text);
    for (int r = 0; r < GeneralStringGrid2.RowCount; ++r) GeneralStringGrid2.setCell(1, r, text);
    measureValues();
}

// The number's magnitude in every base from 2 to 36, with its sign. Whole
// numbers within 32 bits go the way the number-system page writes them.
void TGeneralPage::fillBases(long double a, const ExactWhole& w) {
    // The digits are made without a sign, and the minus is put back once per base below.
    const std::string magnitude = formatGeneral(std::fabs(a), app_.DecimalSeparator);
    const std::string fraction = app_.Lang.Text("SystemNumber");
    for (int b = 2; b <= 36; ++b) {
        std::string text;
        if (w.fractional) {
            text = fraction;
        } else if (w.magnitude > 2147483647u) {
            text = inBase(w.magnitude, b);
        } else {
            try {
                text = HalvettoMath::DecToSysStr(magnitude, b);
            } catch (const ConversionError&) {
                text = fraction;
            }
        }
        // The comparison keeps a minus away from the message text: -5 in base 2 becomes -101, but
        // -2.5 shows the plain message.
        if (a < 0 && text != fraction) text = "-" + text;
        GeneralStringGrid2.setCell(1, b - 2, text);
    }
}

// Remainders come out lowest digit first, so the text is reversed at the end: 10 in base 2 leaves
// 0, 1, 0, 1 and reads 1010. The loop body runs once even for 0, which gives one digit. The base
// must be at least 2, or v would never shrink.
std::string TGeneralPage::inBase(std::uint64_t v, int base) {
    std::string out;
    const auto b = static_cast<std::uint64_t>(base);
    do {
        out.push_back(HalvettoMath::DigitAlphabet[v % b]);
        v /= b;
    } while (v != 0);
    return {out.rbegin(), out.rend()};
}

// Divisors, their count, the kind of number and the prime factors of a
// positive whole number.
void TGeneralPage::fillDivisors(std::uint64_t n) {
    const Language& L = app_.Lang;
    auto& g1 = GeneralStringGrid1;
    std::string list, factors;
    std::size_t count = 0;
    // Up to 2^31 - 1 the number fits the signed 32-bit argument of these routines; larger ones
    // take the 64-bit pair below.
    if (n <= 2147483647u) {
        TMassOfDels divisors = HalvettoMath::DivisorsOf(static_cast<std::int32_t>(n));
        for (auto d : divisors) list += std::to_string(d) + ", ";
        // Cuts the last comma and space. This relies on a list that is not empty, which holds
        // because a positive number has at least the divisor 1.
        list.resize(list.size() - 2);
        count = divisors.size();
        if (n >= 2)
            for (auto f : HalvettoMath::PrimeFactorsOf(static_cast<std::int32_t>(n))) factors += std::to_string(f) + "x";
    } else {
        const std::vector<std::uint64_t> divisors = divisorsOf64(n);
        count = divisors.size();
        // Only the printed list is cut short; count keeps the full number for the rows below.
        const std::size_t shown = std::min(count, MaxDivisorsShown);
        for (std::size_t k = 0; k < shown; ++k) list += std::to_string(divisors[k]) + ", ";
        list.resize(list.size() - 2);
        if (shown < count)
            list += ", ... " + fillPattern(textOr(L, "DivisorsFirstShown", "(the first %1 of them)"), {std::to_string(shown)});
        // 64 slots are enough: the smallest prime is 2, so a number below 2^64 has at most 63
        // prime factors.
        std::uint64_t f[64];
        const int c = primeFactors64(n, f);
        for (int i = 0; i < c; ++i) factors += std::to_string(f[i]) + "x";
    }
    g1.setCell(1, 2, list);
    g1.setCell(1, 3, std::to_string(count));
    // Exactly two divisors mean a prime, three or more a composite number. Only n = 1 has a single
    // divisor, and it is shown as 1, being neither.
    g1.setCell(1, 4, count >= 3 ? L.Text("complexNumber") : count == 2 ? L.Text("easyNumber") : std::string("1"));
    if (!factors.empty()) {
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
    // The root of a number that is not whole is not whole either: where its
    // digits round to a whole number, it is marked as rounded.
    auto root = [sep](long double v) {
        std::string t = formatGeneral(v, sep);
        // Text made of digits alone has no separator or exponent, so it looks like an exact whole
        // root. A root printed as 2 is therefore shown as ≈2.
        if (t.find_first_not_of("0123456789") == std::string::npos) t.insert(0, "\u2248");
        return t;
    };
    g1.setCell(1, 8, HalvettoMath::ExpNotation(a >= 0 ? root(std::sqrt(a)) : app_.Lang.Text("dont")));
    auto cubeRoot = [](long double v) { return v == 0 ? 0.0L : std::exp((1.0L / 3) * std::log(v)); };
    // The logarithm needs a positive argument, so a negative number is passed as -a and the minus
    // is added to the text: -3.375 gives about -1.5.
    std::string root3 = a >= 0 ? root(cubeRoot(a)) : std::string("-").append(root(cubeRoot(-a)));
    g1.setCell(1, 9, HalvettoMath::ExpNotation(root3));
}

void TGeneralPage::fillExactPowersAndRoots(const ExactWhole& w) {
    const char sep = app_.DecimalSeparator;
    auto& g1 = GeneralStringGrid1;
    g1.setCell(1, 6, wholePowerText(w.magnitude, w.negative, 2));
    g1.setCell(1, 7, wholePowerText(w.magnitude, w.negative, 3));
    // A zero typed with a minus counts as plain zero, so it gets a square root and no sign before
    // its cube root.
    const bool below = w.negative && w.magnitude != 0;
    g1.setCell(1, 8, below ? app_.Lang.Text("dont") : wholeRootText(w.magnitude, 2, sep));
    g1.setCell(1, 9, (below ? "-" : "") + wholeRootText(w.magnitude, 3, sep));
}

// The sign is tested before the fraction, so -2.5 gets the text for negative numbers. The text for
// big numbers is the starting value and stays when the product overflows.
void TGeneralPage::fillFactorial(long double a, bool whole, std::uint64_t n) {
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
        // The finite test also bounds the running time: n may be close to 2^64, but the product
        // overflows long before k gets there.
        for (std::uint64_t k = 1; k <= n && finite(product); ++k) product *= static_cast<long double>(k);
        if (finite(product)) factorial = HalvettoMath::ExpNotation(formatGeneral(product, app_.DecimalSeparator));
    }
    GeneralStringGrid1.setCell(1, 10, factorial);
}

void TGeneralPage::GeneralEdit1KeyPress(TEdit& Sender, char32_t& Key) {
    // The callback is the button's own handler, so a calculation started from the keyboard takes
    // the same path as a click.
    filterKey(&Sender, KeyFilter::Decimal, false, Key, [this] { GeneralBitBtn1Click(); });
}

void TGeneralPage::fitColumns() {
    int title = DesignTitleWidth;
    for (int row = 0; row < GeneralStringGrid1.RowCount; ++row)
        title = fitWidth(title, GeneralStringGrid1.Font, {GeneralStringGrid1.cell(0, row)});
    // The title width must be stored before measuring, because fitValueColumn subtracts it from
    // the grid's width.
    GeneralStringGrid1.ColWidths[0] = title;
    measureValues();
}

void TGeneralPage::measureValues() {
    // Starting from zero lets the column shrink again after a long value. The result is kept, so
    // fitValueColumn can run again without measuring any text.
    valueWidth_ = 0;
    for (int row = 0; row < GeneralStringGrid1.RowCount; ++row)
        if (const std::string value = GeneralStringGrid1.cell(1, row); !value.empty())
            valueWidth_ = std::max(valueWidth_, host_.textWidth(value, GeneralStringGrid1.Font) + CellPadding);
    fitValueColumn();
    int bases = DesignBaseWidth;
    for (int row = 0; row < GeneralStringGrid2.RowCount; ++row)
        bases = fitWidth(bases, GeneralStringGrid2.Font, {GeneralStringGrid2.cell(1, row)});
    if (GeneralStringGrid2.ColWidths.size() >= 2) GeneralStringGrid2.ColWidths[1] = bases;
}

void TGeneralPage::fitValueColumn() {
    auto& widths = GeneralStringGrid1.ColWidths;
    if (widths.size() < 2) return;
    // Before the grid is laid out its width is unknown: the design width stands.
    const int room = GeneralStringGrid1.Width > 0 ? GeneralStringGrid1.Width - widths[0] : DesignValueWidth;
    // With a grid 400 wide and titles of 85 the room is 315. A value needing 500 makes the column
    // 500, and valuesWiderThanGrid then compares 585 with 400.
    widths[1] = std::max(room, valueWidth_);
}

bool TGeneralPage::valuesWiderThanGrid() const {
    const auto& widths = GeneralStringGrid1.ColWidths;
    // A grid without a width yet counts as not too wide.
    return GeneralStringGrid1.Width > 0 && widths.size() >= 2 && widths[0] + widths[1] > GeneralStringGrid1.Width;
}

void TGeneralPage::applyCaptions(const Language& L) {
    QV_CAPTION(L, GeneralNumberPage);
    QV_CAPTION(L, GeneralGroupBox1);
    QV_CAPTION(L, GeneralGroupBox2);
    QV_CAPTION(L, GeneralGroupBox3);
    QV_CAPTION(L, GeneralLabel1);
    QV_CAPTION(L, GeneralBitBtn1);
    for (int b = 2; b <= 36; ++b) GeneralStringGrid2.setCell(0, b - 2, std::to_string(b));
    // The row order must match the row numbers that the fill methods write to. Each row has an
    // entry in exactly one of the two arrays; a row null in both would build a string from a null
    // pointer.
    const char* titles[11] = {"Number", nullptr, "Divizors", "NumberOfDivizors", "complication", "simpledivizors",
                              nullptr,  nullptr, "radically", "radically3", nullptr};
    const char* literals[11] = {nullptr, "+/-", nullptr, nullptr, nullptr, nullptr, "n^2", "n^3", nullptr, nullptr, "n!"};
    for (int row = 0; row < 11; ++row)
        GeneralStringGrid1.setCell(0, row, titles[row] ? L.Text(titles[row]) : std::string(literals[row]));
}

}  // namespace qv
