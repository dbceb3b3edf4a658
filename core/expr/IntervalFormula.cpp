#include "expr/IntervalFormula.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "expr/ArbBalls.h"
#include "expr/FormulaOps.h"
#include "expr/FormulaProgram.h"
#include "expr/IntervalKernels.h"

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

enum class Node : std::uint8_t { X, Constant, Negate, Add, Subtract, Multiply, Divide, Power, Function, Several };

struct Step {
    Node node;
    std::uint8_t fn = 0;  // ops::Function for Node::Function, ops::Several for Node::Several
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

// Exact drawing reads formulas of a size a person writes; longer ones are
// refused rather than read slowly.
constexpr std::size_t MaxExactLength = 4096;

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

namespace {

// The interval of a number of the exact reading, from its text.
bool numberInterval(const detail::ExactNumber& n, Interval& out) {
    if (n.pi) {
        out = {lowerPi(), upperPi()};
        return true;
    }
    if (n.e) {
        out = kernels::euler();
        return true;
    }
    Balls& B = balls();
    if (arb_set_str(B.c, n.digits.c_str(), Precision) != 0) return false;
    out = {lowerOf(B.c), upperOf(B.c)};
    return true;
}

// The steps of the exact reading's operations, in their order; the result
// comes last. False when Arb does not read a number (it reads every decimal text).
bool buildSteps(const detail::Program& read, IntervalProgram& p) {
    auto push = [&](Step s) {
        p.steps.push_back(s);
        return static_cast<int>(p.steps.size()) - 1;
    };
    std::vector<int> slotStep(static_cast<std::size_t>(read.slotCount), -1);
    bool readable = true;
    // x and each number get a step of their own where they are used.
    auto operand = [&](detail::Ref r) {
        if (r == detail::XSlot) return push({Node::X});
        if (r >= 0) return slotStep[static_cast<std::size_t>(r)];
        Step s{Node::Constant};
        readable = numberInterval(read.numbers[static_cast<std::size_t>(~r)], s.constant) && readable;
        return push(s);
    };
    int acc = -1;
    for (const detail::Op& op : read.ops) {
        using detail::Code;
        switch (op.code) {
        case Code::Function:
            slotStep[static_cast<std::size_t>(op.dst)] = push({Node::Function, op.fn, operand(op.a)});
            break;
        case Code::Several: {
            const int a = operand(op.a), b = operand(op.b);
            slotStep[static_cast<std::size_t>(op.dst)] = push({Node::Several, op.fn, a, b});
            break;
        }
        case Code::Power:
        case Code::Multiply:
        case Code::Divide: {
            const Node node = op.code == Code::Power ? Node::Power : op.code == Code::Multiply ? Node::Multiply : Node::Divide;
            const int a = operand(op.a), b = operand(op.b);
            slotStep[static_cast<std::size_t>(op.dst)] = push({node, 0, a, b});
            break;
        }
        case Code::SumBegin: {
            const int a = operand(op.a);
            acc = op.fn ? push({Node::Negate, 0, a}) : a;
            break;
        }
        case Code::SumAdd:
        case Code::SumSub: {
            const int a = operand(op.a);
            acc = push({op.code == Code::SumAdd ? Node::Add : Node::Subtract, 0, acc, a});
            break;
        }
        case Code::SumEnd: slotStep[static_cast<std::size_t>(op.dst)] = acc; break;
        case Code::Read:
        case Code::Fail:
        case Code::Throw: return false;  // not in an exact reading
        }
    }
    if (read.result == detail::Program::Result::Slot) operand(read.resultSlot);
    return readable;
}

IntervalRefusal::Kind refusalKind(detail::Refusal::Kind k) {
    switch (k) {
    case detail::Refusal::Kind::None: return IntervalRefusal::None;
    case detail::Refusal::Kind::Joined: return IntervalRefusal::Joined;
    case detail::Refusal::Kind::Unreadable: return IntervalRefusal::Unreadable;
    case detail::Refusal::Kind::TooDeep: return IntervalRefusal::TooLong;
    }
    return IntervalRefusal::Unreadable;
}

}  // namespace

IntervalFormula IntervalFormula::compile(std::string_view typed, char sep) {
    auto p = std::make_shared<IntervalProgram>();
    IntervalFormula f;
    f.program_ = p;
    if (typed.size() > MaxExactLength) {
        p->refusal = {IntervalRefusal::TooLong, MaxExactLength + 1, std::string(typed.substr(MaxExactLength, 1))};
        return f;
    }
    const detail::Program read = detail::readExact(typed, sep);
    if (read.refusal.kind != detail::Refusal::Kind::None) {
        p->refusal = {refusalKind(read.refusal.kind), read.refusal.position + 1, read.refusal.fragment};
        return f;
    }
    if (!buildSteps(read, *p)) {
        p->steps.clear();
        p->refusal = {IntervalRefusal::Unreadable, 1, ""};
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
        case Node::Several:
            switch (static_cast<ops::Several>(s.fn)) {
            case ops::Several::Mod: kernels::modulo(v[s.a], v[s.b], v[i]); break;
            case ops::Several::Min: kernels::minimum(v[s.a], v[s.b], v[i]); break;
            case ops::Several::Max: kernels::maximum(v[s.a], v[s.b], v[i]); break;
            }
            break;
        }
        if (v[i].empty()) v[i].defined = v[i].continuous = false;
        if (!v[i].defined) v[i].continuous = false;
    }
    return v[steps.size() - 1];
}

}  // namespace qv::Recognition
