// The linear solver against an exact evaluation of the same text, written
// independently here: a recursive reader over exact fractions.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "math/LinearEquation.h"

using namespace qv;

namespace {

using i128 = __int128;

i128 abs128(i128 v) { return v < 0 ? -v : v; }
i128 gcd128(i128 a, i128 b) {
    a = abs128(a);
    b = abs128(b);
    while (b != 0) {
        i128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// Why the reference cannot answer as a linear equation with a 32-bit answer.
enum class Reason { Syntax, NotLinear, Range, Huge, Answer };

// Arithmetic of the reference; sets `lost` instead of wrapping.
struct Exact {
    bool lost = false;
    i128 largest = 0;  // the largest magnitude met, to know where 64 bits were exceeded
    i128 seen(i128 v) {
        if (abs128(v) > largest) largest = abs128(v);
        return v;
    }
    i128 add(i128 a, i128 b) {
        i128 r;
        if (__builtin_add_overflow(a, b, &r)) lost = true;
        return seen(r);
    }
    i128 mul(i128 a, i128 b) {
        i128 r;
        if (__builtin_mul_overflow(a, b, &r)) lost = true;
        return seen(r);
    }
};

// A fraction n/d, d > 0, reduced.
struct Frac {
    i128 n = 0, d = 1;
};
Frac reduced(i128 n, i128 d) {
    if (d < 0) n = -n, d = -d;
    i128 g = gcd128(n, d);
    if (g > 1) n /= g, d /= g;
    return {n, d};
}
bool operator==(Frac a, Frac b) { return a.n == b.n && a.d == b.d; }

// The value of a text piece: c0 + c1·X + c2·X², in whole numbers (nothing in
// the text divides).
struct Poly {
    i128 c[3] = {0, 0, 0};
};

class Reference {
public:
    explicit Reference(const std::string& s) : s_(s) {}

    std::set<Reason> reasons;
    Exact ex;

    // The two sides as polynomials, or nothing after a syntax error.
    std::optional<std::pair<Poly, Poly>> sides() {
        if (s_.empty()) return fail();
        Poly left = side();
        if (!ok_) return std::nullopt;
        Poly right;
        if (peek() == '=') {
            ++i_;
            right = side();
            if (!ok_) return std::nullopt;
        }
        if (i_ != s_.size()) return fail();
        return std::pair(left, right);
    }

private:
    char peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
    std::nullopt_t fail() {
        ok_ = false;
        reasons.insert(Reason::Syntax);
        return std::nullopt;
    }
    Poly bad() {
        fail();
        return {};
    }

    Poly plus(const Poly& a, const Poly& b, int sign) {
        Poly r;
        for (int k = 0; k < 3; ++k) r.c[k] = ex.add(a.c[k], sign * b.c[k]);
        return r;
    }
    Poly times(const Poly& a, const Poly& b) {
        Poly r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; i + j < 3; ++j) r.c[i + j] = ex.add(r.c[i + j], ex.mul(a.c[i], b.c[j]));
        if (r.c[2] != 0 || a.c[2] != 0 || b.c[2] != 0) reasons.insert(Reason::NotLinear);
        return r;
    }

    Poly side() {
        Poly v = term();
        while (ok_ && (peek() == '+' || peek() == '-')) {
            int sign = s_[i_++] == '+' ? 1 : -1;
            Poly t = term();
            v = plus(v, t, sign);
        }
        return v;
    }

    // A number never follows X or ")" directly.
    bool numberAfterFactor() const { return !lastWasNumber_ && peek() >= '0' && peek() <= '9'; }

    Poly term() {
        Poly v = factor();
        while (ok_) {
            if (numberAfterFactor()) return bad();
            char c = peek();
            if (c == '*') {
                ++i_;
            } else if (c != 'X' && c != 'x' && c != '(') {
                break;
            }
            Poly f = factor();
            v = times(v, f);
        }
        return v;
    }

    Poly factor() {
        if (!ok_) return {};
        char c = peek();
        if (c == '+' || c == '-') {
            ++i_;
            Poly f = factor();
            if (c == '-')
                for (auto& k : f.c) k = ex.mul(k, -1);
            return f;
        }
        Poly f;
        if (c >= '0' && c <= '9') {
            i128 n = 0;
            while (peek() >= '0' && peek() <= '9') {
                n = n * 10 + (s_[i_++] - '0');
                if (n > (i128{1} << 80)) n = i128{1} << 80;  // far out of range already
            }
            if (n > (i128{1} << 31)) reasons.insert(Reason::Range);
            f.c[0] = ex.seen(n);
        } else if (c == 'X' || c == 'x') {
            ++i_;
            f.c[1] = 1;
        } else if (c == '(') {
            ++i_;
            f = side();
            if (!ok_) return {};
            if (peek() != ')') return bad();
            ++i_;
        } else {
            return bad();
        }
        lastWasNumber_ = c >= '0' && c <= '9';
        return f;
    }

    const std::string& s_;
    std::size_t i_ = 0;
    bool ok_ = true;
    bool lastWasNumber_ = false;
};

// The exact answer: nullopt with its reasons, or the equation's polynomial P
// (P = 0) with degree at most 1.
struct Outcome {
    std::set<Reason> reasons;
    bool lost = false;  // beyond the reference's own width: no verdict
    Poly p;
};

Outcome referenceSolve(const std::string& text) {
    Reference r(text);
    Outcome o;
    auto sides = r.sides();
    o.reasons = r.reasons;
    o.lost = r.ex.lost;
    if (r.ex.largest >= (i128{1} << 62)) o.reasons.insert(Reason::Huge);
    if (sides && !r.ex.lost) {
        for (int k = 0; k < 3; ++k) o.p.c[k] = sides->first.c[k] - sides->second.c[k];
        if (o.p.c[1] != 0) {
            Frac x = reduced(-o.p.c[0], o.p.c[1]);
            const i128 lo = -(i128{1} << 31), hi = (i128{1} << 31) - 1;
            if (x.n < lo || x.n > hi || x.d > hi) o.reasons.insert(Reason::Answer);
        }
    }
    return o;
}

// Both sides of the text at X = x, in exact fractions, by a plain evaluation
// of the text with X put in.
Frac evaluateAt(const std::string& text, Frac x, bool& lost) {
    // The reference reader gives the polynomial of each side; the value at x is
    // computed here over fractions, with no help from the solver's sums.
    Reference r(text);
    auto sides = r.sides();
    Exact ex;
    auto value = [&](const Poly& p) {
        // c0 + c1·n/d + c2·n²/d²  =  (c0·d² + c1·n·d + c2·n²) / d²
        i128 d2 = ex.mul(x.d, x.d);
        i128 num = ex.add(ex.add(ex.mul(p.c[0], d2), ex.mul(ex.mul(p.c[1], x.n), x.d)), ex.mul(p.c[2], ex.mul(x.n, x.n)));
        return reduced(num, d2);
    };
    Frac l = value(sides->first), rr = value(sides->second);
    lost = ex.lost || r.ex.lost;
    return reduced(ex.add(ex.mul(l.n, rr.d), -ex.mul(rr.n, l.d)), ex.mul(l.d, rr.d));
}

std::set<Reason> reasonsOf(FailureKind k) {
    switch (k) {
    case FailureKind::EquationNotLinear: return {Reason::NotLinear};
    case FailureKind::EquationRange: return {Reason::Range};
    case FailureKind::EquationCoefficients: return {Reason::Huge, Reason::Answer};
    default: return {Reason::Syntax};
    }
}

// Random equations: sums of products of numbers, X and brackets, with signs,
// "*" written or left out, nesting; some texts are then damaged.
class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    std::string equation() {
        std::string s = side(0);
        if (chance(0.9)) s += "=" + side(0);
        if (chance(0.3)) damage(s);
        return s;
    }

private:
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    int upTo(int n) { return std::uniform_int_distribution<int>(0, n)(rng_); }

    std::string number() {
        if (chance(0.01)) {  // large: near and beyond the 32-bit range
            const long long lo = chance(0.6) ? 1000000000LL : 2147483649LL;
            return std::to_string(std::uniform_int_distribution<long long>(lo, lo * 4)(rng_));
        }
        return std::to_string(upTo(chance(0.7) ? 9 : 120));
    }
    std::string side(int depth, bool withX = true) {
        std::string s = term(depth, withX);
        for (int n = upTo(depth == 0 ? 3 : 2); n > 0; --n) s += (chance(0.5) ? "+" : "-") + term(depth, withX);
        return s;
    }
    // Mostly linear: after the first factor of a product, X is rare.
    std::string term(int depth, bool withX) {
        std::string s = factor(depth, true, withX);
        for (int n = chance(0.4) ? upTo(2) + 1 : 0; n > 0; --n) {
            std::string f = factor(depth, false, withX && chance(0.15));
            const bool implicit = (f[0] == 'X' || f[0] == '(') && chance(0.5);
            s += (implicit ? "" : "*") + f;
        }
        return s;
    }
    std::string factor(int depth, bool first, bool withX) {
        std::string sign;
        if (chance(first ? 0.2 : 0.1)) sign = chance(0.7) ? "-" : "+";
        if (chance(0.03)) sign += "-";
        const int pick = upTo(9);
        if (pick < 5 || depth >= 3) return sign + (withX && chance(0.5) ? "X" : number());
        if (pick < 7 && withX) return sign + "X";
        return sign + "(" + side(depth + 1, withX) + ")";
    }
    void damage(std::string& s) {
        const std::string alphabet = "0123456789X+-*()=";
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, s.size())(rng_);
        switch (upTo(2)) {
        case 0:
            if (at < s.size()) s.erase(at, 1);
            break;
        case 1: s.insert(at, 1, alphabet[static_cast<std::size_t>(upTo(static_cast<int>(alphabet.size()) - 1))]); break;
        default:
            if (at < s.size()) s[at] = alphabet[static_cast<std::size_t>(upTo(static_cast<int>(alphabet.size()) - 1))];
        }
    }

    std::mt19937 rng_;
};

}  // namespace

TEST(LinearSolver, AgreesWithAnExactEvaluationOnRandomEquations) {
    Generator gen(20240611);
    int answered = 0, everyX = 0, noX = 0;
    std::map<Reason, int> refused;
    for (int i = 0; i < 8000; ++i) {
        const std::string text = gen.equation();
        SCOPED_TRACE(text);
        const Outcome ref = referenceSolve(text);
        if (ref.lost) continue;
        try {
            const LinearSums r = SolveLinear(text);
            // Near 64 bits the reference gives no verdict on refusing, but an
            // answer must still be right.
            std::set<Reason> against = ref.reasons;
            against.erase(Reason::Huge);
            ASSERT_TRUE(against.empty()) << "answered, but the exact evaluation cannot";
            ASSERT_GE(r.sumX, 0);
            if (r.sumX == 0) {
                ASSERT_EQ(ref.p.c[1], 0);
                ASSERT_EQ(r.sumC == 0, ref.p.c[0] == 0);
                ++(r.sumC == 0 ? everyX : noX);
            } else {
                const Frac x = reduced(r.sumC, r.sumX);
                ASSERT_EQ(x.n, r.sumC) << "not reduced";
                ASSERT_EQ(x.d, r.sumX) << "not reduced";
                ASSERT_TRUE(x == reduced(-ref.p.c[0], ref.p.c[1]));
                // Put back into the text, the answer makes both sides equal.
                bool lost = false;
                const Frac diff = evaluateAt(text, x, lost);
                if (!lost) {
                    ASSERT_EQ(diff.n, 0);
                }
                ++answered;
            }
        } catch (const Failure& f) {
            std::set<Reason> allowed = reasonsOf(f.kind());
            bool shared = false;
            for (Reason reason : allowed) shared = shared || ref.reasons.count(reason);
            ASSERT_TRUE(shared) << "refused (" << f.what() << "), but the exact evaluation answers it or fails otherwise";
            ++refused[*allowed.begin()];
        }
    }
    // The random texts reach every outcome.
    EXPECT_GT(answered, 1500);
    EXPECT_GT(everyX + noX, 20);
    EXPECT_GT(refused[Reason::Syntax], 300);
    EXPECT_GT(refused[Reason::NotLinear], 300);
    EXPECT_GT(refused[Reason::Range], 30);
    EXPECT_GT(refused[Reason::Huge], 30);
}

// Equations whose answer is known by hand, and what a refusal names.
TEST(LinearSolver, AnswersAndRefusals) {
    struct Case {
        const char* text;
        std::int32_t sumC, sumX;
    } answers[] = {
        {"2*(X+3)=X-4", -10, 1},    {"2(X-3)=X", 6, 1},         {"X*2=1", 1, 2},
        {"-(X+2)=4", -6, 1},         {"12X=8", 2, 3},            {"2(3(X+1))=0", -1, 1},
        {"2X+4", -2, 1},             {"X--3=0", -3, 1},          {"2*-3X=6", -1, 1},
        {"(X-X)(X+1)=1", 1, 0},      {"X*0*X=0", 0, 0},          {"(2)(X+1)=4", 1, 1},
        {"4X=0", 0, 1},              {"x=2", 2, 1},              {"X+2147483648=0", -2147483647 - 1, 1},
        {"2000000000X+2000000000X=2000000000", 1, 2},  // the coefficients leave 32 bits, the answer does not
        {"100000*100000X=100000*100000", 1, 1},
    };
    for (const auto& c : answers) {
        SCOPED_TRACE(c.text);
        LinearSums r{};
        ASSERT_NO_THROW(r = SolveLinear(c.text));
        EXPECT_EQ(r.sumC, c.sumC);
        EXPECT_EQ(r.sumX, c.sumX);
    }

    struct Refusal {
        const char* text;
        FailureKind kind;
        const char* detail;
    } refusals[] = {
        {"", FailureKind::EquationEmpty, ""},
        {"X*X=1", FailureKind::EquationNotLinear, "X*X"},
        {"3+(X+1)(X-1)=0", FailureKind::EquationNotLinear, "(X+1)(X-1)"},
        {"X(2X+1)=0", FailureKind::EquationNotLinear, "X(2X+1)"},
        {"-2X*3*X=0", FailureKind::EquationNotLinear, "2X*3*X"},
        {"(X=1", FailureKind::EquationBrackets, ""},
        {"X)=(1", FailureKind::EquationBrackets, ""},
        {"((X)=1", FailureKind::EquationBrackets, ""},
        {"X+", FailureKind::EquationMissingTerm, "X+"},
        {"2*)=1", FailureKind::EquationMissingTerm, "2*)"},
        {"=5", FailureKind::EquationMissingTerm, "="},
        {"()=1", FailureKind::EquationMissingTerm, "()"},
        {"X2=1", FailureKind::EquationNumberAfter, "X2"},
        {"(X+1)20=1", FailureKind::EquationNumberAfter, ")20"},
        {"X=1=2", FailureKind::EquationManyEquals, ""},
        {"1.5X=3", FailureKind::EquationTerm, "1.5"},
        {"X=0,25", FailureKind::EquationTerm, "0,25"},
        {"X=\xC3\xA9", FailureKind::EquationCharacter, "\xC3\xA9"},
        {"X/2=1", FailureKind::EquationCharacter, "/"},
        {"X^2=1", FailureKind::EquationCharacter, "^"},
        {"X =1", FailureKind::EquationCharacter, " "},
        {"99999999999X=1", FailureKind::EquationRange, "99999999999"},
        {"2147483649=X", FailureKind::EquationRange, "2147483649"},
        {"100000*100000X=1", FailureKind::EquationCoefficients, ""},
        {"2000000000X+2000000000X=1", FailureKind::EquationCoefficients, ""},
        {"X=-2147483648-1", FailureKind::EquationCoefficients, ""},
        {"2147483647*2147483647*2147483647=X", FailureKind::EquationCoefficients, ""},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.text);
        try {
            SolveLinear(c.text);
            ADD_FAILURE() << "answered";
        } catch (const Failure& f) {
            EXPECT_EQ(f.kind(), c.kind) << f.what();
            EXPECT_EQ(f.detail(), c.detail);
        }
    }
}

// A long text keeps its answer and its message short.
TEST(LinearSolver, LongTexts) {
    std::string sum = "X";
    for (int i = 1; i < 200000; ++i) sum += "+X";
    EXPECT_EQ(SolveLinear(sum + "=400000").sumC, 2);
    std::string deep(100000, '(');
    deep += "X" + std::string(100000, ')') + "=7";
    EXPECT_EQ(SolveLinear(deep).sumC, 7);
    try {
        SolveLinear(sum + "*" + sum);
        ADD_FAILURE();
    } catch (const Failure& f) {
        EXPECT_EQ(f.kind(), FailureKind::EquationNotLinear);
        EXPECT_LE(f.detail().size(), 30u);
    }
}

TEST(LinearSolver, ExtractTermTakesTheLeadingSignedTerm) {
    std::string s = "+12-3+4";
    EXPECT_EQ(ExtractTerm(s), 12);
    EXPECT_EQ(s, "-3+4");
    EXPECT_EQ(ExtractTerm(s), -3);
    EXPECT_EQ(ExtractTerm(s), 4);
    EXPECT_EQ(s, "");
    s = "+X";
    EXPECT_THROW(ExtractTerm(s), Failure);
}
