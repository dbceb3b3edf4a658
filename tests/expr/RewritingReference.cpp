// The former evaluator, unchanged but for its namespace and the other spellings
// of its functions: the reference for the engine's results.
#include "RewritingReference.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/NumberFormat.h"

namespace qv::reference {

using Recognition::Epsilon;
using Recognition::ValueText;

namespace {

// Used for arcctg and arccot only. A pi typed in a formula has already become a marked number when
// the text arrives here.
constexpr long double Pi = 3.14159265358979323846264338327950288L;
// What the reader puts before a number that follows x, pi or e.
constexpr char DigitMark = '\x03';
// Parentheses nested deeper than this are refused instead of exhausting the stack.
constexpr int MaxDepth = 1000;

// Every operation's result passes here: infinities and NaNs become arithmetic
// errors, and values too small for the type become 0.
long double checked(long double v) {
    // NaN and infinity must be caught here, as the results are written back into the text as
    // numbers. The last test also turns a negative zero into a plain 0.
    if (std::isnan(v)) throw ArithmeticError(ArithmeticErrorKind::InvalidOperation);
    if (std::isinf(v)) throw ArithmeticError(ArithmeticErrorKind::Overflow);
    if (std::fabs(v) < std::numeric_limits<long double>::min()) return 0;
    return v;
}

// The text is the working memory: each stage replaces an operation and its operands by one marked
// number. #2#*sin(#0#) becomes #2#*sin#0#, then #2#*#0#, then #0#. The only member is the
// separator, which stays fixed, so calc can call itself for the content of brackets.
class Evaluator {
public:
    explicit Evaluator(char sep) : sep_(sep) {}

    CalcResult calc(std::string t, int depth) {
        // The whole formula has depth 0 and each bracket adds 1, so 1000 nested brackets are
        // evaluated and 1001 are refused.
        if (depth > MaxDepth) return {};
        if (t.find(DigitMark) != std::string::npos) return {};  // a number after x, pi or e
        // The order of the stages is the precedence of the operations, and each relies on the ones
        // before it: functions() expects its argument as a plain number, with the brackets gone.
        // The first stage that fails ends the evaluation.
        if (!parentheses(t, depth) || !functions(t) || !powers(t) || !products(t)) return {};
        return sums(t);
    }

private:
    char sep_;

    std::optional<long double> read(std::string_view s) const { return parseDecimalNumber(s, sep_); }

    // The number whose opening mark stands at mark (that character is not examined).
    std::optional<long double> takeNumberAfter(std::string& t, size_t mark) const {
        // An operator at the very end of the text gives a mark equal to the size. The start is
        // then moved back to the end, and the number read is an empty text.
        size_t begin = mark + 1;
        if (begin > t.size()) begin = t.size();
        size_t close = t.find('#', begin);
        std::string_view num(t.data() + begin, (close == std::string::npos ? t.size() : close) - begin);
        // This has to come before the erase, because num is a view into the text that is about to
        // change. Without a closing mark the number runs to the end.
        auto v = read(num);
        size_t end = close == std::string::npos ? t.size() : close + 1;
        if (mark < t.size()) t.erase(mark, end - mark);
        return v;
    }

    // The number whose closing mark stands just before the operator at op; the
    // operator then stands where the number's opening mark stood (returned in op).
    std::optional<long double> takeNumberBefore(std::string& t, size_t& op) const {
        // Fewer than two characters cannot hold a number and its closing mark, and op - 2 would
        // wrap around.
        if (op < 2) return std::nullopt;
        // The search starts before the closing mark at op - 1. In #2#* with op = 3 it finds the
        // mark at 0, the number is the one character between, and after the erase the operator
        // stands at 0.
        size_t k = t.rfind('#', op - 2);
        if (k == std::string::npos) return std::nullopt;
        auto v = read(std::string_view(t.data() + k + 1, op - 2 - k));
        if (!v) return std::nullopt;
        t.erase(k, op - k);
        op = k;
        return v;
    }

    // Rounds every intermediate result, since the next step reads the value text and not v itself.
    // 1/3 goes back as 0.333333333333333, so three times that falls short of 1.
    void putNumber(std::string& t, size_t p, long double v) const {
        t.insert(p, "#" + ValueText(v, sep_) + "#");
    }

    bool parentheses(std::string& t, int depth) {
        // Takes the first bracket and evaluates its content by recursion, so inner brackets are
        // dealt with one level down. Each round removes at least one "(" and puts in a number
        // without any, so the loop ends.
        for (size_t p; (p = t.find('(')) != std::string::npos;) {
            int level = 0;
            size_t q = p;
            for (; q < t.size(); ++q) {
                if (t[q] == '(') ++level;
                else if (t[q] == ')' && --level == 0) break;
            }
            // The search ran off the end without finding the partner. The bracket added here makes
            // q a valid index for the erase below; for ((1 each level of the recursion adds its
            // own.
            if (q == t.size()) {
                if (q == p + 1) return false;  // an open bracket with nothing after it
                t.push_back(')');  // missing closing parentheses are supplied
            }
            // For a plain bracket the replacement starts at the bracket. For mod, min and max
            // severalBefore moves start to the name, so that the name disappears together with its
            // arguments.
            size_t start = p;
            CalcResult inner;
            if (const int fn = severalBefore(t, p, start); fn >= 0) {
                if (!several(fn, t.substr(p + 1, q - p - 1), depth, inner)) return false;
            } else {
                inner = calc(t.substr(p + 1, q - p - 1), depth + 1);
            }
            if (!inner.ok) return false;
            t.erase(start, q - start + 1);
            putNumber(t, start, inner.value);
        }
        return true;
    }

    // The position is the function's number: several() treats 0 as mod, 1 as min and anything else
    // as max.
    static constexpr std::string_view SeveralNames[] = {"mod", "min", "max"};

    // The function of several arguments whose name ends at p, and where it starts.
    static int severalBefore(const std::string& t, size_t p, size_t& start) {
        for (int fn = 0; fn < 3; ++fn) {
            const std::string_view name = SeveralNames[fn];
            if (p >= name.size() && std::string_view(t).substr(p - name.size(), name.size()) == name) {
                start = p - name.size();
                return fn;
            }
        }
        return -1;
    }

    // The arguments between ";" not in deeper brackets, each taken in turn.
    bool several(int fn, const std::string& inside, int depth, CalcResult& out) {
        std::vector<std::string> parts(1);
        // Only a ";" at level 0 separates. In max(1;(2;3)) the second part is (2;3) as a whole,
        // and its ";" later makes sums() fail.
        int level = 0;
        for (char c : inside) {
            if (c == '(') ++level;
            else if (c == ')') --level;
            if (c == ';' && level == 0) parts.emplace_back();
            else parts.back().push_back(c);
        }
        if (parts.size() < 2 || (fn == 0 && parts.size() > 2)) return false;  // mod has two
        for (size_t k = 0; k < parts.size(); ++k) {
            CalcResult v = calc(parts[k], depth + 1);
            if (!v.ok) return false;
            // Rounding each argument gives the same value as if it had been written into the text
            // between marks.
            v.value = read(ValueText(v.value, sep_)).value_or(0);  // as its value text
            if (k == 0) {
                out = v;
                continue;
            }
            const long double a = out.value, b = v.value;
            long double r;
            if (fn == 0) {
                if (std::fabs(b) < Epsilon) return false;
                // Rounding the quotient down gives the result the sign of the divisor: mod(-7;3)
                // is -7 - 3*(-3) = 2, and mod(7;-3) is 7 - (-3)*(-3) = -2.
                r = checked(a - checked(b * std::floor(checked(a / b))));
            } else {
                r = fn == 1 ? std::min(a, b) : std::max(a, b);
            }
            out.value = read(ValueText(r, sep_)).value_or(0);  // the value text it is put back as
        }
        return true;
    }

    // The test fails is asked before value is called, and true makes the whole formula a failure
    // without an exception.
    struct Function {
        std::string_view name;
        bool (*fails)(long double);
        long double (*value)(long double);
    };

    // Order matters, because functions() prefers later rows: a name must stand after every name it
    // contains. The size must equal the number of rows, as a spare row would have an empty name,
    // which is found in any text, and null function pointers.
    static const std::array<Function, 28>& table() {
        static const std::array<Function, 28> t{{
            {"sin", [](long double) { return false; }, [](long double v) { return std::sin(v); }},
            {"cos", [](long double) { return false; }, [](long double v) { return std::cos(v); }},
            {"tg", [](long double v) { return std::fabs(std::cos(v)) < Epsilon; },
             [](long double v) { return std::sin(v) / std::cos(v); }},
            {"ctg", [](long double v) { return std::fabs(std::sin(v)) < Epsilon; },
             [](long double v) { return std::cos(v) / std::sin(v); }},
            {"arcsin", [](long double v) { return std::fabs(v) > 1; }, [](long double v) { return std::asin(v); }},
            {"arccos", [](long double v) { return std::fabs(v) > 1; }, [](long double v) { return std::acos(v); }},
            {"arctg", [](long double) { return false; }, [](long double v) { return std::atan(v); }},
            {"arcctg", [](long double) { return false; }, [](long double v) { return Pi / 2 - std::atan(v); }},
            {"abs", [](long double) { return false; }, [](long double v) { return std::fabs(v); }},
            {"ln", [](long double v) { return v < Epsilon; }, [](long double v) { return std::log(v); }},
            {"lg", [](long double v) { return v <= 0; }, [](long double v) { return std::log10(v); }},
            {"exp", [](long double) { return false; }, [](long double v) { return std::exp(v); }},
            // Other spellings, each after every name it contains.
            {"tan", [](long double v) { return std::fabs(std::cos(v)) < Epsilon; },
             [](long double v) { return std::sin(v) / std::cos(v); }},
            {"cot", [](long double v) { return std::fabs(std::sin(v)) < Epsilon; },
             [](long double v) { return std::cos(v) / std::sin(v); }},
            {"asin", [](long double v) { return std::fabs(v) > 1; }, [](long double v) { return std::asin(v); }},
            {"acos", [](long double v) { return std::fabs(v) > 1; }, [](long double v) { return std::acos(v); }},
            {"atan", [](long double) { return false; }, [](long double v) { return std::atan(v); }},
            {"arctan", [](long double) { return false; }, [](long double v) { return std::atan(v); }},
            {"arccot", [](long double) { return false; }, [](long double v) { return Pi / 2 - std::atan(v); }},
            // sqrt(v) as v^(1/2) is done by powers() below.
            {"sqrt", [](long double v) { return v < 0; }, [](long double v) { return power(v, 0.5L); }},
            {"floor", [](long double) { return false; }, [](long double v) { return std::floor(v); }},
            {"ceil", [](long double) { return false; }, [](long double v) { return std::ceil(v); }},
            {"round", [](long double) { return false; }, [](long double v) { return std::round(v); }},
            {"sign", [](long double) { return false; },
             [](long double v) { return v > 0 ? 1.0L : v < 0 ? -1.0L : 0.0L; }},
            {"cbrt", [](long double) { return false; }, [](long double v) { return std::cbrt(v); }},
            {"sinh", [](long double) { return false; }, [](long double v) { return std::sinh(v); }},
            {"cosh", [](long double) { return false; }, [](long double v) { return std::cosh(v); }},
            {"tanh", [](long double) { return false; }, [](long double v) { return std::tanh(v); }},
        }};
        return t;
    }

    bool functions(std::string& t) {
        // A function of several arguments left here had no bracket of arguments.
        for (std::string_view name : SeveralNames)
            if (t.find(name) != std::string::npos) return false;
        for (;;) {
            // Of the names that occur, the one latest in the table goes first, so
            // that "arcsin" is never taken for "sin".
            const Function* chosen = nullptr;
            // The loop does not stop at the first hit, so a later row replaces an earlier one. In
            // arcsin#1# both sin and arcsin are found, and arcsin remains.
            size_t at = std::string::npos;
            for (const Function& f : table())
                if (size_t p = t.find(f.name); p != std::string::npos) {
                    chosen = &f;
                    at = p;
                }
            if (!chosen) return true;
            // The character right after the name is taken for the opening mark without a look. In
            // sinsin#1# this skips an s and tries to read "in" as a number, so the formula fails.
            auto arg = takeNumberAfter(t, at + chosen->name.size());
            if (!arg) return false;
            // The argument lies behind the name, so removing it first has left the position at
            // valid.
            t.erase(at, chosen->name.size());
            if (chosen->fails(*arg)) return false;
            putNumber(t, at, checked(chosen->value(*arg)));
        }
    }

    // Squares the base once for each binary digit of n and multiplies in the squares whose digit
    // is 1. For 3^5, n is 101 in binary, and the result is 3 * 81 = 243.
    static long double integerPower(long double base, long double exponent) {
        auto n = static_cast<std::uint64_t>(std::fabs(exponent));
        long double result = 1, b = base;
        while (n) {
            if (n & 1) result = checked(result * b);
            n >>= 1;
            // No squaring after the last digit: that square is not needed, and it could overflow
            // although the result itself fits.
            if (n) b = checked(b * b);
        }
        // The reciprocal is taken last, so the positive power must fit the type. 10^(-5000)
        // therefore overflows, and 0.5^(-100000) ends in a division by zero because 0.5^100000 has
        // become 0.
        if (exponent < 0) {
            if (result == 0) throw ArithmeticError(ArithmeticErrorKind::DivisionByZero);
            result = checked(1 / result);
        }
        return result;
    }

    // The order decides the special cases: 0^0 is 1 because the exponent is tested first. Whole
    // exponents are multiplied out, which also works for negative bases; the bound keeps that loop
    // to at most 31 rounds.
    static long double power(long double base, long double exponent) {
        if (exponent == 0) return 1;
        if (base == 0 && exponent > 0) return 0;
        if (exponent == std::trunc(exponent) && std::fabs(exponent) <= 2147483647.0L)
            return integerPower(base, exponent);
        if (base < 0) throw ArithmeticError(ArithmeticErrorKind::InvalidOperation);
        return checked(std::exp(checked(exponent * std::log(base))));
    }

    bool powers(std::string& t) {
        // Takes the first "^" each time, so powers group from the left. A minus before the base
        // lies outside the marks and waits for sums().
        for (size_t p; (p = t.find('^')) != std::string::npos;) {
            // The right operand goes first, since erasing behind p leaves p valid. Taking the left
            // one then moves p to where the result belongs.
            auto exponent = takeNumberAfter(t, p + 1);
            if (!exponent) return false;
            auto base = takeNumberBefore(t, p);
            if (!base) return false;
            long double frac = *exponent - std::trunc(*exponent);
            // An exponent within Epsilon of a whole number passes here, yet power() may still
            // throw for it, as with (-2)^(3.000001).
            if (*base < 0 && std::fabs(frac) > Epsilon) return false;
            if (std::fabs(*base) < Epsilon && *exponent < 0) return false;
            t.erase(p, 1);
            putNumber(t, p, power(*base, *exponent));
        }
        return true;
    }

    bool products(std::string& t) {
        // Searching for both signs at once gives them equal rank from left to right, so 8/2/2 is
        // 4/2 = 2.
        for (size_t p; (p = t.find_first_of("*/")) != std::string::npos;) {
            const char op = t[p];
            auto right = takeNumberAfter(t, p + 1);
            if (!right) return false;
            auto left = takeNumberBefore(t, p);
            if (!left) return false;
            long double r;
            if (op == '*') {
                r = checked(*left * *right);
            } else {
                if (std::fabs(*right) < Epsilon) return false;
                r = checked(*left / *right);
            }
            t.erase(p, 1);
            putNumber(t, p, r);
        }
        return true;
    }

    // Last stage: only signs and marked numbers may be left, so any other character, such as a
    // stray ")" or an unknown name, is a failure.
    CalcResult sums(std::string& t) {
        // Reads from a cursor instead of erasing the front, so long sums stay linear.
        long double result = 0;
        size_t i = 0;
        for (;;) {
            // Signs before a number are folded into one, so --1 is 1. None is required: two
            // numbers side by side are added, which is why (1)2 gives 3.
            int sign = 1;
            while (i < t.size() && t[i] != '#') {
                if (t[i] == '-') sign = -sign;
                else if (t[i] != '+') return {};
                ++i;
            }
            // No number follows, as with an empty text or one that ends in a sign.
            if (i >= t.size()) return {};
            size_t close = t.find('#', i + 1);
            std::string_view num(t.data() + i + 1, (close == std::string::npos ? t.size() : close) - i - 1);
            auto v = read(num);
            if (!v) return {};
            result = checked(sign < 0 ? result - *v : result + *v);
            if (close == std::string::npos || close + 1 >= t.size()) return {true, result};
            i = close + 1;
        }
    }
};

}  // namespace

// Expects a prepared text with the value of x already put in. The text is copied because the
// stages rewrite it, and an ArithmeticError passes on to the caller.
CalcResult CalcFormulaByRewriting(std::string_view text, char sep) { return Evaluator(sep).calc(std::string(text), 0); }

}  // namespace qv::reference
