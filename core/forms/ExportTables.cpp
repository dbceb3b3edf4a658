/*
 * Builds the tables that an export writes, each a list of blocks that produce their cell texts on
 * request. Grid blocks read through to the live grid, while the divisor block computes a row when
 * one of its list or count cells is asked for and keeps that row until another is needed. The
 * entry at the end picks the builder for a menu item and feeds it from the main window.
 */
#include "forms/ExportTables.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>
#include <utility>

#include "forms/MainForm.h"
#include "math/DivisorTable.h"

namespace qv {

namespace {

// Rows [first, end) of a grid, in the grid's own texts.
class GridRows : public GridSource {
public:
    // The start is clamped first because the end is clamped against it, so a grid with no rows
    // gives 0 and 0 and the row count is never negative.
    GridRows(const TStringGrid& grid, int first, int end)
        : grid_(grid), first_(std::clamp(first, 0, grid.RowCount)), end_(std::clamp(end, first_, grid.RowCount)) {}
    int rowCount() const override { return end_ - first_; }
    std::string cell(int col, int row) const override { return grid_.cell(col, first_ + row); }

private:
    // Held by reference: the row range is fixed at construction, but texts are read at each call,
    // so the grid must outlive the table.
    const TStringGrid& grid_;
    int first_, end_;
};

// One row a number, made in order from the divisor lists of the range; a row
// asked for out of order starts the lists again there.
class DivisorRangeRows : public GridSource {
public:
    // Rows are counted in int, so a larger count is cut to the int maximum.
    DivisorRangeRows(std::uint64_t from, std::uint64_t count, std::string zeroText)
        : from_(from),
          rows_(static_cast<int>(std::min<std::uint64_t>(count, std::numeric_limits<int>::max()))),
          zeroText_(std::move(zeroText)) {}
    int rowCount() const override { return rows_; }
    std::string cell(int col, int row) const override {
        if (row < 0 || row >= rows_ || col < 0 || col > 2) return {};
        const std::uint64_t n = from_ + static_cast<std::uint64_t>(row);
        if (col == 0) return std::to_string(n);
        // Made before the test for zero, so that the row of 0 also takes its turn in the lists and
        // the next row can continue them.
        make(row);
        if (n == 0) return col == 1 ? zeroText_ : std::string();
        return col == 1 ? list_ : std::to_string(count_);
    }

private:
    void make(int row) const {
        // Columns 1 and 2 of a row share one computation.
        if (row == made_) return;
        // After row 2, row 3 takes the next list, while row 5 or row 1 starts new lists at its own
        // number.
        if (!lists_ || row != made_ + 1) {
            const std::uint64_t first = from_ + static_cast<std::uint64_t>(row);
            lists_ = std::make_unique<DivisorLists>(first, from_ + static_cast<std::uint64_t>(rows_ - 1));
        }
        const auto divisors = lists_->next();
        list_.clear();
        // A 64-bit number has at most 20 digits, so the buffer suffices.
        char text[24];
        for (size_t k = 0; k < divisors.size(); ++k) {
            if (k) list_ += ", ";
            list_.append(text, std::to_chars(text, text + sizeof text, divisors[k]).ptr);
        }
        count_ = divisors.size();
        made_ = row;
    }

    std::uint64_t from_;
    int rows_;
    std::string zeroText_;
    // Mutable because cell() is const yet advances this state.
    mutable std::unique_ptr<DivisorLists> lists_;
    mutable int made_ = -1;
    mutable std::string list_;
    mutable size_t count_ = 0;
};

std::shared_ptr<GridRows> rowsOf(const TStringGrid& grid, int first, int end) {
    return std::make_shared<GridRows>(grid, first, end);
}

}  // namespace

TransferTable GeneralTransfer(const TStringGrid& grid1, const std::string& caption, const TStringGrid& grid2) {
    TransferTable t;
    t.name = "General";
    t.columns = 2;
    t.blocks.push_back({rowsOf(grid1, 0, grid1.RowCount), {false, true}});
    t.blocks.push_back({FixedRows::empty(1), {}});
    t.blocks.push_back({std::make_shared<FixedRows>(std::vector<std::vector<std::string>>{{caption}}), {}});
    t.blocks.push_back({rowsOf(grid2, 0, grid2.RowCount), {}});
    return t;
}

TransferTable DivizorsTransfer(const TStringGrid& grid, std::uint64_t from, std::uint64_t count,
                               const std::string& zeroText) {
    TransferTable t;
    t.name = "Divizors";
    t.columns = 3;
    // A grid without rows yields no title row.
    const int head = std::min(1, grid.RowCount);
    t.headRows = head;
    t.blocks.push_back({rowsOf(grid, 0, head), {}});
    if (count == 0)
        t.blocks.push_back({rowsOf(grid, head, grid.RowCount), {true, false, true}});
    else
        t.blocks.push_back({std::make_shared<DivisorRangeRows>(from, count, zeroText), {true, false, true}});
    return t;
}

TransferTable SimpleTransfer(const TStringGrid& grid) {
    TransferTable t;
    t.name = "Simple";
    t.columns = std::max(0, grid.ColCount);
    t.blocks.push_back({rowsOf(grid, 0, grid.RowCount), std::vector<bool>(static_cast<size_t>(t.columns), true)});
    return t;
}

TransferTable transferTable(const TMainForm& form, ExportItem item) {
    switch (item) {
    case ExportItem::General:
        return GeneralTransfer(form.GeneralStringGrid1, form.GeneralGroupBox3.Caption, form.GeneralStringGrid2);
    case ExportItem::Divizors: {
        const auto& listed = form.listedNumbers();
        return DivizorsTransfer(form.DivStringGrid1, listed.from, listed.count, listed.zeroText);
    }
    case ExportItem::Simple: return SimpleTransfer(form.SimpleStringGrid1);
    }
    return {};
}

}  // namespace qv
