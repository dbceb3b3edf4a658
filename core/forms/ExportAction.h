#pragma once
// File > Export: one table of the main window written as a new workbook and
// handed to the person's spreadsheet program, with progress and Stop for long
// tables; and the same workbook into a named file for the command line.
//
// The status bar's first panel shows the progress while rows are written and
// then the saved file's name, its whole path as the tool tip, so that a
// workbook that could not be opened is still found; a workbook that no
// program opened is named in its box. Any failure is the ErrorExcel box; a failed or stopped export
// leaves no file behind and puts the earlier status text back.

#include <filesystem>
#include <string>

#include "base/AtomicWrite.h"
#include "export/SpreadsheetDesk.h"
#include "export/WorkbookWriter.h"
#include "export/WriteWorkbook.h"
#include "forms/AppState.h"
#include "forms/Controls.h"
#include "forms/ExportTables.h"
#include "forms/Host.h"

namespace qv {

class TMainForm;

struct ExportServices {
    AtomicWriter& files;
    WorkbookFactory& books;
    SpreadsheetDesk* desk = nullptr;  // needed only to hand a workbook over
};

struct ExportOutcome {
    WriteResult result = WriteResult::Failed;
    std::filesystem::path file;  // the workbook written
    bool opened = false;         // the spreadsheet program was started on it
    std::string reason;          // why it failed
};

// Writes a new workbook into the desk's folder and opens it. Every export makes
// a new file; a failure to open it keeps the file. The stop flag is lowered
// before the rows are written and after.
ExportOutcome ExportToSpreadsheet(const TransferTable& table, Host& host, AppState& app, TStatusBar& status,
                                  ExportServices& services);
// Writes the workbook to file (replacing it), opening nothing.
ExportOutcome ExportToFile(const TransferTable& table, const std::filesystem::path& file, Host& host, AppState& app,
                           TStatusBar& status, ExportServices& services);

// The same for a menu item of the main window: its table, host, state and status bar.
ExportOutcome ExportToSpreadsheet(TMainForm& form, ExportItem item, ExportServices& services);
ExportOutcome ExportToFile(TMainForm& form, ExportItem item, const std::filesystem::path& file,
                           ExportServices& services);

// "Exporting: 3000 of 1000001 (0%)"
std::string exportProgressText(const Language& L, std::uint64_t done, std::uint64_t total);
// "Workbook saved: /path/General 2024-05-01 12-00-00.xlsx"
std::string exportSavedText(const Language& L, const std::filesystem::path& file);

}  // namespace qv
