#include "forms/ExportTables.h"

#include <algorithm>
#include <memory>

#include "forms/MainForm.h"

namespace qv {

namespace {

// Rows [first, end) of a grid, in the grid's own texts.
class GridRows : public GridSource {
public:
    GridRows(const TStringGrid& grid, int first, int end)
        : grid_(grid), first_(std::clamp(first, 0, grid.RowCount)), end_(std::clamp(end, first_, grid.RowCount)) {}
    int rowCount() const override { return end_ - first_; }
    std::string cell(int col, int row) const override { return grid_.cell(col, first_ + row); }

private:
    const TStringGrid& grid_;
    int first_, end_;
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

TransferTable DivizorsTransfer(const TStringGrid& grid) {
    TransferTable t;
    t.name = "Divizors";
    t.columns = 3;
    const int head = std::min(1, grid.RowCount);
    t.headRows = head;
    t.blocks.push_back({rowsOf(grid, 0, head), {}});
    t.blocks.push_back({rowsOf(grid, head, grid.RowCount), {true, false, true}});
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
    case ExportItem::Divizors: return DivizorsTransfer(form.DivStringGrid1);
    case ExportItem::Simple: return SimpleTransfer(form.SimpleStringGrid1);
    }
    return {};
}

}  // namespace qv
