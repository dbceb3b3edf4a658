// The graph of partial relations: its count of independent cycles as edges
// come, and the cycles it hands out on small known graphs and random ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "math/LargePrimeGraph.h"

using namespace qv;

namespace {

using Edges = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

LargePrimeGraph graphOf(const Edges& edges) {
    LargePrimeGraph g;
    for (const auto& [a, b] : edges) g.add(a, b);
    return g;
}

// True when the edges are one simple cycle: every vertex they touch meets
// exactly two of them (a loop counts twice), and they are connected.
bool isSimpleCycle(const LargePrimeGraph& g, const std::vector<std::uint32_t>& cycle) {
    if (cycle.empty()) return false;
    std::map<std::uint64_t, int> degree;
    std::map<std::uint64_t, std::uint64_t> link;  // union and find over the vertices
    auto root = [&](std::uint64_t v) {
        while (link.count(v) && link[v] != v) v = link[v];
        return v;
    };
    for (std::uint32_t e : cycle) {
        const auto [a, b] = g.edge(e);
        ++degree[a];
        ++degree[b];
        if (!link.count(a)) link[a] = a;
        if (!link.count(b)) link[b] = b;
        link[root(a)] = root(b);
    }
    std::set<std::uint64_t> roots;
    for (const auto& [v, d] : degree) {
        if (d != 2) return false;
        roots.insert(root(v));
    }
    return roots.size() == 1;
}

}  // namespace

TEST(LargePrimeGraph, SmallKnownGraphs) {
    struct Case {
        const char* what;
        Edges edges;
        std::vector<std::vector<std::uint32_t>> want;  // each cycle's edges as a set
    } cases[] = {
        {"no edges", {}, {}},
        {"a path has no cycle", {{1, 3}, {3, 5}, {5, 7}}, {}},
        {"one large prime twice", {{1, 5}, {1, 5}}, {{0, 1}}},
        {"two relations with the same pair", {{5, 7}, {5, 7}}, {{0, 1}}},
        {"a triangle through 1", {{1, 3}, {3, 7}, {1, 7}}, {{0, 1, 2}}},
        {"a loop: a square large part on its own", {{11, 11}}, {{0}}},
        {"a square of four with a tail", {{2, 3}, {3, 5}, {5, 7}, {7, 2}, {7, 13}}, {{0, 1, 2, 3}}},
        {"two components, a cycle each", {{1, 3}, {1, 3}, {17, 19}, {19, 23}, {17, 23}}, {{0, 1}, {2, 3, 4}}},
        {"a theta: two independent cycles", {{1, 3}, {3, 5}, {1, 5}, {1, 7}, {7, 5}}, {{0, 1, 2}, {2, 3, 4}}},
    };
    for (const Case& c : cases) {
        const LargePrimeGraph g = graphOf(c.edges);
        EXPECT_EQ(g.cycleCount(), c.want.size()) << c.what;
        auto got = g.cycles();
        ASSERT_EQ(got.size(), c.want.size()) << c.what;
        for (auto& cycle : got) {
            EXPECT_TRUE(isSimpleCycle(g, cycle)) << c.what;
            std::sort(cycle.begin(), cycle.end());
        }
        std::sort(got.begin(), got.end());
        auto want = c.want;
        std::sort(want.begin(), want.end());
        // The theta's cycles depend on the spanning tree; the count and their
        // being simple and independent are what matter there.
        if (std::string(c.what).find("theta") == std::string::npos) {
            EXPECT_EQ(got, want) << c.what;
        }
    }
}

// Random graphs shaped like the sieve's: many vertices of small degree and 1
// joined to many. The count follows edges - vertices + components, and the
// cycles are simple and independent over GF(2).
TEST(LargePrimeGraph, RandomGraphsCountAndIndependence) {
    std::mt19937_64 rng(71);
    for (int round = 0; round < 30; ++round) {
        const std::uint64_t vertices = 10 + rng() % 200;
        const std::size_t edges = rng() % (2 * vertices);
        LargePrimeGraph g;
        std::map<std::uint64_t, std::uint64_t> link;
        auto root = [&](std::uint64_t v) {
            while (link[v] != v) v = link[v];
            return v;
        };
        std::size_t components = 0;
        for (std::size_t e = 0; e < edges; ++e) {
            const std::uint64_t a = rng() % 3 == 0 ? 1 : 1 + rng() % vertices, b = 1 + rng() % vertices;
            g.add(a, b);
            for (std::uint64_t v : {a, b})
                if (!link.count(v)) {
                    link[v] = v;
                    ++components;
                }
            if (root(a) != root(b)) {
                link[root(a)] = root(b);
                --components;
            }
        }
        ASSERT_EQ(g.edgeCount(), edges);
        EXPECT_EQ(g.cycleCount(), edges - link.size() + components) << round;
        const auto cycles = g.cycles();
        ASSERT_EQ(cycles.size(), g.cycleCount()) << round;
        // Independence: elimination over GF(2) of the cycles as edge sets keeps them all.
        std::vector<std::vector<char>> rows;
        for (const auto& cycle : cycles) {
            EXPECT_TRUE(isSimpleCycle(g, cycle)) << round;
            std::vector<char> row(edges, 0);
            for (std::uint32_t e : cycle) row[e] ^= 1;
            rows.push_back(row);
        }
        std::size_t rank = 0;
        for (std::size_t c = 0; c < edges && rank < rows.size(); ++c) {
            std::size_t p = rank;
            while (p < rows.size() && !rows[p][c]) ++p;
            if (p == rows.size()) continue;
            std::swap(rows[p], rows[rank]);
            for (std::size_t r = rank + 1; r < rows.size(); ++r)
                if (rows[r][c])
                    for (std::size_t k = 0; k < edges; ++k) rows[r][k] ^= rows[rank][k];
            ++rank;
        }
        EXPECT_EQ(rank, cycles.size()) << round;
    }
}
