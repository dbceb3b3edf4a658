/*
 * Joins each failure kind to a language key and an English text, and makes the exception's message
 * from them. One table serves key, builtInText and the constructor, which fills the text's blank
 * with the detail as shownDetail gives it. The raw detail is kept beside the message, so the words
 * can be made again in another language from kind and detail.
 */
#include "base/Failure.h"

#include "base/PatternText.h"
#include "base/QuotedInput.h"

namespace qv {

namespace {
// One row of the table: key finds the words in a language file, text stands in for them. The rows
// keep the order of the enum, so a new kind needs its row at the same place.
struct Entry {
    const char* key;
    const char* text;
};
// Indexed by FailureKind.
constexpr Entry kEntries[] = {
    {"FailNotAFloat", "'%1' is not a valid floating point value"},
    {"FailNotAnInteger", "'%1' is not a valid integer value"},
    {"FailFloatOverflow", "Floating point overflow"},
    {"FailFloatDivideByZero", "Floating point division by zero"},
    {"FailEquationEmpty", "The equation is empty"},
    {"FailEquationBrackets", "The brackets of the equation do not pair"},
    {"FailEquationTerm", "\"%1\" is not a whole number: the equation takes whole numbers only"},
    {"FailEquationRange",
     "\"%1\" is outside the whole-number range of the equation (-2147483648 to 2147483647)"},
    {"FailEquationNotLinear", "The equation is not linear in X: \"%1\" multiplies two terms that hold X"},
    {"FailEquationMissingTerm", "A number, X or a bracket is missing in \"%1\""},
    {"FailEquationNumberAfter", "Write \"*\" before a number that follows X or a bracket: \"%1\""},
    {"FailEquationManyEquals", "The equation has more than one \"=\""},
    {"FailEquationCharacter", "\"%1\" cannot stand in an equation: use digits, X, +, -, *, brackets and ="},
    {"FailEquationCoefficients",
     "The coefficients of the equation or its answer leave the whole-number range (-2147483648 to 2147483647)"},
    {"FailFileRead", "Cannot read the file %1"},
    {"FailFileWrite", "Cannot write the file %1"},
    {"FailOutOfMemory", "Not enough memory for %1"},
    {"FailFileLocked", "Cannot write the file %1: another program is changing it (waited 5 seconds)"},
    {"FailFileForeignText",
     "The file %1 is neither UTF-8 nor Windows-1251 text: its entries are shown as read, and it is not changed"},
    {"FailFileCodePage",
     "The file %1 is Windows-1251 text, which has no place for a character of the change: it is not changed"},
    {"FailSetFileDamaged", "The equation set file %1 is damaged and cannot be loaded"},
    {"FailIntegerTooLong", "A whole number here has at most %1 digits"},
    {"FailInputRead", "Cannot read the standard input: %1"},
    {"FailTextNotUtf8", "Cannot write the file %1: the text is not UTF-8"},
    {"FailTextControl", "Cannot write the file %1: the text holds a control character"},
    {"FailTextEmpty", "Cannot write the file %1: the text is empty"},
    {"FailEntryMissing", "The file %1 holds no such entry: nothing is deleted"},
    {"FailFolderRead", "Cannot read the folder %1"},
};
}  // namespace

// The base is made before the members, so shownDetail reads detail while it is still whole; the
// move into detail_ comes after.
Failure::Failure(FailureKind kind, std::string detail)
    : std::runtime_error(fillPattern(builtInText(kind), {shownDetail(kind, detail)})), kind_(kind),
      detail_(std::move(detail)) {}

// The kinds listed carry text a person typed and go through quotedInput; lengthPattern matters to
// them alone. A new kind with typed text must join the list, or the default takes it.
std::string Failure::shownDetail(FailureKind kind, const std::string& detail, std::string_view lengthPattern) {
    switch (kind) {
    case FailureKind::NotAFloat:
    case FailureKind::NotAnInteger:
    case FailureKind::EquationTerm:
    case FailureKind::EquationRange:
    case FailureKind::EquationNotLinear:
    case FailureKind::EquationMissingTerm:
    case FailureKind::EquationNumberAfter:
    case FailureKind::EquationCharacter: return quotedInput(detail, 0, lengthPattern);
    default: return visibleText(detail);
    }
}

// The kind is the index itself, so it must be one of the enumerators.
const char* Failure::key(FailureKind kind) { return kEntries[static_cast<int>(kind)].key; }
const char* Failure::builtInText(FailureKind kind) { return kEntries[static_cast<int>(kind)].text; }

}  // namespace qv
