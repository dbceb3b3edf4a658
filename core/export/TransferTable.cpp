/*
 * Gives writeTable its progress total, the texts of fixed rows and the choice between number and
 * text cells.
 */
#include "export/TransferTable.h"

#include <algorithm>

namespace qv {

std::uint64_t TransferTable::rowCount() const {
    std::uint64_t n = 0;
    // A null source or negative count adds nothing, matching the rows writeTable's loop visits.
    for (const TransferBlock& b : blocks)
        if (b.rows) n += static_cast<std::uint64_t>(std::max(0, b.rows->rowCount()));
    return n;
}

std::string FixedRows::cell(int col, int row) const {
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return {};
    const auto& r = rows_[static_cast<size_t>(row)];
    // Checked against this row's own length: rows may differ, and those from empty() have no
    // cells.
    if (col < 0 || static_cast<size_t>(col) >= r.size()) return {};
    return r[static_cast<size_t>(col)];
}

std::optional<double> wholeNumber(std::string_view text) {
    bool negative = !text.empty() && text.front() == '-';
    std::string_view digits = negative ? text.substr(1) : text;
    // Bounding the length first keeps v below 10^15, so the loop cannot overflow.
    if (digits.empty() || digits.size() > 15) return std::nullopt;
    if (digits.front() == '0' && (digits.size() > 1 || negative)) return std::nullopt;
    std::int64_t v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return static_cast<double>(negative ? -v : v);
}

}  // namespace qv
