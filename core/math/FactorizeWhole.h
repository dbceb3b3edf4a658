#pragma once
// Prime factorisation of whole numbers of any size: the program's own stages
// (trial division, the quadratic sieve for mid-sized rests, Pollard's rho with
// Brent's cycle search, exact 64-bit routines) and, for what they leave, the
// long stages behind HardFactorer.

#include <functional>
#include <vector>

#include "math/BigInteger.h"
#include "math/HardFactorer.h"

namespace qv {

struct FactorOutcome {
    std::vector<BigInteger> primes;      // non-decreasing, with repetition
    std::vector<BigInteger> unfactored;  // composite rests nobody split, ascending
    bool stopped = false;                // keepGoing said no before the end
};

// The factors of n >= 2. keepGoing is asked every few milliseconds and stops
// the work when it says no; hard may be null (the rests then stay unfactored);
// the long stages use up to `threads` threads.
FactorOutcome factorWhole(const BigInteger& n, HardFactorer* hard, const std::function<bool()>& keepGoing,
                          unsigned threads = 1);

// Only the program's own stages: what they leave is unfactored.
inline FactorOutcome factorOwnStages(const BigInteger& n) {
    return factorWhole(n, nullptr, [] { return true; });
}

}  // namespace qv
