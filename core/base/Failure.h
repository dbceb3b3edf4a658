#pragma once
// A failure carries its kind and a detail (the text that could not be read, a
// file name); the words a person reads are chosen where it is shown, from the
// language file, with built-in English texts as the fallback.

#include <stdexcept>
#include <string>
#include <string_view>

namespace qv {

enum class FailureKind {
    NotAFloat,           // detail: the field's text
    NotAnInteger,        // detail: the field's text
    FloatOverflow,
    FloatDivideByZero,
    EquationEmpty,
    EquationBrackets,     // brackets that do not pair
    EquationTerm,         // detail: a number with a fractional part
    EquationRange,        // detail: a number beyond the signed 32-bit range
    EquationNotLinear,    // detail: the product of two terms with X
    EquationMissingTerm,  // detail: the text up to the place where a term is missing
    EquationNumberAfter,  // detail: X or ")" with the number written right after it
    EquationManyEquals,
    EquationCharacter,    // detail: the character
    EquationCoefficients, // the coefficients or the answer leave the signed 32-bit range
    FileRead,            // detail: file name
    FileWrite,           // detail: file name and reason
    OutOfMemory,         // detail: what was being made
    FileLocked,          // detail: file name; another process held its lock too long
    FileForeignText,     // detail: file name; neither UTF-8 nor Windows-1251, so never rewritten
    FileCodePage,        // detail: file name; a Windows-1251 file and a character it cannot hold
    SetFileDamaged,      // detail: file name of an equation set that does not read
    IntegerTooLong,      // detail: the most digits a field takes
    InputRead,           // detail: the system's reason the standard input did not read
    TextNotUtf8,         // detail: file name; the text for it is not UTF-8
    TextControl,         // detail: file name; the text for it holds a control character
    TextEmpty,           // detail: file name; the text for it is empty
    EntryMissing,        // detail: file name; the entry to delete is not in it
    FolderRead,          // detail: folder name and reason
};
constexpr int FailureKindCount = static_cast<int>(FailureKind::FolderRead) + 1;

class Failure : public std::runtime_error {
public:
    Failure(FailureKind kind, std::string detail = {});
    FailureKind kind() const { return kind_; }
    const std::string& detail() const { return detail_; }

    // The language key of a kind, and its built-in English text, in which "%1"
    // stands for the detail.
    static const char* key(FailureKind kind);
    static const char* builtInText(FailureKind kind);
    // The detail as a box shows it: a person's input quoted within bounds,
    // and no control character raw in any detail.
    static std::string shownDetail(FailureKind kind, const std::string& detail,
                                   std::string_view lengthPattern = "%1 characters");

private:
    FailureKind kind_;
    std::string detail_;
};

}  // namespace qv
