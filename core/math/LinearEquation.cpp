#include "math/LinearEquation.h"

#include <string_view>

#include "base/DecimalText.h"
#include "math/Factorize.h"

namespace qv {

namespace {

// The equation text with 1-based positions; reading just outside gives NUL.
class Text {
public:
    explicit Text(std::string s) : s_(std::move(s)) {}
    char at(long i) const { return i >= 1 && i <= len() ? s_[static_cast<size_t>(i - 1)] : '\0'; }
    long len() const { return static_cast<long>(s_.size()); }
    void insert(long i, std::string_view t) { s_.insert(static_cast<size_t>(i - 1), t); }
    void erase(long i, long n) {
        if (i < 1) {
            n += i - 1;
            i = 1;
        }
        if (n > 0 && i <= len()) s_.erase(static_cast<size_t>(i - 1), static_cast<size_t>(n));
    }
    void set(long i, char c) { s_[static_cast<size_t>(i - 1)] = c; }
    std::string sub(long from, long to) const {  // [from, to]
        if (from < 1) from = 1;
        if (to > len()) to = len();
        return to < from ? std::string() : s_.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1));
    }
    long find(char c, long from = 1) const {  // 0 when absent
        auto p = s_.find(c, static_cast<size_t>(from - 1));
        return p == std::string::npos ? 0 : static_cast<long>(p) + 1;
    }
    const std::string& str() const { return s_; }
    std::string& str() { return s_; }

private:
    std::string s_;
};

bool isOperator(char c) {
    return c == '\0' || c == '\r' || c == '*' || c == '+' || c == '-' || c == '/' || c == '^';
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isTerm(char c) { return isDigit(c) || c == '*' || c == 'X'; }

std::int32_t value(const std::string& t) {
    if (auto v = parseDecimalInt(t)) return *v;
    throw EquationError("'" + t + "' is not a valid integer value");
}

std::int32_t checkedSum(std::int64_t v) {
    if (v < INT32_MIN || v > INT32_MAX) throw EquationError("The equation's coefficients leave the 32-bit range");
    return static_cast<std::int32_t>(v);
}

void checkBrackets(const std::string& s) {
    int depth = 0;
    for (char c : s) {
        if (c == '(') ++depth;
        if (c == ')' && --depth < 0) break;
    }
    if (depth != 0) throw EquationError("The brackets of the equation do not pair up");
}

}  // namespace

std::int32_t ExtractTerm(std::string& s) {
    std::string t(1, s.empty() ? '\0' : s[0]);
    if (!s.empty()) s.erase(0, 1);
    size_t k = std::min(s.find('+'), s.find('-'));
    if (k == std::string::npos) k = s.size();
    t += s.substr(0, k);
    s.erase(0, k);
    return value(t);
}

LinearSums SolveLinear(const std::string& equation) {
    if (equation.empty()) throw EquationError("The equation is empty");
    Text S(equation);

    // 1. Move the right side over: "A=B" becomes "A-(B)".
    if (long p = S.find('='); p) S = Text(S.sub(1, p - 1) + "-(" + S.sub(p + 1, S.len()) + ")");
    checkBrackets(S.str());

    // 2. Leading sign.
    if (!isOperator(S.at(1))) S.insert(1, "+");

    // 3. A sign after each opening bracket.
    for (long i = 1;;) {
        if (S.at(i) == '(' && !isOperator(S.at(i + 1))) S.insert(i + 1, "+");
        ++i;
        if (i >= S.len() - 1) break;
    }

    // 4. Implicit coefficient 1 before X and before a bracket.
    for (long j = 1;;) {
        if (S.at(j) == 'X' && isOperator(S.at(j - 1))) S.insert(j, "1");
        if (S.at(j) == '(' && isOperator(S.at(j - 1))) S.insert(j, "1");
        ++j;
        if (j > S.len()) break;
    }

    // 5. Expand brackets, innermost first.
    while (S.find('(')) {
        const long c = S.find(')');
        long o = 0;
        for (long k = c - 1; k >= 1; --k)
            if (S.at(k) == '(') {
                o = k;
                break;
            }
        long d = o - 1;
        while (isDigit(S.at(d))) --d;
        const std::string T = S.sub(d + 1, o - 1);
        const bool neg = S.at(d) == '-';
        const long tl = static_cast<long>(T.size());
        for (long b = o + 1; b < S.find(')');) {
            if (S.at(b) == '-' && neg) S.set(b, '+');
            else if (S.at(b) == '+' && neg) S.set(b, '-');
            if (isDigit(S.at(b))) {
                long e = b + 1;
                while (e <= S.len() && isTerm(S.at(e))) ++e;
                S.insert(b, T + "*");
                b = e + tl + 1;
            } else {
                ++b;
            }
        }
        S.erase(S.find(')'), 1);
        S.erase(o - tl - 1, tl + 2);
    }

    // 6. Drop stray stars that stand between no digits.
    for (long p; (p = S.find('*'));) {
        if (isDigit(S.at(p - 1)) || isDigit(S.at(p + 1))) break;
        S.erase(p, 1);
    }

    // 7. Multiply out every product of two integer terms.
    for (long p; (p = S.find('*'));) {
        long k = p - 1;
        while (isDigit(S.at(k))) --k;
        const long a = k;  // A: the character before the digits, then the digits
        const std::string A = S.sub(a, p - 1);
        long e = p + 2;
        while (isDigit(S.at(e))) ++e;
        std::string B = S.sub(p + 1, e - 1);
        if (A.empty() || A[0] == '\0' || a < 1) throw EquationError("'" + A + "' is not a valid integer value");
        const std::int64_t v = static_cast<std::int64_t>(value(A)) * value(B);
        if (v < INT32_MIN || v > INT32_MAX) throw EquationError("A product in the equation leaves the 32-bit range");
        S.erase(p, e - p);
        S.erase(a, p - a);
        std::string product = v >= 0 ? "+" : "";
        product += std::to_string(v);
        S.insert(a, product);
    }

    // 8. Collect the coefficients of X.
    std::int32_t sumX = 0;
    for (long b = 2;;) {
        if (S.at(b) == 'X') {
            long a = b - 1;
            while (a >= 1 && !isOperator(S.at(a))) --a;
            if (a < 1) a = 1;
            sumX = checkedSum(static_cast<std::int64_t>(sumX) + value(S.sub(a, b - 1)));
            S.erase(a, b - a + 1);
            b = a;
        }
        ++b;
        if (b > S.len()) break;
    }

    // 9. Collect the constants; a single character left over is ignored.
    std::int32_t sumC = 0;
    while (S.len() > 1) sumC = checkedSum(static_cast<std::int64_t>(sumC) - ExtractTerm(S.str()));

    // 10. Reduce the fraction; two zero sums have nothing to reduce.
    std::int64_t x = sumX, c = sumC;
    if (std::int64_t g = FactorGcd(sumX, sumC); g > 0) {
        x /= g;
        c /= g;
    }
    if (x < 0) {
        x = -x;
        c = -c;
    }
    return {checkedSum(x), checkedSum(c)};
}

}  // namespace qv
