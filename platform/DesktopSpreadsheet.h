#pragma once
// Exported workbooks on this machine: each a new file in the per-user cache
// folder, opened with the desktop's default application for .xlsx workbooks.

#include <filesystem>
#include <string>

#include "export/SpreadsheetDesk.h"

namespace qv {

inline constexpr const char* XlsxMimeType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// $XDG_CACHE_HOME/Quorvanta2/export, else ~/.cache/Quorvanta2/export.
std::filesystem::path exportFolder();

// The desktop entry that opens files of a MIME type (`xdg-mime query default`);
// empty when none is registered or xdg-mime is missing.
std::string defaultApplicationFor(const std::string& mimeType);

// Opens file with the desktop's default application for mimeType: first asks
// whether there is one at all (xdg-open reports success for a file that nothing
// will open on some desktops), then runs xdg-open and waits a moment for its
// verdict. A program that is still starting by then counts as opened.
bool openWithDefaultApplication(const std::filesystem::path& file, const std::string& mimeType, std::string& reason);

class DesktopSpreadsheet : public SpreadsheetDesk {
public:
    explicit DesktopSpreadsheet(std::filesystem::path folder = exportFolder()) : folder_(std::move(folder)) {}

    // "<table> <date> <time>.xlsx", with " (2)", " (3)", ... when that name is taken.
    std::filesystem::path newWorkbookPath(const std::string& tableName, std::string& reason) override;
    bool open(const std::filesystem::path& file, std::string& reason) override;

private:
    std::filesystem::path folder_;
};

}  // namespace qv
