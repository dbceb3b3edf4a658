#pragma once
// The self-initialising quadratic sieve: a proper factor of a composite of
// about 40 to 300 bits, from relations (Ax + B)^2 = A * g(x) (mod kN) whose
// values g(x) split over a factor base, with one large prime allowed.

#include <cstddef>
#include <functional>

#include "math/BigInteger.h"

namespace qv {

struct SieveControl {
    unsigned threads = 1;
    // Asked from the calling thread every few milliseconds; false stops the work.
    std::function<bool()> keepGoing;
};

constexpr std::size_t SieveLeastBits = 40, SieveMostBits = 300;

// A proper factor of the odd composite n (not a perfect power, between the
// bit sizes above); 0 when stopped or out of range.
BigInteger sieveFactor(const BigInteger& n, const SieveControl& control);

}  // namespace qv
