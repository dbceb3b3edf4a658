#include "expr/Recognition.h"

#include <algorithm>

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

namespace {

// The words a formula is read in, besides the variables: the functions, pi and e.
struct Word {
    std::string_view text;
    enum class Kind : std::uint8_t { Function, Pi, E } kind;
};

// The longest word that starts at s[i]; its text is empty when none does.
Word longestWord(std::string_view s, size_t i) {
    Word best{{}, Word::Kind::Function};
    auto consider = [&](std::string_view w, Word::Kind k) {
        if (w.size() > best.text.size() && s.compare(i, w.size(), w) == 0) best = {w, k};
    };
    for (std::string_view w : ops::FunctionName) consider(w, Word::Kind::Function);
    for (std::string_view w : ops::SeveralName) consider(w, Word::Kind::Function);
    consider("pi", Word::Kind::Pi);
    consider("e", Word::Kind::E);
    return best;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The prepared text with, for each of its characters, the typed position it comes from.
class Preparer {
public:
    Preparer(std::string_view s, const std::vector<size_t>* so, std::string_view variables, char sep,
             bool constantMarks, std::vector<size_t>* origins)
        : s_(s), so_(so), variables_(variables), sep_(sep), marks_(constantMarks), origins_(origins),
          piText_(ValueText(ops::Pi, sep)), eText_(ValueText(ops::E, sep)) {
        out_.reserve(s.size() * 2);
    }

    std::string run() {
        for (size_t i = 0; i < s_.size();) i = token(i);
        return std::move(out_);
    }

private:
    std::string_view s_;
    const std::vector<size_t>* so_;
    std::string_view variables_;
    char sep_;
    bool marks_;
    std::vector<size_t>* origins_;
    std::string piText_, eText_;
    std::string out_;
    std::vector<char> open_;      // the brackets and bars open, innermost last
    size_t bars_ = 0;             // how many of them are bars
    bool valueEnded_ = false;     // a value ends just before: a number, x, pi, e, ")" or a closing bar
    bool letterValue_ = false;    // that value is x, pi or e

    size_t origin(size_t i) const { return so_ ? (*so_)[std::min(i, so_->size() - 1)] : 0; }
    void put(char c, size_t at) {
        out_.push_back(c);
        if (origins_) origins_->push_back(origin(at));
    }
    void put(std::string_view t, size_t at) {
        for (char c : t) put(c, at);
    }

    bool isVariable(char c) const { return c >= 'a' && c <= 'z' && variables_.find(c) != std::string_view::npos; }

    // The length of the number at s[i] (0 when none): digits and separators,
    // then "e", an optional sign and a digit start its exponent, which takes
    // the digits and separators after it.
    size_t numberLength(size_t i) const {
        size_t j = i;
        bool digit = false;
        while (j < s_.size() && (isDigit(s_[j]) || s_[j] == sep_)) digit |= isDigit(s_[j++]);
        if (j == i) return 0;
        if (digit && j < s_.size() && s_[j] == 'e') {
            size_t k = j + 1;
            if (k < s_.size() && (s_[k] == '+' || s_[k] == '-')) ++k;
            if (k < s_.size() && isDigit(s_[k])) {
                j = k;
                while (j < s_.size() && (isDigit(s_[j]) || s_[j] == sep_)) ++j;
            }
        }
        return j - i;
    }

    // A factor of an implicit product at s[i]: a number, a variable, pi or e.
    // Its length, 0 when none stands there.
    size_t factorLength(size_t i) const {
        if (size_t n = numberLength(i)) return n;
        if (i >= s_.size()) return 0;
        const Word w = longestWord(s_, i);
        if (!w.text.empty()) return w.kind == Word::Kind::Function ? 0 : w.text.size();
        return isVariable(s_[i]) ? 1 : 0;
    }

    // Puts the factor at s[i] of length n; a number right after x, pi or e
    // gets the mark that refuses it.
    void factor(size_t i, size_t n) {
        if (isDigit(s_[i]) || s_[i] == sep_) {
            if (letterValue_) put(detail::DigitMark, i);
            put('#', i);
            for (size_t k = i; k < i + n; ++k) put(s_[k], k);
            put('#', i + n - 1);
            letterValue_ = false;
        } else {
            put('#', i);
            if (isVariable(s_[i]) && n == 1) put(s_[i], i);
            else if (s_[i] == 'p') marks_ ? put(detail::PiMark, i) : put(piText_, i);
            else marks_ ? put(detail::EMark, i) : put(eText_, i);
            put('#', i);
            letterValue_ = true;
        }
        valueEnded_ = true;
    }

    // A value that starts here after one that ended is their product.
    void product(size_t i) {
        if (valueEnded_) put('*', i);
    }

    size_t token(size_t i) {
        const char c = s_[i];
        if (const size_t n = numberLength(i)) {
            factor(i, n);
            return i + n;
        }
        if (c >= 'a' && c <= 'z') {
            const Word w = longestWord(s_, i);
            if (!w.text.empty() && w.kind == Word::Kind::Function) return function(i, w.text.size());
            if (const size_t n = w.text.empty() ? (isVariable(c) ? 1 : 0) : w.text.size()) {
                product(i);
                factor(i, n);
                return i + n;
            }
            // A letter that starts no word stays, and is refused where it stands.
            plain(c, i);
            return i + 1;
        }
        switch (c) {
        case '(':
            product(i);
            put('(', i);
            open_.push_back('(');
            valueEnded_ = letterValue_ = false;
            return i + 1;
        case ')':
            if (!open_.empty()) {
                if (open_.back() == '|') --bars_;
                open_.pop_back();
            }
            put(')', i);
            valueEnded_ = true;
            letterValue_ = false;
            return i + 1;
        case '|': bar(i); return i + 1;
        default: plain(c, i); return i + 1;
        }
    }

    void plain(char c, size_t i) {
        put(c, i);
        valueEnded_ = letterValue_ = false;
    }

    // A name of length n at s[i]. Without a bracket it takes the implicit
    // product of numbers, x, pi and e that follows it, put in brackets when
    // it has more than one factor ("sin2x" is sin(2x)).
    size_t function(size_t i, size_t n) {
        product(i);
        for (size_t k = i; k < i + n; ++k) put(s_[k], k);
        valueEnded_ = letterValue_ = false;
        size_t j = i + n;
        size_t count = 0, end = j;
        for (size_t k = j, len; k < s_.size() && (len = factorLength(k)) != 0; k += len) {
            // A number after x, pi or e ends the product here and is refused.
            if (count > 0 && (isDigit(s_[k]) || s_[k] == sep_) && !isDigit(s_[k - 1]) && s_[k - 1] != sep_) break;
            ++count;
            end = k + len;
        }
        if (count == 0) return j;
        if (count > 1) put('(', j);
        for (size_t k = j; k < end;) {
            const size_t len = factorLength(k);
            if (k > j) put('*', k);
            factor(k, len);
            k += len;
        }
        if (count > 1) put(')', end - 1);
        return end;
    }

    // A bar closes the innermost open bar when a value has just ended, and
    // the brackets opened inside it; otherwise it opens one.
    void bar(size_t i) {
        if (valueEnded_ && bars_ > 0) {
            while (open_.back() != '|') {
                put(')', i);
                open_.pop_back();
            }
            open_.pop_back();
            --bars_;
            put(')', i);
            letterValue_ = false;
            return;
        }
        product(i);
        put("abs(", i);
        open_.push_back('|');
        ++bars_;
        valueEnded_ = letterValue_ = false;
    }
};

}  // namespace

void detail::prepareText(std::string& text, std::string_view variables, char sep, std::vector<size_t>* origins,
                         bool constantMarks) {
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
    std::vector<size_t> oo;
    std::string out = Preparer(s, origins ? &so : nullptr, variables, sep, constantMarks, origins ? &oo : nullptr).run();
    text = std::move(out);
    if (origins) *origins = std::move(oo);
}

std::string PutX(std::string_view prepared, long double x, char sep) {
    std::string xText = ValueText(x, sep);
    std::string out;
    out.reserve(prepared.size() + 8);
    for (size_t i = 0; i < prepared.size(); ++i) {
        if (prepared[i] == 'x' && !ops::isNameX(prepared, i)) out += xText;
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
    // Only arithmetic errors leave as exceptions; other failures come back with ok false.
    if (r.status == EvalStatus::ArithmeticError) throw ArithmeticError(r.error);
    return {r.ok(), r.value};
}

}  // namespace Recognition
}  // namespace qv
