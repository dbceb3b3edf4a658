#pragma once
// The self-initialising quadratic sieve: a proper factor of a composite of
// about 40 to 300 bits, from relations (Ax + B)^2 = A * g(x) (mod kN) whose
// values g(x) split over a factor base, with one large prime allowed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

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

// For checking the bookkeeping of the partial relations: sieves n with two
// large primes allowed whatever its size, and returns up to `most` of the whole
// relations made from cycles of partial ones: y^2 = value (mod n), the value
// the product of the relation's base primes (-1 among them) and the squares of
// its large primes.
struct CycleRelation {
    BigInteger y, value;
    std::size_t partials = 0;               // relations on the cycle
    std::vector<std::uint64_t> largePrimes;  // each once
};
std::vector<CycleRelation> sieveCycleRelations(const BigInteger& n, std::size_t most);

}  // namespace qv
