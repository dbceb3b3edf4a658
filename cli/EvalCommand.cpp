#include "EvalCommand.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <optional>

#include "Output.h"
#include "base/NumberFormat.h"
#include "expr/CompiledFormula.h"
#include "expr/Recognition.h"
#include "expr/ValueRounding.h"
#include "graph/FormulaFailureText.h"

namespace qv::cli {

namespace {

using namespace Recognition;

// More lines than this is taken for a mistake in the range.
constexpr long long MaxLines = 100000000;

// The value as a single eval prints it.
void appendValue(std::string& out, const EvalResult& r, char sep) {
    switch (r.status) {
    case EvalStatus::Value: appendValueText(out, r.value, sep); break;
    case EvalStatus::Failure: out += "failure"; break;
    case EvalStatus::ArithmeticError:
        out += "arithmetic error: ";
        out += ArithmeticError::kindName(r.error);
        break;
    }
}

std::optional<long double> number(const std::string& text, const char* what, char sep) {
    auto v = parseDecimalNumber(text, sep);
    if (!v) std::cerr << "quorvanta-cli: " << what << " needs a number written with \"" << sep << "\"\n";
    return v;
}

int single(const std::string& formula, bool field, long double x, char sep, const Language& lang) {
    std::string prepared = formula;
    std::vector<size_t> origins;
    PrepareFormula(prepared, field ? "" : "x", sep, &origins);
    const CompiledFormula f = compileFormula(prepared, sep);
    if (field) x = 0;
    const EvalResult r = f.evaluate(x);
    std::string line;
    appendValue(line, r, sep);
    line += '\n';
    out().write(line);
    out().flush();  // the value goes before the reason of a failure
    if (r.status == EvalStatus::Failure) {
        const FailureInfo why = f.explain(x);
        std::cerr << "quorvanta-cli: failure: " << formulaFailureText(lang, why, typedPosition(why, origins), sep)
                  << "\n";
    }
    return r.status == EvalStatus::Value ? 0 : 1;
}

int table(const std::string& formula, long double from, long double to, long double step, char sep) {
    if (!(step > 0)) {
        std::cerr << "quorvanta-cli: the STEP of --x-range must be above 0\n";
        return UsageError;
    }
    // x_k = FROM + k * STEP, computed afresh for each k, while x_k <= TO + STEP * 1e-9;
    // x_k never decreases, so the count is found by bisection.
    const long double last = to + step * 1e-9L;
    auto xAt = [&](long long k) { return from + static_cast<long double>(k) * step; };
    if (xAt(MaxLines) <= last) {  // x_0 .. x_MaxLines would all be lines
        std::cerr << "quorvanta-cli: --x-range would give more than " << MaxLines << " lines\n";
        return UsageError;
    }
    long long lo = 0, hi = MaxLines;  // x_hi > last; the lines are those below the first such k
    while (lo < hi) {
        const long long mid = lo + (hi - lo) / 2;
        if (xAt(mid) <= last) lo = mid + 1;
        else hi = mid;
    }
    const long long lines = lo;

    std::string prepared = formula;
    PrepareFormula(prepared, "x", sep);
    const CompiledFormula f = compileFormula(prepared, sep);
    // Lines go straight into the output's buffer, whose first failed write
    // ends the table (a reader that has gone wants no more of it).
    Output& o = out();
    constexpr long long Chunk = 64;
    std::array<long double, Chunk> xs;
    std::array<EvalResult, Chunk> results;
    for (long long k0 = 0; k0 < lines; k0 += Chunk) {
        const auto n = static_cast<size_t>(std::min(Chunk, lines - k0));
        for (size_t i = 0; i < n; ++i) xs[i] = xAt(k0 + static_cast<long long>(i));
        f.evaluateMany(xs.data(), n, results.data());
        for (size_t i = 0; i < n; ++i) {
            char* p = o.reserve(2 * ValueTextMax + 64);
            p = putValueText(p, xs[i], sep);
            *p++ = '\t';
            const EvalResult& r = results[i];
            if (r.status == EvalStatus::Value) {
                p = putValueText(p, r.value, sep);
            } else {
                std::string text;
                appendValue(text, r, sep);
                p = Output::putText(p, text);
            }
            *p++ = '\n';
            o.commit(p);
        }
    }
    return 0;
}

}  // namespace

// The formula comes first and is taken as it stands, even when it starts with "-".
int evalCommand(Context& c, const std::vector<std::string>& a) {
    if (a.empty()) return UsageError;
    const char sep = c.app.DecimalSeparator;
    long double x = 0;
    bool field = false, haveX = false;
    std::optional<std::array<long double, 3>> range;
    for (size_t i = 1; i < a.size(); ++i) {
        if (a[i] == "--field") {
            field = true;
        } else if (a[i] == "--x" && i + 1 < a.size()) {
            auto v = number(a[++i], "--x", sep);
            if (!v) return UsageError;
            x = *v;
            haveX = true;
        } else if (a[i] == "--x-range" && i + 3 < a.size()) {
            std::array<long double, 3> r{};
            for (long double& bound : r) {
                auto v = number(a[++i], "--x-range", sep);
                if (!v) return UsageError;
                bound = *v;
            }
            range = r;
        } else {
            return UsageError;
        }
    }
    if (range) {
        if (field || haveX) return UsageError;  // a table is over x
        return table(a[0], (*range)[0], (*range)[1], (*range)[2], sep);
    }
    return single(a[0], field, x, sep, c.app.Lang);
}

}  // namespace qv::cli
