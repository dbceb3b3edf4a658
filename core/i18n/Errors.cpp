/*
 * Keeps the built-in name and text of each message key and copies the texts into every new
 * TErrors, where setText can replace them without touching the built-in ones.
 */
#include "i18n/Errors.h"

namespace qv {

namespace {
struct Entry {
    std::string_view name;
    std::string_view text;
};
// Rows stand in the order of ErrorKey, whose value is the index; a row out of place would give its
// key another message.
constexpr std::array<Entry, ErrorKeyCount> kEntries{{
    {"ErrorMain", "Error"},
    {"ErrorNumber", "Error Number"},
    {"ErrorsRegIni", "Register Error"},
    {"ErrorFilePriority", "Priority Error"},
    {"ErrorFileLNG", "FileLNG Error"},
    {"ErrorUser", "Error User"},
    {"ErrorExcel", "Error Excel Run"},
    {"ErrorAbout", "Error About"},
    {"NotFileEqaution", "Not found equation.qv2"},
    {"SaveFileEqaution", "Can't create equation.qv2"},
    {"ErrorFileName", "Error in File Name"},
    {"ErrorFileOpen", "Error File Open"},
}};
}  // namespace

TErrors::TErrors() {
    for (int i = 0; i < ErrorKeyCount; ++i) Texts[i] = std::string(kEntries[i].text);
}

std::string_view TErrors::keyName(ErrorKey k) { return kEntries[static_cast<int>(k)].name; }
std::string_view TErrors::builtInText(ErrorKey k) { return kEntries[static_cast<int>(k)].text; }

}  // namespace qv
