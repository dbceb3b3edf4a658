#pragma once
// The expression engine. A formula is normalised into a prepared text in which
// every number stands between "#" marks, x is replaced by the text of its value,
// and the evaluator rewrites the text stage by stage until one number is left.
// Every intermediate result passes through its 15-digit value text.

#include <stdexcept>
#include <string>
#include <string_view>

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

// Rewrites text in place into its prepared form; extra holds further number
// characters (graph formulas pass "x"). Never fails.
void PrepareFormula(std::string& text, std::string_view extra, char decimalSeparator);

// A copy of a prepared text with every variable x replaced by the value text of x.
std::string PutX(std::string_view prepared, long double x, char decimalSeparator);

// The value of a prepared text; throws ArithmeticError.
CalcResult CalcFormula(std::string_view text, char decimalSeparator);

// The value text of a number.
std::string ValueText(long double v, char decimalSeparator);

}  // namespace Recognition
}  // namespace qv
