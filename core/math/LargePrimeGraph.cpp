/*
 * Numbers each distinct 64-bit value on first sight and stores edges as pairs of those numbers.
 * While edges arrive, a union-find forest keeps the cycle count current without any search. Its
 * links are not edges, so listing the cycles builds a separate breadth-first forest from the edge
 * list and closes one cycle for each edge left out of it.
 */
#include "math/LargePrimeGraph.h"

#include <algorithm>

namespace qv {

std::uint32_t LargePrimeGraph::vertex(std::uint64_t value) {
    auto [it, fresh] = index_.try_emplace(value, static_cast<std::uint32_t>(value_.size()));
    if (fresh) {
        value_.push_back(value);
        // A new vertex starts as its own root; its number is also its position in both arrays.
        parent_.push_back(it->second);
    }
    return it->second;
}

std::uint32_t LargePrimeGraph::root(std::uint32_t v) {
    while (parent_[v] != v) {
        // Pointing v at its grandparent shortens the path for later lookups.
        parent_[v] = parent_[parent_[v]];
        v = parent_[v];
    }
    return v;
}

std::uint32_t LargePrimeGraph::add(std::uint64_t a, std::uint64_t b) {
    const std::uint32_t u = vertex(a), v = vertex(b);
    const std::uint32_t ru = root(u), rv = root(v);
    // Ends already connected close a cycle. An edge with a == b does so at once.
    if (ru == rv)
        ++cycles_;
    else
        parent_[ru] = rv;
    edges_.emplace_back(u, v);
    return static_cast<std::uint32_t>(edges_.size() - 1);
}

std::pair<std::uint64_t, std::uint64_t> LargePrimeGraph::edge(std::uint32_t i) const {
    return {value_[edges_[i].first], value_[edges_[i].second]};
}

std::vector<std::vector<std::uint32_t>> LargePrimeGraph::cycles() const {
    const std::uint32_t n = static_cast<std::uint32_t>(value_.size()), none = UINT32_MAX;
    // Adjacency in one array: the edges of vertex v are at start[v] .. start[v + 1].
    std::vector<std::uint32_t> start(n + 1, 0), at;
    for (const auto& [u, v] : edges_) {
        ++start[u + 1];
        // A loop is listed once at its vertex; the fill below must match this count.
        if (v != u) ++start[v + 1];
    }
    for (std::uint32_t v = 0; v < n; ++v) start[v + 1] += start[v];
    at.resize(start[n]);
    {
        std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
        for (std::uint32_t e = 0; e < edges_.size(); ++e) {
            const auto [u, v] = edges_[e];
            at[fill[u]++] = e;
            if (v != u) at[fill[v]++] = e;
        }
    }
    // A spanning forest by breadth-first search: each vertex's edge to its parent and its depth.
    std::vector<std::uint32_t> up(n, none), depth(n, none), queue;
    std::vector<char> inTree(edges_.size(), 0);
    for (std::uint32_t s = 0; s < n; ++s) {
        if (depth[s] != none) continue;
        depth[s] = 0;
        queue.assign(1, s);
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const std::uint32_t v = queue[head];
            for (std::uint32_t k = start[v]; k < start[v + 1]; ++k) {
                const std::uint32_t e = at[k];
                const std::uint32_t w = edges_[e].first == v ? edges_[e].second : edges_[e].first;
                // Skipped loops and parallel edges stay out of the tree, and later give cycles of
                // one or two edges.
                if (depth[w] != none) continue;
                depth[w] = depth[v] + 1;
                up[w] = e;
                inTree[e] = 1;
                queue.push_back(w);
            }
        }
    }
    auto other = [&](std::uint32_t e, std::uint32_t v) { return edges_[e].first == v ? edges_[e].second : edges_[e].first; };
    std::vector<std::vector<std::uint32_t>> out;
    out.reserve(cycles_);
    for (std::uint32_t e = 0; e < edges_.size(); ++e) {
        if (inTree[e]) continue;
        // The edge and the two tree paths from its ends up to where they meet.
        std::vector<std::uint32_t> cycle{e}, back;
        std::uint32_t u = edges_[e].first, v = edges_[e].second;
        while (u != v) {
            // The deeper end climbs, so neither passes the meeting point.
            if (depth[u] >= depth[v]) {
                cycle.push_back(up[u]);
                u = other(up[u], u);
            } else {
                back.push_back(up[v]);
                v = other(up[v], v);
            }
        }
        // Reversing the second path keeps the edges in order around the cycle: edges 0 = (1,7), 1
        // = (1,11), 2 = (7,11) give 2, 0, 1.
        cycle.insert(cycle.end(), back.rbegin(), back.rend());
        out.push_back(std::move(cycle));
    }
    return out;
}

}  // namespace qv
