// The linear solver on any text: it solves or refuses with an EquationError.
// A solution is a reduced fraction with a positive denominator, or 0/0 and
// c/0 for "every X" and "no X".

#include <cstdlib>
#include <numeric>

#include "FuzzInput.h"
#include "math/LinearEquation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv::fuzz::Input in(data, size);
    try {
        qv::LinearSums s = qv::SolveLinear(in.rest());
        if (s.sumX < 0) std::abort();
        if (s.sumX != 0 && std::gcd(static_cast<std::int64_t>(s.sumX), static_cast<std::int64_t>(s.sumC)) != 1)
            std::abort();
    } catch (const qv::EquationError&) {
    }
    return 0;
}
