// The linear solver on any text: it solves or refuses with a Failure of one
// of the equation kinds. A solution is a reduced fraction with a positive
// denominator, or has no X at all (every X or none).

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
    } catch (const qv::Failure& f) {
        const auto k = static_cast<int>(f.kind());
        if (k < static_cast<int>(qv::FailureKind::EquationEmpty) ||
            k > static_cast<int>(qv::FailureKind::EquationCoefficients))
            std::abort();
    }
    return 0;
}
