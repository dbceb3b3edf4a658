#pragma once
// A spreadsheet file written cell by cell, one row after the other: the only
// order a constant-memory writer accepts, and the one that keeps a table of
// millions of rows out of memory. platform/ implements it with libxlsxwriter.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace qv {

class WorkbookWriter {
public:
    // Destroying the writer without a successful close() drops the workbook.
    virtual ~WorkbookWriter() = default;
    // Starts a worksheet; the cells that follow go there.
    virtual bool beginSheet(const std::string& name) = 0;
    // Rows and columns count from 0 within the current sheet; rows only ascend.
    virtual bool writeNumber(std::uint32_t row, int col, double value) = 0;
    virtual bool writeText(std::uint32_t row, int col, const std::string& text) = 0;
    // Writes the file. The writer takes no further call, whatever the result.
    virtual bool close() = 0;
    // Why the last call failed.
    virtual std::string failure() const = 0;
};

class WorkbookFactory {
public:
    virtual ~WorkbookFactory() = default;
    // A new workbook to be written to file; nullptr with the reason.
    virtual std::unique_ptr<WorkbookWriter> create(const std::filesystem::path& file, std::string& reason) = 0;
};

}  // namespace qv
