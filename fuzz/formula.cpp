// The formula engine on any text: normalising, putting in x and evaluating
// may refuse (a failure or an arithmetic error) but never crash or hang, and
// the compiled form gives what the text route gives, bit for bit; exact
// drawing's reading of the same text refuses it with a place or encloses it.
// First byte: bit 0 picks the decimal separator, bit 1 a graph formula (with
// x) or a field's formula, bits 2 to 4 the value of x.

#include <cstdlib>
#include <cstring>

#include "FuzzInput.h"
#include "expr/CompiledFormula.h"
#include "expr/IntervalFormula.h"
#include "expr/Recognition.h"

namespace R = qv::Recognition;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv::fuzz::Input in(data, size);
    const std::uint8_t flags = in.byte();
    const char sep = flags & 1 ? ',' : '.';
    const bool graph = flags & 2;
    static const long double xs[] = {0, 1, -1, 0.5L, -2.5L, 1e300L, -1e-300L, 123456789.125L};
    const long double x = graph ? xs[(flags >> 2) & 7] : 0;
    std::string text = in.rest();
    // Exact drawing reads the typed text by the same stages: it refuses or
    // gives an enclosure, never more.
    if (graph) {
        const R::IntervalFormula exact = R::IntervalFormula::compile(text, sep);
        if (!exact.ok()) {
            if (exact.refusal().position == 0) std::abort();
        } else {
            (void)exact.evaluate(-1, 1);
            (void)exact.evaluate(static_cast<double>(x), static_cast<double>(x));
        }
    }
    R::PrepareFormula(text, graph ? "x" : "", sep);

    R::EvalResult viaText;
    R::FailureInfo why;
    try {
        qv::CalcResult r = R::CalcFormula(R::PutX(text, x, sep), sep, &why);
        viaText.status = r.ok ? R::EvalStatus::Value : R::EvalStatus::Failure;
        viaText.value = r.value;
        viaText.reason = why.reason;
        if (r.ok) (void)R::ValueText(r.value, sep);
    } catch (const qv::ArithmeticError& e) {
        viaText.status = R::EvalStatus::ArithmeticError;
        viaText.error = e.kind();
    }

    const R::EvalResult compiled = R::compileFormula(text, sep).evaluate(x);
    if (compiled.status != viaText.status) std::abort();
    if (compiled.status == R::EvalStatus::Value &&
        std::memcmp(&compiled.value, &viaText.value, 10) != 0)  // the 80 bits of the value
        std::abort();
    if (compiled.status == R::EvalStatus::ArithmeticError && compiled.error != viaText.error) std::abort();
    if (compiled.status == R::EvalStatus::Failure && compiled.reason != viaText.reason) std::abort();
    return 0;
}
