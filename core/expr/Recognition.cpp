#include "expr/Recognition.h"

#include "base/AsciiCase.h"
#include "base/NumberFormat.h"
#include "expr/FormulaEvaluation.h"
#include "expr/FormulaOps.h"
#include "expr/FormulaProgram.h"
#include "expr/ValueRounding.h"

namespace qv {

ArithmeticError::ArithmeticError(ArithmeticErrorKind kind) : std::runtime_error(kindName(kind)), kind_(kind) {}

const char* ArithmeticError::kindName(ArithmeticErrorKind kind) {
    switch (kind) {
    case ArithmeticErrorKind::Overflow: return "overflow";
    case ArithmeticErrorKind::DivisionByZero: return "division by zero";
    case ArithmeticErrorKind::InvalidOperation: return "invalid operation";
    }
    return "arithmetic error";
}

namespace Recognition {

std::string ValueText(long double v, char sep) {
    std::string out;
    appendValueText(out, v, sep);
    return out;
}

void PrepareFormula(std::string& text, std::string_view extra, char sep, std::vector<size_t>* origins) {
    detail::prepareText(text, extra, sep, origins, false);
}

void detail::prepareText(std::string& text, std::string_view extra, char sep, std::vector<size_t>* origins,
                         bool piMark) {
    auto isNumberChar = [&](char c) {
        return (c >= '0' && c <= '9') || c == sep || extra.find(c) != std::string_view::npos;
    };
    // Each pass keeps, beside its text, where every character came from.
    std::string s;
    std::vector<size_t> so;
    s.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = asciiLower(text[i]);
        if (c == ' ') continue;
        if (sep == '.' && c == ',') c = '.';
        else if (sep != '.' && c == '.') c = ',';
        if (c == ':') c = '/';
        s.push_back(c);
        if (origins) so.push_back(i);
    }

    const std::string piText = ValueText(ops::Pi, sep);
    std::string t;
    std::vector<size_t> to;
    t.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == 'p' && i + 1 < s.size() && s[i + 1] == 'i') {
            if (piMark) {
                t.push_back(detail::PiMark);
                if (origins) to.push_back(so[i]);
            } else {
                t += piText;
                if (origins) to.insert(to.end(), piText.size(), so[i]);
            }
            ++i;
        } else {
            t.push_back(s[i]);
            if (origins) to.push_back(so[i]);
        }
    }

    // Bars pair from left to right: the first opens "abs(", the next closes it.
    std::string b;
    std::vector<size_t> bo;
    b.reserve(t.size() * 2);
    bool open = false;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        size_t added = 1;
        if (c != '|') {
            b.push_back(c);
        } else if (!open) {
            b += "abs(";
            added = 4;
            open = true;
        } else {
            b.push_back(')');
            open = false;
        }
        if (origins) bo.insert(bo.end(), added, to[i]);
    }

    std::string out;
    std::vector<size_t> oo;
    out.reserve(b.size() * 2);
    for (size_t i = 0; i < b.size();) {
        if (isNumberChar(b[i]) && !ops::isExpX(b, i)) {
            out.push_back('#');
            if (origins) oo.push_back(bo[i]);
            while (i < b.size() && isNumberChar(b[i]) && !ops::isExpX(b, i)) {
                if (origins) oo.push_back(bo[i]);
                out.push_back(b[i++]);
            }
            out.push_back('#');
            if (origins) oo.push_back(bo[i - 1]);
        } else {
            if (origins) oo.push_back(bo[i]);
            out.push_back(b[i++]);
        }
    }
    text = std::move(out);
    if (origins) *origins = std::move(oo);
}

std::string PutX(std::string_view prepared, long double x, char sep) {
    std::string xText = ValueText(x, sep);
    std::string out;
    out.reserve(prepared.size() + 8);
    for (size_t i = 0; i < prepared.size(); ++i) {
        if (prepared[i] == 'x' && !ops::isExpX(prepared, i)) out += xText;
        else out.push_back(prepared[i]);
    }
    return out;
}

// The text is compiled with no variable, so every number is known and the
// compiler itself does each step; what is left to run is at most the failure or
// the arithmetic error it met.
CalcResult CalcFormula(std::string_view text, char sep, FailureInfo* why) {
    const detail::Program p = detail::compileText(text, sep, false);
    const EvalResult r = detail::run(p, 0, why);
    if (r.status == EvalStatus::ArithmeticError) throw ArithmeticError(r.error);
    return {r.ok(), r.value};
}

}  // namespace Recognition
}  // namespace qv
