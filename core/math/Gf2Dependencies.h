#pragma once
// The linear algebra of the quadratic sieve: subsets of relations whose
// exponent vectors add up to zero over GF(2).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv {

// rows[i] lists the columns (below `columns`) in which row i has an odd entry;
// a column listed twice cancels. Returns up to `most` distinct non-empty sets
// of row indices (ascending) whose sum is zero, found by removing rows that hold
// a column no other row has and eliminating the rest.
std::vector<std::vector<std::uint32_t>> gf2Dependencies(const std::vector<std::vector<std::uint32_t>>& rows,
                                                        std::uint32_t columns, std::size_t most);

}  // namespace qv
