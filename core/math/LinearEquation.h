#pragma once
// The linear solver of the equation page: it rewrites the equation text until
// only signed integer terms remain and adds up the coefficients of X and the
// constants.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace qv {

// An equation the solver cannot handle: a term that is no integer, a product or
// sum beyond the signed 32-bit range, brackets that do not pair, an empty text.
class EquationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LinearSums {
    std::int32_t sumX = 0;  // coefficient of X, reduced, never negative
    std::int32_t sumC = 0;  // the constant: X = sumC / sumX
};

// Removes the leading signed term of s and returns its value.
std::int32_t ExtractTerm(std::string& s);

// The reduced solution fraction of the equation; throws EquationError.
LinearSums SolveLinear(const std::string& equation);

}  // namespace qv
