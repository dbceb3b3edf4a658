#pragma once
// Cell texts of a large table made on demand from compact storage, so that a
// table of millions of rows is never held as strings.

#include <string>

namespace qv {

class GridSource {
public:
    virtual ~GridSource() = default;
    virtual int rowCount() const = 0;
    virtual std::string cell(int col, int row) const = 0;
};

}  // namespace qv
