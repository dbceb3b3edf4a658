/*
 * Draws random formula texts and x values from one seeded generator. Formulas grow by recursion: a
 * sum is made of products, a product of factors, and a factor may open a new sum one level deeper
 * until the depth limit allows only leaves. The finished text is passed on as it is or with a few
 * characters changed, and some texts skip the grammar altogether. Formulas, x values and a test's
 * own picks all advance the same generator, so adding, removing or reordering a draw changes what
 * follows it for a given seed.
 */
#pragma once
// Random formulas and x values for the tests that compare the engine's routes:
// formulas people type, the same with typing faults, and noise over the
// formula alphabet; x from every range the plotter meets and the edges of the
// engine's guards.

#include <cmath>
#include <iterator>
#include <limits>
#include <random>
#include <string>

namespace qv::samples {

class FormulaSource {
public:
    explicit FormulaSource(unsigned seed) : rng_(seed) {}

    // One formula as typed: a well-formed one, a damaged one or noise.
    std::string next() {
        // Five in ten texts stay as the grammar made them, four are damaged and one is noise. Even
        // an undamaged one may lack a closing bracket, since several and factor now and then drop
        // it.
        const int kind = pick(10);
        if (kind < 5) return formula();
        if (kind < 9) return damaged(formula());
        return noise();
    }

    std::string formula() { return expr(0); }

    // Half the draws are plain values from -10 to 10; the ten numbered cases share the other half
    // equally.
    long double x() {
        switch (pick(20)) {
        case 0: return static_cast<long double>(pick(21)) - 10;
        case 1: return uniform(-1e-6L, 1e-6L);
        case 2: return std::pow(10.0L, uniform(-30, 30)) * sign();
        // Just below, on or just above 1e-5 in size, one part in 1e15 apart, with either sign.
        case 3: return (pick(2) ? 1e-5L : -1e-5L) * (1 + (pick(3) - 1) * 1e-15L);
        // Multiples of pi/2 from -2pi to 2pi, to the digits given: the places where tg and ctg
        // have their poles.
        case 4: return (static_cast<long double>(pick(9)) - 4) * 1.5707963267949L;
        // Nearly the whole range of an 80-bit long double; the smallest of these are subnormal.
        case 5: return std::pow(10.0L, uniform(-4940, 4930)) * sign();
        case 6: return 0;
        // Eighths from -125000 to 124999.875, which binary floating point holds exactly.
        case 7: return static_cast<long double>(pick(2000000)) / 8 - 125000;
        case 8: return sign() * (pick(2) ? std::numeric_limits<long double>::max()
                                         : std::numeric_limits<long double>::min() * (1 + pick(3)));
        case 9: return uniform(-1, 1) * 1e15L;
        default: return uniform(-10, 10);
        }
    }

    // Gives 0 to n - 1 with equal odds. n must be at least 1, or the distribution's upper bound
    // falls below its lower one.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

private:
    std::mt19937_64 rng_;

    long double uniform(long double lo, long double hi) {
        return lo + (hi - lo) * static_cast<long double>(std::uniform_real_distribution<double>(0, 1)(rng_));
    }
    long double sign() { return pick(2) ? 1 : -1; }

    std::string number() {
        static const char* const special[] = {"0.00001", "0,000001", "1e5",  "3.14159265358979323846", "0",
                                              "2147483647", "2147483648", "1.0001", "100000", "0.5",
                                              "2,5E-3",  "1E301",      ".5e2",   "2e+1",   "1e-4950"};
        if (pick(10) == 0) return special[pick(static_cast<int>(std::size(special)))];
        std::string s;
        // One to four digits, or in one case of eight up to twenty; leading zeros can occur.
        for (int n = 1 + pick(pick(8) == 0 ? 20 : 4); n > 0; --n) s.push_back(static_cast<char>('0' + pick(10)));
        if (pick(3) == 0) {
            s.push_back(pick(2) ? '.' : ',');
            // No digits at all is a possible draw, which leaves a trailing separator as in "12,".
            for (int n = pick(5); n > 0; --n) s.push_back(static_cast<char>('0' + pick(10)));
        }
        if (pick(12) == 0) {  // E-notation
            s.push_back(pick(2) ? 'e' : 'E');
            if (pick(2)) s.push_back(pick(2) ? '-' : '+');
            // Mostly one or two digits, at times up to five, so an exponent such as 99999 can pass
            // the range of long double.
            for (int n = 1 + pick(pick(6) == 0 ? 5 : 2); n > 0; --n) s.push_back(static_cast<char>('0' + pick(10)));
        }
        return s;
    }

    std::string function() {
        static const char* const names[] = {"sin",   "cos",  "tg",    "ctg",  "arcsin", "arccos", "arctg",
                                            "arcctg", "abs", "ln",    "lg",   "exp",    "tan",    "cot",
                                            "asin",  "acos", "atan",  "arctan", "arccot", "sqrt", "floor",
                                            "ceil",  "round", "sign", "cbrt", "sinh",   "cosh",   "tanh"};
        return names[pick(static_cast<int>(std::size(names)))];
    }

    // The functions of several arguments, with two or more of them.
    std::string several(int depth) {
        static const char* const names[] = {"mod", "min", "max", "MAX"};
        std::string s = names[pick(4)];
        s += "(" + expr(depth + 1);
        // One to three further arguments, so two to four in all; mod takes exactly two and is
        // refused with more.
        for (int n = 1 + (pick(3) == 0 ? pick(3) : 0); n > 0; --n) s += (pick(6) ? ";" : " ; ") + expr(depth + 1);
        return s + (pick(8) ? ")" : "");
    }

    // Values side by side, read as their product: "2x", "3pi", "xe", "2x(x+1)".
    std::string implicitProduct(int depth) {
        static const char* const leaves[] = {"x", "pi", "e", "X", "Pi"};
        // A number comes only first: a digit right after x, pi or e would be refused.
        std::string s = pick(2) ? number() : leaves[pick(5)];
        for (int n = 1 + pick(2); n > 0; --n) {
            switch (pick(5)) {
            case 0: s += leaves[pick(5)]; break;
            case 1: s += "(" + expr(depth + 1) + ")"; break;
            case 2: s += "|" + expr(depth + 1) + "|"; break;
            case 3: s += function() + (pick(2) ? "(" + expr(depth + 1) + ")" : std::string(leaves[pick(5)])); break;
            default: s += pick(2) ? "x" : "e"; break;
            }
        }
        return s;
    }

    std::string factor(int depth) {
        // This is what ends the recursion: the calls below that nest pass depth + 1, and from
        // depth 3 on only cases 0 to 3 are drawn. Those four must therefore stay free of nested
        // calls.
        switch (pick(depth < 3 ? 18 : 4)) {  // deep down only leaves
        case 0: return "x";
        case 1: return number();
        case 2: return pick(4) ? "x" : pick(2) ? "pi" : "e";
        case 3: return pick(4) ? "X" : number() + "x";
        case 14: return several(depth);
        case 15: return implicitProduct(depth);
        case 16: return "||" + expr(depth + 1) + "|" + (pick(2) ? "-1|" : "|");  // nested bars
        case 17: return function() + number() + (pick(2) ? "x" : "pi") + (pick(3) ? "" : "^2");  // sin2x^2
        case 4: return function() + "(" + expr(depth + 1) + ")";
        case 5: return "(" + expr(depth + 1) + ")";
        case 6: return "|" + expr(depth + 1) + "|";
        case 7: return function() + factor(depth + 1);
        // The brackets are needed because a sign straight after an operator, as in "2*-3", is
        // refused.
        case 8: return "(-" + factor(depth + 1) + ")";
        case 9: return function() + " (" + expr(depth + 1) + (pick(6) ? ")" : "");
        default: return pick(3) ? "x" : number();
        }
    }

    std::string term(int depth) {
        std::string s = factor(depth);
        static const char ops[] = {'*', '/', '^', ':'};
        // Up to two more factors at the top level and one below it, which keeps nested parts
        // short.
        for (int n = pick(depth == 0 ? 3 : 2); n > 0; --n) {
            s.push_back(ops[pick(4)]);
            s += factor(depth);
        }
        return s;
    }

    std::string expr(int depth) {
        std::string s = pick(5) == 0 ? "-" : "";
        s += term(depth);
        for (int n = pick(depth == 0 ? 4 : 2); n > 0; --n) {
            s += pick(2) ? "+" : "-";
            if (pick(8) == 0) s += " ";
            s += term(depth);
        }
        return s;
    }

    // Besides what people type it holds "#", the mark that prepared text puts round numbers. A
    // character listed twice, such as s or the space, is drawn twice as often.
    static constexpr std::string_view Alphabet = "0123456789.,x+-*/^:()|#;  sincotgarcbslnexpiqEfhmdu\t";

    std::string damaged(std::string s) {
        for (int n = 1 + pick(3); n > 0; --n) {
            // An empty text gets position 0 without a draw, as pick(0) is not allowed; only the
            // insertion below then has an effect.
            const size_t at = s.empty() ? 0 : static_cast<size_t>(pick(static_cast<int>(s.size())));
            const char c = Alphabet[static_cast<size_t>(pick(static_cast<int>(Alphabet.size())))];
            switch (pick(3)) {
            case 0:
                if (!s.empty()) s.erase(at, 1);
                break;
            case 1: s.insert(at, 1, c); break;
            default:
                if (!s.empty()) s[at] = c;
                break;
            }
        }
        return s;
    }

    std::string noise() {
        std::string s;
        // Up to 29 characters, and at times none, so the empty formula is tried too.
        for (int n = pick(30); n > 0; --n) s.push_back(Alphabet[static_cast<size_t>(pick(static_cast<int>(Alphabet.size())))]);
        return s;
    }
};

}  // namespace qv::samples
