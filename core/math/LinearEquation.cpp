#include "math/LinearEquation.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

#include "base/DecimalText.h"

namespace qv {

namespace {

// a·X + b. Every step is checked: a value beyond 64 bits is refused rather
// than wrapped, so an answer is never built from a wrong coefficient.
struct Lin {
    std::int64_t a = 0, b = 0;
};

[[noreturn]] void tooLarge() { throw Failure(FailureKind::EquationCoefficients); }

std::int64_t add(std::int64_t x, std::int64_t y) {
    std::int64_t r;
    if (__builtin_add_overflow(x, y, &r)) tooLarge();
    return r;
}
std::int64_t sub(std::int64_t x, std::int64_t y) {
    std::int64_t r;
    if (__builtin_sub_overflow(x, y, &r)) tooLarge();
    return r;
}
std::int64_t mul(std::int64_t x, std::int64_t y) {
    std::int64_t r;
    if (__builtin_mul_overflow(x, y, &r)) tooLarge();
    return r;
}

Lin operator+(Lin p, Lin q) { return {add(p.a, q.a), add(p.b, q.b)}; }
Lin operator-(Lin p, Lin q) { return {sub(p.a, q.a), sub(p.b, q.b)}; }
Lin negate(Lin p) { return {sub(0, p.a), sub(0, p.b)}; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isX(char c) { return c == 'X' || c == 'x'; }

// A piece of the text for a message: long pieces keep their end, where the
// fault is.
std::string piece(const std::string& s, std::size_t from, std::size_t to) {
    constexpr std::size_t kMax = 24;
    to = std::min(to, s.size());
    if (to - from <= kMax) return s.substr(from, to - from);
    return "..." + s.substr(to - kMax, kMax);
}

// The whole character that starts at i, so that a message never shows half of
// a UTF-8 sequence; control characters are named by their code.
std::string characterAt(const std::string& s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7F) {
        const char* hex = "0123456789ABCDEF";
        return std::string("\\x") + hex[c >> 4] + hex[c & 15];
    }
    std::size_t n = 1;
    while (c >= 0xC0 && n < 4 && i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return s.substr(i, n);
}

// One level of brackets while it is read.
struct Level {
    Lin sum;                  // the terms closed so far
    Lin product;              // the term being built
    std::size_t productStart = 0;
    std::size_t open = 0;     // where "(" stands
    bool inProduct = false;   // a term is open: the next factor multiplies it
    bool negative = false;    // the signs read before the next factor
};

class Reader {
public:
    explicit Reader(const std::string& s) : s_(s) { levels_.emplace_back(); }

    Lin read() {
        bool expectFactor = true;
        bool haveLeft = false;
        Lin left;
        std::size_t i = 0;
        while (i < s_.size()) {
            const char c = s_[i];
            if (expectFactor) {
                if (c == '+' || c == '-') {
                    if (c == '-') top().negative = !top().negative;
                    ++i;
                } else if (isDigit(c)) {
                    const std::size_t start = i;
                    factor({0, number(i)}, start, i);
                    expectFactor = false;
                } else if (isX(c)) {
                    factor({1, 0}, i, i + 1);
                    ++i;
                    expectFactor = false;
                } else if (c == '(') {
                    Level inner;
                    inner.open = i;
                    levels_.push_back(inner);
                    ++i;
                } else if (c == ')' || c == '=' || c == '*') {
                    throw Failure(FailureKind::EquationMissingTerm, piece(s_, i > 16 ? i - 16 : 0, i + 1));
                } else {
                    throw Failure(FailureKind::EquationCharacter, characterAt(s_, i));
                }
                continue;
            }
            // After a factor.
            if (c == '+' || c == '-') {
                closeTerm();
                top().negative = c == '-';
                expectFactor = true;
                ++i;
            } else if (c == '*') {
                expectFactor = true;
                ++i;
            } else if (isX(c) || c == '(') {
                expectFactor = true;  // a product written without "*"
            } else if (isDigit(c)) {
                std::size_t end = i;
                while (end < s_.size() && isDigit(s_[end])) ++end;
                throw Failure(FailureKind::EquationNumberAfter, piece(s_, i - 1, end));
            } else if ((c == '.' || c == ',') && i > 0 && isDigit(s_[i - 1])) {
                std::size_t start = i, end = i + 1;
                while (start > 0 && isDigit(s_[start - 1])) --start;
                while (end < s_.size() && isDigit(s_[end])) ++end;
                throw Failure(FailureKind::EquationTerm, piece(s_, start, end));
            } else if (c == ')') {
                if (levels_.size() == 1) throw Failure(FailureKind::EquationBrackets);
                closeTerm();
                const Level inner = levels_.back();
                levels_.pop_back();
                factor(inner.sum, inner.open, i + 1);
                ++i;
            } else if (c == '=') {
                if (levels_.size() > 1) throw Failure(FailureKind::EquationBrackets);
                if (haveLeft) throw Failure(FailureKind::EquationManyEquals);
                closeTerm();
                left = top().sum;
                haveLeft = true;
                top() = Level();
                expectFactor = true;
                ++i;
            } else {
                throw Failure(FailureKind::EquationCharacter, characterAt(s_, i));
            }
        }
        if (s_.empty()) throw Failure(FailureKind::EquationEmpty);
        if (expectFactor)
            throw Failure(FailureKind::EquationMissingTerm, piece(s_, s_.size() > 16 ? s_.size() - 16 : 0, s_.size()));
        if (levels_.size() > 1) throw Failure(FailureKind::EquationBrackets);
        closeTerm();
        return haveLeft ? left - top().sum : top().sum;
    }

private:
    Level& top() { return levels_.back(); }

    // The digits from i on, which move i past them.
    std::int64_t number(std::size_t& i) {
        constexpr std::int64_t kLimit = std::int64_t{1} << 31;  // the size of the lowest 32-bit integer
        const std::size_t start = i;
        std::int64_t v = 0;
        bool big = false;
        for (; i < s_.size() && isDigit(s_[i]); ++i) {
            if (!big) v = v * 10 + (s_[i] - '0');
            big = big || v > kLimit;
        }
        if (big) throw Failure(FailureKind::EquationRange, piece(s_, start, i));
        return v;
    }

    // A factor read from [start, end) joins the term of the innermost level.
    void factor(Lin f, std::size_t start, std::size_t end) {
        Level& L = top();
        if (L.negative) f = negate(f);
        L.negative = false;
        if (!L.inProduct) {
            L.product = f;
            L.productStart = start;
            L.inProduct = true;
            return;
        }
        const Lin p = L.product;
        if (p.a != 0 && f.a != 0) throw Failure(FailureKind::EquationNotLinear, piece(s_, L.productStart, end));
        L.product = {add(mul(p.a, f.b), mul(f.a, p.b)), mul(p.b, f.b)};
    }

    void closeTerm() {
        Level& L = top();
        if (L.inProduct) L.sum = L.sum + L.product;
        L.inProduct = false;
    }

    const std::string& s_;
    std::vector<Level> levels_;
};

std::uint64_t magnitude(std::int64_t v) {
    return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

}  // namespace

LinearSums SolveLinear(const std::string& equation) {
    // a·X + b = 0, so X = -b / a, negative when a and b have the same sign.
    const Lin eq = Reader(equation).read();
    std::uint64_t x = magnitude(eq.a), c = magnitude(eq.b);
    const bool negative = (eq.a > 0 && eq.b > 0) || (eq.a < 0 && eq.b < 0);
    if (std::uint64_t g = std::gcd(x, c); g > 1) {
        x /= g;
        c /= g;
    }
    // With a = 0 the answer is "every X" (c = 0) or "no X" (c = 1): both fit.
    constexpr std::uint64_t kMax = std::numeric_limits<std::int32_t>::max();
    if (x > kMax || c > kMax + (negative ? 1 : 0)) tooLarge();
    LinearSums r;
    r.sumX = static_cast<std::int32_t>(x);
    r.sumC = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(c)) : static_cast<std::int32_t>(c);
    return r;
}

std::int32_t ExtractTerm(std::string& s) {
    std::string t(1, s.empty() ? '\0' : s[0]);
    if (!s.empty()) s.erase(0, 1);
    std::size_t k = std::min(s.find('+'), s.find('-'));
    if (k == std::string::npos) k = s.size();
    t += s.substr(0, k);
    s.erase(0, k);
    if (auto v = parseDecimalInt(t)) return *v;
    throw Failure(FailureKind::EquationTerm, t);
}

}  // namespace qv
