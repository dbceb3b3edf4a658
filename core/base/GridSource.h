#pragma once
// Cell texts of a large table made on demand from compact storage, so that a
// table of millions of rows is never held as strings.

#include <climits>
#include <cstdint>
#include <string>

namespace qv {

class GridSource {
public:
    virtual ~GridSource() = default;
    virtual int rowCount() const = 0;
    virtual std::string cell(int col, int row) const = 0;

    // A table may hold more rows than an int counts (the divisors of every
    // 32-bit number take billions): these see all of them.
    virtual std::int64_t longRowCount() const { return rowCount(); }
    virtual std::string longCell(int col, std::int64_t row) const {
        return row >= 0 && row <= INT_MAX ? cell(col, static_cast<int>(row)) : std::string();
    }

    // What a copy of rows first to last and columns c0 to c1 gives: a line
    // each, cells apart by tabs. A table whose records span several rows
    // gives a line a record instead, so that a spreadsheet pastes one row each.
    virtual std::string copyText(std::int64_t first, std::int64_t last, int c0, int c1) const {
        std::string out;
        for (std::int64_t r = first; r <= last; ++r) {
            for (int c = c0; c <= c1; ++c) {
                if (c > c0) out += '\t';
                out += longCell(c, r);
            }
            out += '\n';
        }
        return out;
    }
};

}  // namespace qv
