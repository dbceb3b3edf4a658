#pragma once
// What the compiler makes of a formula text: the operations of the rewriting
// evaluator in the order it performs them, with every operand that does not
// depend on x already computed. The same reading, without computing anything
// ahead, gives exact drawing its steps (readExact). Internal to the engine.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "expr/Recognition.h"

namespace qv::Recognition::detail {

// An operand or result: >= 0 a slot of the evaluation, < 0 the constant ~ref.
using Ref = std::int32_t;

// Slot 0 holds x as read from its value text.
constexpr Ref XSlot = 0;

// Which characters of a text a piece takes: an operand's unexamined first or
// last character is the first or last character of a value text.
enum class Cut : std::uint8_t { Whole, DropFirst, DropLast };

// A number text that can only be read during evaluation, because it joins
// characters of the formula with the value text of x or of an earlier result.
struct Piece {
    enum class Kind : std::uint8_t { Text, X, Raw } kind = Kind::Text;
    Cut cut = Cut::Whole;
    Ref slot = 0;      // Raw: the slot whose value text this is
    std::string text;  // Text
};

enum class Code : std::uint8_t {
    Function,  // dst = f_fn(a)
    Power,     // dst = a ^ b
    Multiply,  // dst = a * b
    Divide,    // dst = a / b
    Several,   // dst = ops::several(fn, a, b): mod, min or max
    SumBegin,  // acc = constant a (exact reading: acc = a, or -a when fn is 1)
    SumAdd,    // acc += a
    SumSub,    // acc -= a
    SumEnd,    // dst = acc
    Read,      // dst = the number read from templates[b]; fails when it does not read
    Fail,      // the evaluation fails (site)
    Throw,     // an arithmetic error of kind fn
};

struct Op {
    Code code;
    std::uint8_t fn = 0;
    Ref a = 0, b = 0;
    Ref dst = 0;
    Ref raw = -1;  // where the result before rounding goes, when a template reads its text
    std::int32_t site = -1;
};

// A number of the exact reading, kept as text so that it can be read without rounding.
struct ExactNumber {
    bool pi = false;     // the constant pi itself
    bool e = false;      // the constant e itself
    std::string digits;  // else a decimal number with "." as its point, digits on both sides of
                         // it, and perhaps "e", a sign and the digits of its exponent
};

// Why the exact reading has no real function for a text, and where.
struct Refusal {
    enum class Kind : std::uint8_t { None, Joined, Unreadable, TooDeep } kind = Kind::None;
    size_t position = 0;   // 0-based in the text as typed; its length for the end
    std::string fragment;  // the piece of the typed text concerned
};

struct Program {
    char separator = ',';
    bool xIsVariable = false;
    bool hasX = false;       // the text has a variable x
    bool readsX = false;     // slot 0 must be filled
    std::string source;      // the text compiled, for the rare x that has no finite text
    std::vector<Op> ops;
    std::vector<long double> constants;
    std::vector<std::vector<Piece>> templates;
    std::vector<FailureInfo> sites;
    std::int32_t slotCount = 1;

    // When the operations end without Fail or Throw.
    enum class Result : std::uint8_t { Constant, Slot, Accumulator } result = Result::Constant;
    long double constant = 0;
    Ref resultSlot = 0;

    std::vector<ExactNumber> numbers;  // exact reading: the constants (constants stays empty)
    Refusal refusal;                   // exact reading: ops is empty when it refuses
};

// Builds the program of a text in time and memory linear in its length. With
// xIsVariable, every x but the one of "exp" is the variable.
Program compileText(std::string_view text, char separator, bool xIsVariable);

// Stand for pi and e in the text that readExact reads.
constexpr char PiMark = '\x01';
constexpr char EMark = '\x02';
// Stands in the prepared text before a number that follows x, pi or e ("x2"),
// which is refused there.
constexpr char DigitMark = '\x03';

// The formula as typed read for exact drawing: each step of the rewriting
// evaluator in its order with nothing done ahead, x the variable, pi and e the
// exact constants, and a number right after x, pi or e ("x2") refused. Where
// a step cannot be taken, the text is refused there.
Program readExact(std::string_view typed, char separator);

// PrepareFormula, with pi and e as PiMark and EMark instead of their value
// texts when constantMarks.
void prepareText(std::string& text, std::string_view variables, char separator, std::vector<size_t>* origins,
                 bool constantMarks);

}  // namespace qv::Recognition::detail
