#pragma once
// Workbooks written with libxlsxwriter in constant-memory mode: each row goes to
// a temporary file as soon as the next one starts, so memory stays flat for a
// table of any length. Every library call's result is checked.

#include "export/WorkbookWriter.h"

namespace qv {

class XlsxWorkbookFactory : public WorkbookFactory {
public:
    std::unique_ptr<WorkbookWriter> create(const std::filesystem::path& file, std::string& reason) override;
};

}  // namespace qv
