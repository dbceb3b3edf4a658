#include "math/Gf2Dependencies.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace qv {

namespace {

// The columns of a row that occur an odd number of times, ascending.
std::vector<std::uint32_t> oddColumns(std::vector<std::uint32_t> row, std::uint32_t columns) {
    std::erase_if(row, [&](std::uint32_t c) { return c >= columns; });
    std::sort(row.begin(), row.end());
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < row.size();) {
        std::size_t j = i;
        while (j < row.size() && row[j] == row[i]) ++j;
        if ((j - i) % 2 == 1) out.push_back(row[i]);
        i = j;
    }
    return out;
}


// The elements in exactly one of the two ascending lists, ascending.
std::vector<std::uint32_t> symmetricDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    std::vector<std::uint32_t> out;
    out.reserve(a.size() + b.size());
    std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

// A row of the reduced matrix: its odd columns and the given rows it is the sum of.
struct Merged {
    std::vector<std::uint32_t> columns, rows;
    bool alive;
};

// Columns in more rows than this are dense ones; they are left to the dense step.
constexpr std::uint32_t LightColumn = 200;
// Columns in up to this many rows are eliminated, lightest first, as long as
// the pivot row stays at most this heavy.
constexpr std::uint32_t MergeUpTo = 30, HeaviestPivot = 1000;
// Below this many rows the dense step alone is quicker than merging first.
constexpr std::size_t MergeFrom = 2500;

void mergeLightColumns(std::vector<Merged>& work, const std::vector<std::uint32_t>& weight, std::uint32_t columns) {
    std::vector<char> light(columns, 0);
    for (std::uint32_t c = 0; c < columns; ++c) light[c] = weight[c] > 0 && weight[c] <= LightColumn;
    // The rows holding each light column, kept exact as rows change.
    std::vector<std::vector<std::uint32_t>> holders(columns);
    for (std::uint32_t r = 0; r < work.size(); ++r)
        for (std::uint32_t c : work[r].columns)
            if (light[c]) holders[c].push_back(r);
    auto drop = [&](std::uint32_t c, std::uint32_t r) {
        auto& h = holders[c];
        auto it = std::find(h.begin(), h.end(), r);
        *it = h.back();
        h.pop_back();
    };
    auto removeRow = [&](std::uint32_t r) {
        for (std::uint32_t c : work[r].columns)
            if (light[c]) drop(c, r);
        work[r].alive = false;
        work[r].columns = {};
        work[r].rows = {};
    };
    // Row r += row p.
    auto addRow = [&](std::uint32_t r, std::uint32_t p) {
        const auto& pc = work[p].columns;
        const auto& rc = work[r].columns;
        for (std::uint32_t c : pc)
            if (light[c]) {
                if (std::binary_search(rc.begin(), rc.end(), c))
                    drop(c, r);
                else
                    holders[c].push_back(r);
            }
        work[r].columns = symmetricDifference(rc, pc);
        work[r].rows = symmetricDifference(work[r].rows, work[p].rows);
    };
    for (std::uint32_t most = 1; most <= MergeUpTo; ++most) {
        for (bool again = true; again;) {
            again = false;
            for (std::uint32_t c = 0; c < columns; ++c) {
                if (!light[c] || holders[c].empty() || holders[c].size() > most) continue;
                if (holders[c].size() == 1) {  // in no dependency
                    removeRow(holders[c][0]);
                    again = true;
                    continue;
                }
                const std::vector<std::uint32_t> rows = holders[c];
                std::uint32_t pivot = rows[0];
                for (std::uint32_t r : rows)
                    if (work[r].columns.size() < work[pivot].columns.size()) pivot = r;
                if (work[pivot].columns.size() > HeaviestPivot) continue;
                for (std::uint32_t r : rows)
                    if (r != pivot) addRow(r, pivot);
                removeRow(pivot);
                again = true;
            }
        }
    }
}

}  // namespace

std::vector<std::vector<std::uint32_t>> gf2Dependencies(const std::vector<std::vector<std::uint32_t>>& rows,
                                                        std::uint32_t columns, std::size_t most) {
    std::vector<std::vector<std::uint32_t>> odd;
    odd.reserve(rows.size());
    for (const auto& r : rows) odd.push_back(oddColumns(r, columns));

    // A row holding a column that no other row has is in no dependency: drop
    // it, and again for the columns that this leaves alone.
    std::vector<char> alive(odd.size(), 1);
    std::vector<std::uint32_t> weight(columns);
    for (bool changed = true; changed;) {
        changed = false;
        std::fill(weight.begin(), weight.end(), 0);
        for (std::size_t i = 0; i < odd.size(); ++i)
            if (alive[i])
                for (std::uint32_t c : odd[i]) ++weight[c];
        for (std::size_t i = 0; i < odd.size(); ++i)
            if (alive[i] && std::any_of(odd[i].begin(), odd[i].end(), [&](std::uint32_t c) { return weight[c] == 1; })) {
                alive[i] = 0;
                changed = true;
            }
    }
    // Structured elimination before the dense step: a column in only a few rows
    // is eliminated by adding the lightest of them to the others, which takes
    // away one row and one column, until what is left is small and dense.
    std::vector<Merged> work;
    for (std::size_t i = 0; i < odd.size(); ++i)
        if (alive[i]) work.push_back({std::move(odd[i]), {static_cast<std::uint32_t>(i)}, true});
    if (work.size() >= MergeFrom) mergeLightColumns(work, weight, columns);

    std::vector<std::uint32_t> kept, newColumn(columns, UINT32_MAX);
    std::fill(weight.begin(), weight.end(), 0);
    for (std::size_t i = 0; i < work.size(); ++i)
        if (work[i].alive) {
            kept.push_back(static_cast<std::uint32_t>(i));
            for (std::uint32_t c : work[i].columns) ++weight[c];
        }
    // The heaviest columns first: they are the first pivots, and the fill-in
    // they cause lands in the columns still to come.
    std::vector<std::uint32_t> order;
    for (std::uint32_t c = 0; c < columns; ++c)
        if (weight[c] > 0) order.push_back(c);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return weight[a] > weight[b]; });
    for (std::size_t k = 0; k < order.size(); ++k) newColumn[order[k]] = static_cast<std::uint32_t>(k);

    const std::size_t m = kept.size(), k = order.size();
    const std::size_t matrixWords = (k + 63) / 64, historyWords = (m + 63) / 64, stride = matrixWords + historyWords;
    std::vector<std::uint64_t> bits(m * stride, 0);
    for (std::size_t r = 0; r < m; ++r) {
        std::uint64_t* row = &bits[r * stride];
        for (std::uint32_t c : work[kept[r]].columns) row[newColumn[c] / 64] ^= std::uint64_t{1} << (newColumn[c] % 64);
        row[matrixWords + r / 64] |= std::uint64_t{1} << (r % 64);
    }
    auto bit = [&](std::size_t r, std::size_t c) { return (bits[r * stride + c / 64] >> (c % 64)) & 1; };

    // Forward elimination: the rows left below the last pivot are zero in the
    // matrix, and their history says which rows they are the sum of. Pivots
    // are found eight at a time and reduced against each other; every row
    // below then adds the one sum of them that clears its bits in their
    // columns, looked up in a table of all 256 sums (the "four Russians").
    constexpr std::size_t Group = 8;
    std::vector<std::uint64_t> table((std::size_t{1} << Group) * stride);
    auto addRow = [&](std::size_t r, const std::uint64_t* p, std::size_t from) {
        std::uint64_t* row = &bits[r * stride];
        for (std::size_t w = from; w < stride; ++w) row[w] ^= p[w];
    };
    std::size_t rank = 0;
    for (std::size_t c = 0; c < k && rank < m;) {
        const std::size_t first = rank, from = c / 64;
        std::vector<std::size_t> pivotColumns;
        while (pivotColumns.size() < Group && c < k && rank < m) {
            std::size_t r = rank;
            for (; r < m; ++r) {
                for (std::size_t j = 0; j < pivotColumns.size(); ++j)
                    if (bit(r, pivotColumns[j])) addRow(r, &bits[(first + j) * stride], from);
                if (bit(r, c)) break;
            }
            if (r == m) {
                ++c;
                continue;
            }
            if (r != rank) std::swap_ranges(&bits[r * stride], &bits[r * stride] + stride, &bits[rank * stride]);
            for (std::size_t q = first; q < rank; ++q)
                if (bit(q, c)) addRow(q, &bits[rank * stride], from);
            pivotColumns.push_back(c);
            ++rank;
            ++c;
        }
        const std::size_t t = pivotColumns.size();
        if (t == 0) continue;
        // table[i] = the sum of the pivots whose bits i has.
        std::fill(table.begin() + static_cast<std::ptrdiff_t>(from), table.begin() + static_cast<std::ptrdiff_t>(stride), 0);
        for (std::size_t i = 1; i < (std::size_t{1} << t); ++i) {
            const std::size_t low = static_cast<std::size_t>(std::countr_zero(i));
            const std::uint64_t* a = &table[(i & (i - 1)) * stride];
            const std::uint64_t* b = &bits[(first + low) * stride];
            std::uint64_t* out = &table[i * stride];
            for (std::size_t w = from; w < stride; ++w) out[w] = a[w] ^ b[w];
        }
        for (std::size_t r = rank; r < m; ++r) {
            std::size_t index = 0;
            for (std::size_t j = 0; j < t; ++j) index |= static_cast<std::size_t>(bit(r, pivotColumns[j])) << j;
            if (index) addRow(r, &table[index * stride], from);
        }
    }
    std::vector<std::vector<std::uint32_t>> out;
    std::vector<std::uint8_t> parity(rows.size(), 0);  // bit 0: seen, bit 1: odd
    for (std::size_t r = rank; r < m && out.size() < most; ++r) {
        const std::uint64_t* history = &bits[r * stride + matrixWords];
        // The given rows in an odd number of the merged ones summed.
        std::vector<std::uint32_t> touched, set;
        for (std::size_t w = 0; w < historyWords; ++w)
            for (std::uint64_t v = history[w]; v; v &= v - 1)
                for (std::uint32_t given : work[kept[w * 64 + static_cast<std::size_t>(std::countr_zero(v))]].rows) {
                    if (!parity[given]) touched.push_back(given);
                    parity[given] ^= 2;
                    parity[given] |= 1;
                }
        for (std::uint32_t given : touched) {
            if (parity[given] & 2) set.push_back(given);
            parity[given] = 0;
        }
        std::sort(set.begin(), set.end());
        if (!set.empty()) out.push_back(std::move(set));
    }
    return out;
}

}  // namespace qv
