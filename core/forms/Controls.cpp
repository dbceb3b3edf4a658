/*
 * Keeps a string grid's cells, either in its own row-major vector or, below the fixed rows, in an
 * attached source. Reads go to whichever holds the row, while writes reach only the grid's own
 * rows. Row numbers passed to a source have FixedRows subtracted, since it counts from its own
 * first row.
 */
#include "forms/Controls.h"

#include <algorithm>
#include <climits>

namespace qv {

void TStringGrid::resize(int cols, int rows) {
    // Only the dense rows are stored; rows of a source are never kept here.
    int stored = Source ? std::min(rows, FixedRows) : rows;
    std::vector<std::string> next(static_cast<size_t>(cols) * static_cast<size_t>(stored));
    for (int r = 0; r < stored && r < RowCount; ++r)
        for (int c = 0; c < cols && c < ColCount; ++c) {
            // The old ColCount still applies here, so it may change only after the loop. Going
            // from 3 to 5 columns, column 1 of row 2 moves from index 7 to 11.
            size_t from = static_cast<size_t>(r) * ColCount + c;
            if (from < Cells.size()) next[static_cast<size_t>(r) * cols + c] = std::move(Cells[from]);
        }
    Cells = std::move(next);
    ColCount = cols;
    RowCount = rows;
    // Columns that remain keep their widths; added ones get 64 pixels.
    ColWidths.resize(static_cast<size_t>(cols), 64);
}

std::string TStringGrid::cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= ColCount || row >= RowCount) return {};
    if (Source && row >= FixedRows) return Source->cell(col, row - FixedRows);
    size_t i = static_cast<size_t>(row) * ColCount + col;
    // Cells may be shorter than the grid, as setCell grows it on demand; what lies past its end
    // reads as empty.
    return i < Cells.size() ? Cells[i] : std::string();
}

std::int64_t TStringGrid::rowTotal() const {
    if (Source && RowCount == INT_MAX) return FixedRows + Source->longRowCount();
    return RowCount;
}

std::string TStringGrid::cellAt(int col, std::int64_t row) const {
    // Without a source, a row too large for an int becomes -1, which cell answers with an empty
    // text.
    if (row <= INT_MAX - 1 || !Source) return cell(col, row <= INT_MAX ? static_cast<int>(row) : -1);
    if (col < 0 || col >= ColCount || row >= rowTotal()) return {};
    return Source->longCell(col, row - FixedRows);
}

std::string TStringGrid::copyText(std::int64_t first, std::int64_t last, int c0, int c1) const {
    std::string out;
    std::int64_t r = first;
    // The fixed rows are the grid's own; the source words the rest.
    for (; r <= last && (r < FixedRows || !Source); ++r) {
        for (int c = c0; c <= c1; ++c) {
            if (c > c0) out += '\t';
            out += cellAt(c, r);
        }
        out += '\n';
    }
    // Rows are left over only when the loop stopped at the source's first row, so Source is set
    // here.
    if (r <= last) out += Source->copyText(r - FixedRows, last - FixedRows, c0, c1);
    return out;
}

void TStringGrid::setCell(int col, int row, std::string text) {
    if (col < 0 || row < 0 || col >= ColCount || row >= RowCount) return;
    if (Source && row >= FixedRows) return;  // rows of a source are read-only
    size_t i = static_cast<size_t>(row) * ColCount + col;
    if (Cells.size() <= i) Cells.resize(i + 1);
    Cells[i] = std::move(text);
}

}  // namespace qv
