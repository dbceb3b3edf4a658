#include "expr/IntervalFormula.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "expr/ArbBalls.h"
#include "expr/FormulaOps.h"
#include "expr/IntervalKernels.h"
#include "expr/Recognition.h"

namespace qv::Recognition {

namespace {

// What reading the constants of a text needs of Arb.
using kernels::Balls;
using kernels::balls;
using kernels::lowerOf;
using kernels::lowerPi;
using kernels::Precision;
using kernels::upperOf;
using kernels::upperPi;

}  // namespace

namespace detail {

enum class Node : std::uint8_t { X, Constant, Negate, Add, Subtract, Multiply, Divide, Power, Function };

struct Step {
    Node node;
    std::uint8_t fn = 0;  // ops::Function for Node::Function
    int a = 0, b = 0;     // operand steps
    Interval constant{};
};

struct IntervalProgram {
    std::vector<Step> steps;  // in evaluation order; the last is the result
    IntervalRefusal refusal;
};

}  // namespace detail

namespace {

using detail::IntervalProgram;
using detail::Node;
using detail::Step;
using ops::Function;

// ---- reading the text -------------------------------------------------------

// A token of one level of the formula: a character of the prepared text, or an
// operand already read (a number, x, pi or a parenthesised part).
struct Token {
    bool operand = false;
    char c = 0;
    int step = -1;
    std::size_t origin = 0;  // 0-based in the typed text
};

constexpr char PiMark = '\x01';
// Exact drawing reads formulas of a size a person writes; longer ones and
// deeper nesting are refused rather than read slowly.
constexpr std::size_t MaxExactLength = 4096;
constexpr int MaxDepth = 200;

class Reader {
public:
    Reader(IntervalProgram& p, const std::string& prepared, const std::vector<std::size_t>& origins,
           std::string_view typed, char sep)
        : p_(p), s_(prepared), o_(origins), typed_(typed), sep_(sep) {}

    bool run() {
        std::vector<Token> tokens;
        for (std::size_t i = 0; i < s_.size();) {
            if (s_[i] != '#') {
                tokens.push_back({false, s_[i], -1, originAt(i)});
                ++i;
                continue;
            }
            std::size_t j = s_.find('#', i + 1);
            if (j == std::string::npos) j = s_.size();
            const std::string run = s_.substr(i + 1, j - i - 1);
            const int step = operand(run, i);
            if (step < 0) return false;
            tokens.push_back({true, 0, step, originAt(i + 1)});
            i = j + 1;
        }
        return level(tokens, 0, tokens.size()) >= 0;
    }

private:
    IntervalProgram& p_;
    const std::string& s_;
    const std::vector<std::size_t>& o_;
    std::string_view typed_;
    char sep_;

    std::size_t originAt(std::size_t i) const { return i < o_.size() ? o_[i] : typed_.size(); }

    int push(Step s) {
        p_.steps.push_back(s);
        return static_cast<int>(p_.steps.size()) - 1;
    }

    bool refuse(IntervalRefusal::Kind kind, std::size_t origin, std::size_t length) {
        p_.refusal.kind = kind;
        p_.refusal.position = std::min(origin, typed_.size()) + 1;
        p_.refusal.fragment = std::string(typed_.substr(std::min(origin, typed_.size()), length));
        return false;
    }

    bool unreadable(const Token* t) {
        const std::size_t at = t ? t->origin : typed_.size();
        return refuse(IntervalRefusal::Unreadable, at, 1);
    }

    // The text between two number marks starting at mark i.
    int operand(const std::string& run, std::size_t i) {
        if (run == "x") return push({Node::X});
        if (run == std::string(1, PiMark)) return push({Node::Constant, 0, 0, 0, {lowerPi(), upperPi()}});
        const std::size_t from = originAt(i + 1);
        std::size_t to = originAt(i + run.size()) + 1;
        if (run.back() == PiMark) {  // the mark stands for the two letters of pi
            while (to < typed_.size() && typed_[to] == ' ') ++to;
            to = std::min(to + 1, typed_.size());
        }
        const bool joined = run.find('x') != std::string::npos || run.find(PiMark) != std::string::npos;
        if (joined) return refuse(IntervalRefusal::Joined, from, to - from), -1;
        std::string text;
        int separators = 0;
        for (char c : run) {
            if (c == sep_) {
                ++separators;
                text.push_back('.');
            } else {
                text.push_back(c);
            }
        }
        if (separators > 1 || text.empty() || text == ".") return refuse(IntervalRefusal::Unreadable, from, to - from), -1;
        if (text.front() == '.') text.insert(text.begin(), '0');
        if (text.back() == '.') text.pop_back();
        Balls& B = balls();
        if (arb_set_str(B.c, text.c_str(), Precision) != 0)
            return refuse(IntervalRefusal::Unreadable, from, to - from), -1;
        return push({Node::Constant, 0, 0, 0, {lowerOf(B.c), upperOf(B.c)}});
    }

    // One level of the text, tokens [from, to): parentheses, functions, powers,
    // products and quotients, then signed terms, in the evaluator's order.
    int level(const std::vector<Token>& all, std::size_t from, std::size_t to, int depth = 0) {
        if (depth > MaxDepth) return refuse(IntervalRefusal::TooLong, all[from].origin, 1), -1;
        std::vector<Token> t;
        const Token* last = from < all.size() ? &all[from] : nullptr;
        for (std::size_t i = from; i < to; ++i) {
            if (all[i].operand || all[i].c != '(') {
                t.push_back(all[i]);
                continue;
            }
            int open = 0;
            std::size_t j = i;
            for (; j < to; ++j) {
                if (!all[j].operand && all[j].c == '(') ++open;
                if (!all[j].operand && all[j].c == ')' && --open == 0) break;
            }
            const int inner = level(all, i + 1, j, depth + 1);
            if (inner < 0) return -1;
            t.push_back({true, 0, inner, all[i].origin});
            i = j;  // at the ")" or at the end
        }
        if (t.empty()) return unreadable(last), -1;

        // Functions: the latest row of the table that occurs, at its leftmost place.
        for (;;) {
            int found = -1;
            std::size_t at = 0, len = 0;
            for (int fn = ops::FunctionCount - 1; fn >= 0 && found < 0; --fn) {
                const std::string_view name = ops::FunctionName[fn];
                for (std::size_t i = 0; i + name.size() <= t.size(); ++i) {
                    bool match = true;
                    for (std::size_t k = 0; k < name.size() && match; ++k)
                        match = !t[i + k].operand && t[i + k].c == name[k];
                    if (match) {
                        found = fn;
                        at = i;
                        len = name.size();
                        break;
                    }
                }
            }
            if (found < 0) break;
            if (at + len >= t.size() || !t[at + len].operand) return unreadable(&t[at]), -1;
            const int step = push({Node::Function, static_cast<std::uint8_t>(found), t[at + len].step});
            t[at] = {true, 0, step, t[at].origin};
            t.erase(t.begin() + static_cast<std::ptrdiff_t>(at + 1), t.begin() + static_cast<std::ptrdiff_t>(at + len + 1));
        }

        // Binary operators, leftmost first: "^", then "*" and "/".
        auto binary = [&](auto isOp, auto nodeOf) -> bool {
            for (;;) {
                std::size_t i = 0;
                while (i < t.size() && (t[i].operand || !isOp(t[i].c))) ++i;
                if (i == t.size()) return true;
                if (i == 0 || !t[i - 1].operand || i + 1 >= t.size() || !t[i + 1].operand) return unreadable(&t[i]);
                const int step = push({nodeOf(t[i].c), 0, t[i - 1].step, t[i + 1].step});
                t[i - 1].step = step;
                t.erase(t.begin() + static_cast<std::ptrdiff_t>(i), t.begin() + static_cast<std::ptrdiff_t>(i + 2));
            }
        };
        if (!binary([](char c) { return c == '^'; }, [](char) { return Node::Power; })) return -1;
        if (!binary([](char c) { return c == '*' || c == '/'; },
                    [](char c) { return c == '*' ? Node::Multiply : Node::Divide; }))
            return -1;

        // Signed terms, added in order; terms written side by side are added.
        int sum = -1;
        std::size_t i = 0;
        while (i < t.size()) {
            bool negative = false;
            while (i < t.size() && !t[i].operand) {
                if (t[i].c == '-') negative = !negative;
                else if (t[i].c != '+') return unreadable(&t[i]), -1;
                ++i;
            }
            if (i == t.size()) return unreadable(nullptr), -1;
            const int term = t[i++].step;
            if (sum < 0) sum = negative ? push({Node::Negate, 0, term}) : term;
            else sum = push({negative ? Node::Subtract : Node::Add, 0, sum, term});
        }
        return sum;
    }
};

// ---- evaluating -------------------------------------------------------------

// out becomes the one interval v, defined and continuous.
void single(Interval v, ValueSet& out) {
    out.count = 0;
    out.defined = out.continuous = true;
    out.add(v);
}

ValueSet none() {
    ValueSet s;
    s.defined = s.continuous = false;
    return s;
}

}  // namespace

IntervalFormula::IntervalFormula() {
    auto p = std::make_shared<IntervalProgram>();
    p->refusal = {IntervalRefusal::Unreadable, 1, ""};
    program_ = std::move(p);
}

IntervalFormula IntervalFormula::compile(std::string_view typed, char sep) {
    auto p = std::make_shared<IntervalProgram>();
    IntervalFormula f;
    f.program_ = p;
    if (typed.size() > MaxExactLength) {
        p->refusal = {IntervalRefusal::TooLong, MaxExactLength + 1, std::string(typed.substr(MaxExactLength, 1))};
        return f;
    }
    // The text steps before pi, then pi as a mark of its own, so that "2pi"
    // shows as digits joined to a constant instead of the number 23.14...
    std::string pre;
    std::vector<std::size_t> preOrigin;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        char c = typed[i];
        if (c == ' ') continue;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        pre.push_back(c);
        preOrigin.push_back(i);
    }
    std::string marked;
    std::vector<std::size_t> markedOrigin;
    for (std::size_t i = 0; i < pre.size(); ++i) {
        if (pre[i] == 'p' && i + 1 < pre.size() && pre[i + 1] == 'i') {
            marked.push_back(PiMark);
            markedOrigin.push_back(preOrigin[i]);
            ++i;
        } else {
            marked.push_back(pre[i]);
            markedOrigin.push_back(preOrigin[i]);
        }
    }
    std::vector<std::size_t> origins;
    PrepareFormula(marked, std::string("x") + PiMark, sep, &origins);
    for (std::size_t& o : origins) o = o < markedOrigin.size() ? markedOrigin[o] : typed.size();
    Reader reader(*p, marked, origins, typed, sep);
    if (!reader.run()) {
        p->steps.clear();
        if (p->refusal.kind == IntervalRefusal::None) p->refusal.kind = IntervalRefusal::Unreadable;
    }
    return f;
}

bool IntervalFormula::ok() const { return program_ && program_->refusal.kind == IntervalRefusal::None; }

const IntervalRefusal& IntervalFormula::refusal() const { return program_->refusal; }

ValueSet IntervalFormula::evaluate(double lo, double hi) const {
    if (!ok() || program_->steps.empty()) return none();
    const auto& steps = program_->steps;
    constexpr std::size_t SmallSteps = 32;
    ValueSet small[SmallSteps];
    std::vector<ValueSet> large;
    ValueSet* v = small;
    if (steps.size() > SmallSteps) {
        large.resize(steps.size());
        v = large.data();
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        switch (s.node) {
        case Node::X: single({lo, hi}, v[i]); break;
        case Node::Constant: single(s.constant, v[i]); break;
        case Node::Negate: kernels::negation(v[s.a], v[i]); break;
        case Node::Add: kernels::sum(v[s.a], v[s.b], v[i]); break;
        case Node::Subtract: kernels::difference(v[s.a], v[s.b], v[i]); break;
        case Node::Multiply: kernels::multiply(v[s.a], v[s.b], v[i]); break;
        case Node::Divide: kernels::divide(v[s.a], v[s.b], v[i]); break;
        case Node::Power: kernels::power(v[s.a], v[s.b], v[i]); break;
        case Node::Function: kernels::function(ops::FunctionOf[s.fn], v[s.a], v[i]); break;
        }
        if (v[i].empty()) v[i].defined = v[i].continuous = false;
        if (!v[i].defined) v[i].continuous = false;
    }
    return v[steps.size() - 1];
}

}  // namespace qv::Recognition
