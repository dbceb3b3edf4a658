#pragma once
// The graph of the sieve's partial relations: each relation is an edge between
// its two large primes (1 standing in for the missing second one). A set of
// relations whose edges close a cycle multiplies to a square in its large
// primes, and so makes one whole relation.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv {

class LargePrimeGraph {
public:
    // Adds the edge between the large primes a and b; returns its index (the
    // edges are numbered in the order they come).
    std::uint32_t add(std::uint64_t a, std::uint64_t b);

    std::size_t edgeCount() const { return edges_.size(); }
    std::pair<std::uint64_t, std::uint64_t> edge(std::uint32_t i) const;

    // How many independent cycles the edges hold: edges - vertices + components.
    std::size_t cycleCount() const { return cycles_; }

    // One cycle for each edge beyond a spanning forest: the indices of its edges,
    // each cycle simple (every vertex on it meets two of its edges). There are
    // cycleCount() of them.
    std::vector<std::vector<std::uint32_t>> cycles() const;

private:
    std::uint32_t vertex(std::uint64_t value);
    std::uint32_t root(std::uint32_t v);

    std::unordered_map<std::uint64_t, std::uint32_t> index_;
    std::vector<std::uint64_t> value_;
    std::vector<std::uint32_t> parent_;  // union and find, for the count as edges come
    std::vector<std::pair<std::uint32_t, std::uint32_t>> edges_;
    std::size_t cycles_ = 0;
};

}  // namespace qv
