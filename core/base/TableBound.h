#pragma once
// A bound of the primes and divisors tables as typed: a text that reads as a
// signed 32-bit integer keeps that reading (the divisors table takes a
// negative one as the upper half of the unsigned 32-bit range); any other text
// is read exactly, as the general page reads its number, and must be a whole
// number from 0 to 2^64 - 1.

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

struct TableBound {
    bool narrow = false;      // the text is a signed 32-bit integer
    std::int32_t small = 0;   // its value, when narrow
    std::uint64_t value = 0;  // the value otherwise
};

enum class BoundFailure {
    NoNumber,    // not a number at all
    OutOfRange,  // a number, but negative, fractional or above 2^64 - 1
};

struct BoundReading {
    std::optional<TableBound> bound;
    BoundFailure failure = BoundFailure::NoNumber;
};

BoundReading readTableBound(std::string_view text, char decimalSeparator);

// The bound as the primes table takes it: below 2 is 2.
std::uint64_t primesBound(const TableBound& b);
// The bound as the divisors table takes it: a negative narrow bound is the
// unsigned 32-bit number of the same bits.
std::uint64_t divisorsBound(const TableBound& b);

// The divisors table's range of two bounds, ordered and at least two numbers:
// two narrow bounds make it in unsigned 32-bit numbers, where the second of
// two equal bounds wraps past 2^32 - 1; otherwise the number after, or at
// 2^64 - 1 the one before.
struct BoundRange {
    std::uint64_t from, to;
};
BoundRange divisorsRange(const TableBound& first, const TableBound& last);

}  // namespace qv
