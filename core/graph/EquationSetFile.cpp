#include "graph/EquationSetFile.h"

#include <system_error>

#include "base/DecimalText.h"
#include "base/FileRead.h"
#include "base/NumberFormat.h"
#include "base/ProgramPaths.h"
#include "base/TextFile.h"

namespace qv {

bool hasBadNameCharacter(std::string_view name) {
    // Control characters too: a line break or an escape sequence in a name
    // would break the history's lines and every list that prints the name.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    // Bytes of another encoding would not name the same file once the list is read back.
    if (!isValidUtf8(name)) return true;
    return name.find_first_of(BadNameCharacters) != std::string_view::npos;
}

std::filesystem::path equationSetPath(const std::filesystem::path& home, std::string_view name) {
    return resolveProgramPath(home, "Data\\Equations\\" + std::string(name) + ".qv2");
}

EquationSetRead readEquationSet(const std::filesystem::path& file, char sep) {
    EquationSetRead r;
    // Only a regular file is read, and only up to the limit of the user's files.
    FileRead read = readFileBounded(file, UserFileLimit);
    if (read.status == ReadStatus::Missing) return r;
    if (read.status != ReadStatus::Ok) {
        r.status = EquationSetRead::Unreadable;
        r.problem = read.reason.empty() ? "not a regular file" : read.reason;
        return r;
    }
    decodeTextInPlace(read.data);
    auto lines = std::optional<std::vector<std::string>>(splitLines(read.data));
    r.status = EquationSetRead::Malformed;
    auto count = lines->size() >= 2 ? parseDecimalInt((*lines)[1]) : std::nullopt;
    // A set holds at least one formula: a count of 0 or below is damage.
    if (!count || *count < 1) {
        r.problem = "line 2 is not a number of formulas";
        r.problemLine = 2;
        r.endsEarly = lines->size() < 2;
        return r;
    }
    // Checked before anything is made, so that a count typed into the file by
    // hand cannot ask for memory the lines do not back.
    const size_t needed = 2 + 3 * static_cast<size_t>(*count);
    if (lines->size() < needed) {
        r.problem = std::to_string(*count) + " formulas announced, " + std::to_string(lines->size()) + " lines found";
        r.problemLine = lines->size() + 1;
        r.endsEarly = true;
        return r;
    }
    r.entries.resize(static_cast<size_t>(*count));
    for (size_t k = 0; k < r.entries.size(); ++k) {
        const size_t line = 2 + 3 * k;  // index of the formula line
        r.entries[k].Formula = (*lines)[line];
        for (size_t b = 1; b <= 2; ++b) {
            auto v = parseDecimalNumber((*lines)[line + b], sep);
            if (!v) {
                r.entries.resize(k);
                r.problem = "line " + std::to_string(line + b + 1) + " is not a number";
                r.problemLine = line + b + 1;
                return r;
            }
            (b == 1 ? r.entries[k].FromX : r.entries[k].ToX) = *v;
        }
    }
    r.status = EquationSetRead::Ok;
    return r;
}

}  // namespace qv
