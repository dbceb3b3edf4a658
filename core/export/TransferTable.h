#pragma once
// What one export copies into a workbook: blocks of rows one below the other,
// each read from a source of cell texts as it is written, never copied whole.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/GridSource.h"

namespace qv {

struct TransferBlock {
    std::shared_ptr<const GridSource> rows;
    // Columns whose whole numbers go into the sheet as numbers, so that they can
    // be sorted and summed; every other cell goes as text.
    std::vector<bool> numberColumns;

    bool isNumberColumn(int col) const {
        return col >= 0 && static_cast<size_t>(col) < numberColumns.size() && numberColumns[static_cast<size_t>(col)];
    }
};

struct TransferTable {
    // Name of the first sheet (further sheets add " 2", " 3", ...) and of the file.
    std::string name;
    int columns = 0;
    // The first headRows rows of the table head every further sheet again.
    int headRows = 0;
    std::vector<TransferBlock> blocks;

    std::uint64_t rowCount() const;
};

// Rows of fixed texts between the grids: an empty separator, a caption.
class FixedRows : public GridSource {
public:
    explicit FixedRows(std::vector<std::vector<std::string>> rows) : rows_(std::move(rows)) {}
    static std::shared_ptr<FixedRows> empty(int count) {
        return std::make_shared<FixedRows>(std::vector<std::vector<std::string>>(static_cast<size_t>(count)));
    }
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    std::string cell(int col, int row) const override;

private:
    std::vector<std::vector<std::string>> rows_;
};

// The value of a text that is a whole decimal number as the grid writes one: an
// optional "-", then "0" or up to 15 digits without a leading zero, so that the
// number is exact in a double and shows in the sheet as the same text. Anything
// else ("007", "-0", "1E20", "3,5", a list) stays text.
std::optional<double> wholeNumber(std::string_view text);

}  // namespace qv
