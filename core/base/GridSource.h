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
};

}  // namespace qv
