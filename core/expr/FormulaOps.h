#pragma once
// The arithmetic of one evaluation step, shared by the text route and the
// compiled form so that both compute every value with the same operations.
// Internal to the engine.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "expr/ExtendedBits.h"
#include "expr/QuickTrig.h"
#include "expr/Recognition.h"
#include "expr/ValueRounding.h"

namespace qv::Recognition::ops {

enum class Status : std::uint8_t { Ok, Fail, Overflow, DivisionByZero, InvalidOperation };

inline ArithmeticErrorKind errorKind(Status s) {
    switch (s) {
    case Status::Overflow: return ArithmeticErrorKind::Overflow;
    case Status::DivisionByZero: return ArithmeticErrorKind::DivisionByZero;
    default: return ArithmeticErrorKind::InvalidOperation;
    }
}

inline Status statusOf(ArithmeticErrorKind k) {
    switch (k) {
    case ArithmeticErrorKind::Overflow: return Status::Overflow;
    case ArithmeticErrorKind::DivisionByZero: return Status::DivisionByZero;
    case ArithmeticErrorKind::InvalidOperation: return Status::InvalidOperation;
    }
    return Status::InvalidOperation;
}

// Every operation's result passes here: infinities and NaNs are arithmetic
// errors, and values too small for the type become 0.
inline Status checked(long double& v) {
    if (std::isnan(v)) return Status::InvalidOperation;
    if (std::isinf(v)) return Status::Overflow;
    if (std::fabs(v) < std::numeric_limits<long double>::min()) v = 0;
    return Status::Ok;
}

constexpr long double Pi = 3.14159265358979323846264338327950288L;

// The x of "exp" is a letter of that name, never the variable.
inline bool isExpX(std::string_view s, size_t i) {
    return s[i] == 'x' && i > 0 && i + 1 < s.size() && s[i - 1] == 'e' && s[i + 1] == 'p';
}

// The function table in its order: the search takes the latest row first, so
// that "arcsin" is never taken for "sin". The rows from "tan" on are other
// spellings people type; each stands after every name it contains ("atan"
// after "tan", "asin" after "sin"), and no earlier name contains one of them.
enum class Function : int {
    Sin, Cos, Tg, Ctg, Arcsin, Arccos, Arctg, Arcctg, Abs, Ln, Lg, Exp, Sqrt,
    Floor, Ceil, Round, Sign, Cbrt, Sinh, Cosh, Tanh
};
constexpr int FunctionCount = 28;
constexpr std::string_view FunctionName[FunctionCount] = {
    "sin", "cos",  "tg",   "ctg",  "arcsin", "arccos", "arctg",  "arcctg", "abs",  "ln",
    "lg",  "exp",  "tan",  "cot",  "asin",   "acos",   "atan",   "arctan", "arccot", "sqrt",
    "floor", "ceil", "round", "sign", "cbrt", "sinh", "cosh", "tanh"};

// The function each row names.
constexpr Function FunctionOf[FunctionCount] = {
    Function::Sin,    Function::Cos,    Function::Tg,     Function::Ctg,    Function::Arcsin,
    Function::Arccos, Function::Arctg,  Function::Arcctg, Function::Abs,    Function::Ln,
    Function::Lg,     Function::Exp,    Function::Tg,     Function::Ctg,    Function::Arcsin,
    Function::Arccos, Function::Arctg,  Function::Arctg,  Function::Arcctg, Function::Sqrt,
    Function::Floor,  Function::Ceil,   Function::Round,  Function::Sign,   Function::Cbrt,
    Function::Sinh,   Function::Cosh,   Function::Tanh};

inline Status power(long double base, long double exponent, long double& out);

// Why a power step fails, when it does.
enum class PowerFailure : std::uint8_t { None, NegativeBase, TinyBase };

inline PowerFailure powerGuard(long double base, long double exponent) {
    const long double frac = exponent - truncated(exponent);
    if (base < 0 && std::fabs(frac) > Epsilon) return PowerFailure::NegativeBase;
    if (std::fabs(base) < Epsilon && exponent < 0) return PowerFailure::TinyBase;
    return PowerFailure::None;
}

// The sines and cosines below keep the library's value text: every result is
// rounded to 15 digits before it is used, so the quick value serves wherever
// the library's, a few units in the last place away, cannot round otherwise.
inline long double sine(long double v) {
    long double y;
    if (quickSine(v, y) && roundsAlikeWithin(y, QuickTrigSlack)) return y;
    return std::sin(v);
}

inline long double cosine(long double v) {
    long double y;
    if (quickCosine(v, y) && roundsAlikeWithin(y, QuickTrigSlack)) return y;
    return std::cos(v);
}

// A quotient of the two carries both errors and one more rounding.
constexpr unsigned QuotientSlack = 2 * QuickTrigSlack + 4;

// num / den of the sine and cosine of v (tangent: num the sine), Fail where
// |den| < Epsilon. The quick pair decides only where the divisor is clear of
// Epsilon and the quotient's text is certain.
inline Status trigQuotient(long double v, bool tangent, long double& out) {
    long double s, c;
    if (quickSineCosine(v, s, c)) {
        const long double num = tangent ? s : c, den = tangent ? c : s;
        if (std::fabs(std::fabs(den) - Epsilon) > Epsilon * 0x1p-40L) {
            if (std::fabs(den) < Epsilon) return Status::Fail;
            out = num / den;
            if (roundsAlikeWithin(out, QuotientSlack)) return Status::Ok;
        }
    }
    const long double num = tangent ? std::sin(v) : std::cos(v), den = tangent ? std::cos(v) : std::sin(v);
    if (std::fabs(den) < Epsilon) return Status::Fail;
    out = num / den;
    return Status::Ok;
}

// The function of row fn applied to v: Fail outside its domain.
inline Status function(int fn, long double v, long double& out) {
    switch (FunctionOf[fn]) {
    case Function::Sin: out = sine(v); break;
    case Function::Cos: out = cosine(v); break;
    case Function::Tg:
    case Function::Ctg:
        if (Status s = trigQuotient(v, FunctionOf[fn] == Function::Tg, out); s != Status::Ok) return s;
        break;
    case Function::Arcsin:
        if (std::fabs(v) > 1) return Status::Fail;
        out = std::asin(v);
        break;
    case Function::Arccos:
        if (std::fabs(v) > 1) return Status::Fail;
        out = std::acos(v);
        break;
    case Function::Arctg: out = std::atan(v); break;
    case Function::Arcctg: out = Pi / 2 - std::atan(v); break;
    case Function::Abs: out = std::fabs(v); break;
    case Function::Ln:
        if (v < Epsilon) return Status::Fail;
        out = std::log(v);
        break;
    case Function::Lg:
        if (v <= 0) return Status::Fail;
        out = std::log10(v);
        break;
    case Function::Exp: out = std::exp(v); break;
    case Function::Sqrt:
        // sqrt(v) is v^(1/2) step for step: 1/2 is the exact 0.5, and the
        // power's own guard and rule give the value or the failure.
        if (powerGuard(v, 0.5L) != PowerFailure::None) return Status::Fail;
        return power(v, 0.5L, out);
    case Function::Floor: out = std::floor(v); break;
    case Function::Ceil: out = std::ceil(v); break;
    case Function::Round: out = std::round(v); break;  // halves away from 0
    case Function::Sign: out = v > 0 ? 1 : v < 0 ? -1 : 0; break;
    case Function::Cbrt: out = std::cbrt(v); break;
    case Function::Sinh: out = std::sinh(v); break;
    case Function::Cosh: out = std::cosh(v); break;
    case Function::Tanh: out = std::tanh(v); break;
    }
    return checked(out);
}

inline Status integerPower(long double base, long double exponent, long double& out) {
    std::uint64_t n = wholeBits(std::fabs(exponent));  // a whole number below 2^31
    long double result = 1, b = base;
    while (n) {
        if (n & 1) {
            result = result * b;
            if (Status s = checked(result); s != Status::Ok) return s;
        }
        n >>= 1;
        if (n) {
            b = b * b;
            if (Status s = checked(b); s != Status::Ok) return s;
        }
    }
    if (exponent < 0) {
        if (result == 0) return Status::DivisionByZero;
        result = 1 / result;
        if (Status s = checked(result); s != Status::Ok) return s;
    }
    out = result;
    return Status::Ok;
}

// The power of a base and an exponent that passed powerGuard.
inline Status power(long double base, long double exponent, long double& out) {
    if (exponent == 0) {
        out = 1;
        return Status::Ok;
    }
    if (base == 0 && exponent > 0) {
        out = 0;
        return Status::Ok;
    }
    if (exponent == truncated(exponent) && std::fabs(exponent) <= 2147483647.0L)
        return integerPower(base, exponent, out);
    if (base < 0) return Status::InvalidOperation;
    long double p = exponent * std::log(base);
    if (Status s = checked(p); s != Status::Ok) return s;
    out = std::exp(p);
    return checked(out);
}

inline Status multiply(long double l, long double r, long double& out) {
    out = l * r;
    return checked(out);
}

// Fail for a divisor below epsilon.
inline Status divide(long double l, long double r, long double& out) {
    if (std::fabs(r) < Epsilon) return Status::Fail;
    out = l / r;
    return checked(out);
}

inline Status accumulate(long double& acc, bool negative, long double v) {
    acc = negative ? acc - v : acc + v;
    return checked(acc);
}

}  // namespace qv::Recognition::ops
