#pragma once
// Factor lists of 32-bit numbers and the greatest common divisor built on them.

#include <array>
#include <cstdint>

namespace qv {

// Prime factors in non-decreasing order, each repeated by its multiplicity.
// Thirty entries always suffice for a 32-bit value (2^30 has thirty).
struct TFactorList {
    std::array<std::int32_t, 30> items{};
    std::int32_t count = 0;
};

// The plain loop: d from 2 upward while the remaining quotient is at least d,
// one step at least. 1 gives nothing, 0 gives {2}, a negative n gives {2} when
// even and nothing when odd. Any way of finding the prime factors of a
// positive n gives the same list, so it is found the fast way.
TFactorList Factorize(std::int32_t n);

// Greatest common divisor by merging the factor lists of |a| and |b|. With a
// zero operand it is the other operand's magnitude (0 for two zeros).
// Returned in 64 bits: the magnitude of -2147483648 does not fit 32.
std::int64_t FactorGcd(std::int32_t a, std::int32_t b);

// Least common multiple of |a| and |b|, exactly, in 64 bits; 0 when either is 0.
std::int64_t LeastCommonMultiple(std::int32_t a, std::int32_t b);

// The prime factors of n in non-decreasing order with their multiplicities
// (none for 0 and 1); returns their count. Small primes are divided out, what
// remains is split by Pollard's rho and told prime by a Miller-Rabin test that
// is exact for every 32-bit number.
int primeFactors(std::uint32_t n, std::uint32_t (&out)[32]);

// Exact primality of a 32-bit number.
bool isPrime32(std::uint32_t n);

}  // namespace qv
