#include "math/Gf2Dependencies.h"

#include <algorithm>
#include <bit>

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
    std::vector<std::uint32_t> kept, newColumn(columns, UINT32_MAX);
    for (std::size_t i = 0; i < odd.size(); ++i)
        if (alive[i]) kept.push_back(static_cast<std::uint32_t>(i));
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
        for (std::uint32_t c : odd[kept[r]]) row[newColumn[c] / 64] ^= std::uint64_t{1} << (newColumn[c] % 64);
        row[matrixWords + r / 64] |= std::uint64_t{1} << (r % 64);
    }
    auto bit = [&](std::size_t r, std::size_t c) { return (bits[r * stride + c / 64] >> (c % 64)) & 1; };

    // Forward elimination: the rows left below the last pivot are zero in the
    // matrix, and their history says which rows they are the sum of.
    std::size_t rank = 0;
    for (std::size_t c = 0; c < k && rank < m; ++c) {
        std::size_t pivot = rank;
        while (pivot < m && !bit(pivot, c)) ++pivot;
        if (pivot == m) continue;
        if (pivot != rank)
            std::swap_ranges(&bits[pivot * stride], &bits[pivot * stride] + stride, &bits[rank * stride]);
        const std::uint64_t* p = &bits[rank * stride];
        const std::size_t from = c / 64;
        for (std::size_t r = rank + 1; r < m; ++r) {
            if (!bit(r, c)) continue;
            std::uint64_t* row = &bits[r * stride];
            for (std::size_t w = from; w < stride; ++w) row[w] ^= p[w];
        }
        ++rank;
    }
    std::vector<std::vector<std::uint32_t>> out;
    for (std::size_t r = rank; r < m && out.size() < most; ++r) {
        const std::uint64_t* history = &bits[r * stride + matrixWords];
        std::vector<std::uint32_t> set;
        for (std::size_t w = 0; w < historyWords; ++w)
            for (std::uint64_t v = history[w]; v; v &= v - 1)
                set.push_back(kept[w * 64 + static_cast<std::size_t>(std::countr_zero(v))]);
        std::sort(set.begin(), set.end());
        if (!set.empty()) out.push_back(std::move(set));
    }
    return out;
}

}  // namespace qv
