// The long run of the engine's cross-checks, beyond what a test can afford:
// compiled form against CalcFormula(PutX(...)) on random formulas and x, and
// the fast rounding and value text against the text on random values. Prints
// the counts; any mismatch is printed and makes the exit status 1.
//   formula_crosscheck [EVALUATIONS [VALUES]]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "FormulaSamples.h"
#include "base/NumberFormat.h"
#include "expr/CompiledFormula.h"
#include "expr/ValueRounding.h"

using namespace qv::Recognition;

namespace {

bool same(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

struct Outcome {
    EvalStatus status;
    long double value;
    qv::ArithmeticErrorKind error;
};

Outcome byText(const std::string& text, char sep) {
    try {
        qv::CalcResult r = CalcFormula(text, sep);
        return {r.ok ? EvalStatus::Value : EvalStatus::Failure, r.ok ? r.value : 0, {}};
    } catch (const qv::ArithmeticError& e) {
        return {EvalStatus::ArithmeticError, 0, e.kind()};
    }
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
    const long long evaluations = argc > 1 ? std::atoll(argv[1]) : 2000000;
    const long long values = argc > 2 ? std::atoll(argv[2]) : 10000000;
    long long mismatches = 0;

    auto start = std::chrono::steady_clock::now();
    qv::samples::FormulaSource source(20261223u);
    long long done = 0;
    while (done < evaluations) {
        const char sep = source.pick(2) ? ',' : '.';
        std::string prepared = source.next();
        PrepareFormula(prepared, source.pick(8) ? "x" : "", sep);
        const CompiledFormula f = compileFormula(prepared, sep);
        for (int k = 0; k < 20; ++k, ++done) {
            const long double x = source.x();
            const EvalResult c = f.evaluate(x);
            const Outcome t = byText(PutX(prepared, x, sep), sep);
            const bool ok = c.status == t.status && (c.status != EvalStatus::Value || same(c.value, t.value)) &&
                            (c.status != EvalStatus::ArithmeticError || c.error == t.error);
            if (!ok && ++mismatches <= 20)
                std::printf("MISMATCH [%s] at x = %s\n", prepared.c_str(), ValueText(x, '.').c_str());
        }
    }
    std::printf("%lld evaluations, compiled against the text route: %lld mismatches, %.1f s\n", done, mismatches,
                seconds(start));

    start = std::chrono::steady_clock::now();
    std::mt19937_64 rng(77);
    long long bad = 0;
    for (long long i = 0; i < values; ++i) {
        long double v;
        if (i % 50 == 0) {  // any bit pattern of a finite value (slow to write out)
            std::uint64_t m = rng() | (1ULL << 63);
            v = std::ldexp(static_cast<long double>(m), static_cast<int>(rng() % 32000) - 16400);
        } else {  // mostly near 1, where the fast way works
            v = std::pow(10.0L, static_cast<long double>(std::uniform_real_distribution<double>(-14, 43)(rng)));
        }
        if (rng() & 1) v = -v;
        if (!std::isfinite(v)) continue;
        std::string fast;
        appendValueText(fast, v, ',');
        if (!same(roundToValueText(v), roundThroughText(v)) || fast != qv::formatGeneral(v, ',')) {
            if (++bad <= 20) std::printf("MISMATCH value %.21Lg\n", v);
        }
    }
    std::printf("%lld values, rounding and value text against the text: %lld mismatches, %.1f s\n", values, bad,
                seconds(start));
    return mismatches + bad == 0 ? 0 : 1;
}
