#pragma once
// Where exported workbooks are kept and how they reach the person's spreadsheet
// program. platform/ implements it with the cache folder and the desktop's
// default application; tests give a fake.

#include <filesystem>
#include <string>

namespace qv {

class SpreadsheetDesk {
public:
    virtual ~SpreadsheetDesk() = default;
    // A name for a new workbook of that table that no file has yet, in the folder
    // of exports (made when missing); empty with the reason.
    virtual std::filesystem::path newWorkbookPath(const std::string& tableName, std::string& reason) = 0;
    // Opens the file with the program the desktop has for workbooks; false with
    // the reason when none is registered or it could not be started.
    virtual bool open(const std::filesystem::path& file, std::string& reason) = 0;
};

}  // namespace qv
