#pragma once
// Prime factors and primality of 64-bit numbers: small primes divided out,
// Pollard's rho with Brent's cycle search in Montgomery arithmetic for what
// remains, and a Miller-Rabin test that is exact for every 64-bit number.

#include <cstdint>
#include <vector>

namespace qv {

// The prime factors of n in non-decreasing order, each repeated by its
// multiplicity (none for 0 and 1); returns their count (2^63 has 63).
int primeFactors64(std::uint64_t n, std::uint64_t (&out)[64]);

// Every divisor of n >= 1, ascending (at most 184,320 below 2^64).
std::vector<std::uint64_t> divisorsOf64(std::uint64_t n);

// Exact primality of a 64-bit number.
bool isPrime64(std::uint64_t n);

}  // namespace qv
