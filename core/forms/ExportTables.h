#pragma once
// The three tables of File > Export, read from the grids as they stand when the
// export runs: "General" (both grids of the general page with the caption of the
// second between them), "Divizors" (the divisors grid with its title row) and
// "Simple" (the primes grid with its current column count).

#include <cstdint>
#include <string>

#include "export/TransferTable.h"
#include "forms/Controls.h"

namespace qv {

class TMainForm;

enum class ExportItem { General, Divizors, Simple };

// Grid 1, an empty row, the caption in column A, grid 2; two columns. Only the
// value column of grid 1 holds numbers: the base rows of grid 2 are digit
// strings of other bases ("1100" in base 2 is no thousand).
TransferTable GeneralTransfer(const TStringGrid& grid1, const std::string& caption, const TStringGrid& grid2);
// Three columns; the title row heads every sheet; numbers and counts are numbers.
// One row a number of [from, from + count): the number, its whole divisor list
// in one cell and the count, however the screen wraps the lists; the lists are
// made again as the rows are written. With no numbers, the grid's rows as they
// stand (the title row and the empty rows of a cleared table).
TransferTable DivizorsTransfer(const TStringGrid& grid, std::uint64_t from, std::uint64_t count,
                               const std::string& zeroText);
// The grid's own column count; every cell is a number.
TransferTable SimpleTransfer(const TStringGrid& grid);

// The table of one menu item. The grids are read, not copied: the table is valid
// while the window is.
TransferTable transferTable(const TMainForm& form, ExportItem item);

}  // namespace qv
