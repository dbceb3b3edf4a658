#pragma once
// The steps of a formula as exact drawing evaluates them, shared by the
// interval evaluation (expr/IntervalFormula.cpp) and the evaluation at exact
// points (expr/ExactPoint.h). Internal to the engine.

#include <cstdint>
#include <string>
#include <vector>

#include "expr/IntervalFormula.h"

namespace qv::Recognition::detail {

enum class Node : std::uint8_t { X, Constant, Negate, Add, Subtract, Multiply, Divide, Power, Function, Several };

struct Step {
    Node node;
    std::uint8_t fn = 0;  // ops::Function for Node::Function, ops::Several for Node::Several
    int a = 0, b = 0;     // operand steps
    Interval constant{};
    bool pi = false;      // the constant pi
    bool e = false;       // the constant e; neither: digits is its decimal text
    std::string digits;
};

struct IntervalProgram {
    std::vector<Step> steps;  // in evaluation order; the last is the result
    IntervalRefusal refusal;
};

}  // namespace qv::Recognition::detail
