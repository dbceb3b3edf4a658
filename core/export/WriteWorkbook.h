#pragma once
// Writing a transfer table into a workbook: sheet by sheet, row by row, with
// progress and a stop check at intervals, and the file put in place only when
// every step succeeded.

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/AtomicWrite.h"
#include "export/TransferTable.h"
#include "export/WorkbookWriter.h"

namespace qv {

// The rows and columns one worksheet holds.
constexpr std::uint32_t SheetRows = 1048576;
constexpr int SheetColumns = 16384;
// Rows written between two progress reports.
constexpr std::uint64_t ProgressRows = 1000;

class ExportProgress {
public:
    virtual ~ExportProgress() = default;
    // done of total table rows are written.
    virtual void rowsWritten(std::uint64_t done, std::uint64_t total) = 0;
    virtual bool stopRequested() = 0;
};

enum class WriteResult { Written, Stopped, Failed };

// Writes the table into the workbook, without closing it. A table longer than a
// sheet continues on further sheets named "<name> 2", "<name> 3", ..., each
// starting with the table's head rows. sheetRows is the sheet's capacity.
WriteResult writeTable(const TransferTable& table, WorkbookWriter& book, ExportProgress* progress, std::string& reason,
                       std::uint32_t sheetRows = SheetRows);

// Writes the table as a workbook into a temporary beside target and renames it
// over target once the workbook is closed. Anything else (a failure at any
// step, a stop) leaves no file behind.
WriteResult writeWorkbookFile(const TransferTable& table, const std::filesystem::path& target, AtomicWriter& files,
                              WorkbookFactory& books, ExportProgress* progress, std::string& reason);

}  // namespace qv
