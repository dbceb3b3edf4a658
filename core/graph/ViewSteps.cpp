#include "graph/ViewSteps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "base/NumberFormat.h"
#include "expr/Recognition.h"

namespace qv {

namespace {

// 10^k for |k| up to a few thousand; exact up to 10^27.
long double tenTo(int k) { return std::pow(10.0L, static_cast<long double>(k)); }

// m x 10^k, correctly rounded while 10^|k| is exact (a quotient for k < 0).
long double scaled(long double m, int k) { return k >= 0 ? m * tenTo(k) : m / tenTo(-k); }

int decimalExponent(long double a) { return static_cast<int>(std::floor(std::log10(a))); }

}  // namespace

long double roundSignificant(long double v, int digits) {
    if (v == 0 || !std::isfinite(v) || digits < 1) return v;
    char buf[80];
    std::snprintf(buf, sizeof buf, "%.*Le", digits - 1, v);
    return std::strtold(buf, nullptr);
}

long double notchStep(long double base, int index) {
    return roundSignificant(base / std::pow(1.25L, static_cast<long double>(index)), 3);
}

long double gridStepNearest(long double step, long double referencePixels) {
    const long double a = std::fabs(step);
    if (!(a > 0) || !std::isfinite(a)) return 0;
    const long double least = 10 * a * (1 - 1e-12L);
    const long double ref = referencePixels > 0 && std::isfinite(referencePixels) ? referencePixels : 10;
    const long double target = ref * a;
    // The candidates about the larger of the target and the least step; the
    // decade above it always holds one that is wide enough.
    const int k0 = decimalExponent(std::max(target, 10 * a));
    long double best = 0, bestDistance = 0;
    for (int k = k0 - 1; k <= k0 + 1; ++k)
        for (long double m : {1.0L, 2.0L, 5.0L}) {
            const long double g = scaled(m, k);
            if (g < least) continue;
            const long double d = std::fabs(std::log(g / target));
            if (best == 0 || d < bestDistance) {
                best = g;
                bestDistance = d;
            }
        }
    return best;
}

std::string shortestTextWithin(long double v, long double tolerance, char sep) {
    const long double tol = std::fabs(tolerance);
    if (!std::isfinite(v) || !std::isfinite(tol)) return Recognition::ValueText(v, sep);
    if (std::fabs(v) <= tol) return "0";
    const int top = decimalExponent(std::fabs(v)) + 1;
    // At most 19 digits: a long double holds no more.
    const int bottom = std::max(tol > 0 ? decimalExponent(tol) - 1 : top - 19, top - 19);
    for (int e = top; e >= bottom; --e) {
        const long double n = std::nearbyint(e >= 0 ? v / tenTo(e) : v * tenTo(-e));
        if (std::fabs(scaled(n, e) - v) > tol) continue;
        std::string digits = std::to_string(static_cast<unsigned long long>(std::fabs(n)));
        int exp = e;
        while (digits.size() > 1 && digits.back() == '0') {
            digits.pop_back();
            ++exp;
        }
        const int lead = static_cast<int>(digits.size()) - 1 + exp;  // the exponent of the first digit
        return (n < 0 ? "-" : "") + layoutDigits(digits, lead, sep);
    }
    return Recognition::ValueText(v, sep);
}

}  // namespace qv
