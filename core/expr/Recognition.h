#pragma once
// The expression engine. A formula is normalised into a prepared text in which
// every number, x, pi and e stands between "#" marks, values side by side are
// joined by "*", and bars become abs(...); x is replaced by the text of its value,
// and the evaluator rewrites the text stage by stage until one number is left.
// Every intermediate result is rounded as its 15-digit value text would be.
// The rewriting is done on a linked list of cells (FormulaCompiler.cpp), so its
// time is linear in the length of the text; CompiledFormula.h keeps the steps
// of a prepared formula for evaluating it at many x.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class ArithmeticErrorKind { Overflow, DivisionByZero, InvalidOperation };

// An operation that overflows, divides by zero or is invalid. Distinct from an
// ordinary failure: callers abandon the whole computation.
class ArithmeticError : public std::runtime_error {
public:
    explicit ArithmeticError(ArithmeticErrorKind kind);
    ArithmeticErrorKind kind() const { return kind_; }
    static const char* kindName(ArithmeticErrorKind kind);

private:
    ArithmeticErrorKind kind_;
};

struct CalcResult {
    bool ok = false;
    long double value = 0;  // meaningless when !ok
};

namespace Recognition {

constexpr long double Epsilon = 0.00001L;

// Why a formula did not reduce to a value.
enum class FailureReason : std::uint8_t {
    Empty,                // nothing to evaluate: an empty text, "()" or an argument (";")
    MissingNumberAfter,   // a name, operator or sign (symbol) without a number right after it
    MissingNumberBefore,  // an operator (symbol) without a number right before it
    UnreadableNumber,     // the text between number marks (symbol) is not a number
    OutsideDomain,        // the argument is outside the domain of the function (symbol)
    NegativeBase,         // "^" with a negative base and an exponent that is not whole
    TinyBase,             // "^" with a base below epsilon and a negative exponent
    TinyDivisor,          // "/" by a number below epsilon
    UnexpectedCharacter,  // a character (symbol) that no stage takes, such as ")" without "("
    TooDeep,              // parentheses nested deeper than the engine goes
    TooLong,              // a text longer than the engine takes (MaxFormulaLength)
    UnclosedBracket,      // a bracket (or bar) left open with nothing after it, as in "sin("
    DigitAfterLetter,     // a digit (symbol) right after x, pi or e, as in "x2"
    SeparateArguments,    // a function of several arguments (symbol) given one
    TwoArguments,         // mod (symbol) given one argument or more than two
};

// Longer texts fail at once instead of exhausting memory.
constexpr size_t MaxFormulaLength = size_t{1} << 24;

struct FailureInfo {
    FailureReason reason = FailureReason::Empty;
    size_t position = std::string::npos;  // 0-based in the evaluated text; npos when none
    std::string symbol;
};

// Rewrites text in place into its prepared form; extra holds the letters that
// are variables (graph formulas pass "x"). Never fails. With origins, origins[i] is
// the 0-based position in the original text that prepared character i comes from.
void PrepareFormula(std::string& text, std::string_view extra, char decimalSeparator,
                    std::vector<size_t>* origins = nullptr);

// A copy of a prepared text with every variable x replaced by the value text of x.
std::string PutX(std::string_view prepared, long double x, char decimalSeparator);

// The value of a prepared text; throws ArithmeticError. Time and memory are
// linear in the length of the text. With why, a failure says its reason.
CalcResult CalcFormula(std::string_view text, char decimalSeparator, FailureInfo* why = nullptr);

// The value text of a number.
std::string ValueText(long double v, char decimalSeparator);

}  // namespace Recognition
}  // namespace qv
