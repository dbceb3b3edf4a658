// The formula engine on any text: normalising, putting in x and evaluating
// may refuse (a failure or an arithmetic error) but never crash or hang.
// First byte: bit 0 picks the decimal separator, bit 1 a graph formula (with
// x) or a field's formula, bits 2 to 4 the value of x.

#include "FuzzInput.h"
#include "expr/Recognition.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv::fuzz::Input in(data, size);
    const std::uint8_t flags = in.byte();
    const char sep = flags & 1 ? ',' : '.';
    const bool graph = flags & 2;
    static const long double xs[] = {0, 1, -1, 0.5L, -2.5L, 1e300L, -1e-300L, 123456789.125L};
    const long double x = xs[(flags >> 2) & 7];
    std::string text = in.rest();
    qv::Recognition::PrepareFormula(text, graph ? "x" : "", sep);
    try {
        qv::CalcResult r = qv::Recognition::CalcFormula(qv::Recognition::PutX(text, graph ? x : 0, sep), sep);
        if (r.ok) (void)qv::Recognition::ValueText(r.value, sep);
    } catch (const qv::ArithmeticError&) {
    }
    return 0;
}
