#pragma once
// Equation-set files: "Data\Equations\" + name + ".qv2" in the home folder.
// Line 1 is a header (ignored when read), line 2 the number of formulas, then
// three lines per formula: the formula as typed, its lower and its upper x
// bound. A bound pair of 0 and 0 means all x; lines after the last group are
// ignored. Lines may end with CR LF, CR or LF.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "graph/CurveKind.h"

namespace qv {

// The ten characters no set name may hold; with them a name could leave the
// equations folder ("..", "/", "\") or not be a file name at all.
constexpr std::string_view BadNameCharacters = "\\/:*?\"<>|.";

// One of the ten, or a control character.
bool hasBadNameCharacter(std::string_view name);

// The set's file in the home folder (letter case of the folders ignored).
std::filesystem::path equationSetPath(const std::filesystem::path& home, std::string_view name);

struct EquationSetEntry {
    std::string Formula;
    long double FromX = 0;
    long double ToX = 0;
    CurveKind Kind = CurveKind::Explicit;  // the file holds formulas y = f(x) only
};

struct EquationSetRead {
    enum Status { Ok, Missing, Unreadable, Malformed };
    Status status = Missing;
    std::vector<EquationSetEntry> entries;
    std::string problem;  // what does not read, for Malformed; the system's reason, for Unreadable
    size_t problemLine = 0;  // for Malformed: the 1-based line that does not read or is missing
    bool endsEarly = false;  // for Malformed: lines are missing (problemLine is the first of them)
};

// Missing when the file is not there; Unreadable when it is there but cannot
// be read (a folder, no permission, too large); Malformed when the count is
// not a whole number of at least 1, a bound does not read or lines are missing.
EquationSetRead readEquationSet(const std::filesystem::path& file, char decimalSeparator);

}  // namespace qv
