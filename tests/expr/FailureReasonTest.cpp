// A failure says why: the reason, where in the formula as typed, and the symbol
// or number text that stopped it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/CompiledFormula.h"
#include "expr/Recognition.h"

using namespace qv;
using namespace qv::Recognition;

namespace {

// What one failing formula reported, with the place already mapped back to the typed text;
// position is npos where there is no typed character to point at.
struct Why {
    FailureReason reason;
    size_t position;  // in the typed formula
    std::string symbol;
};

// Prepares and compiles typed, checks that it fails at x and returns why. explain gives a position
// in the prepared text, which can be longer than the typed one ("|" becomes "abs("), so the
// position goes through origins before it is returned.
Why why(const std::string& typed, long double x, bool graph = true) {
    std::string text = typed;
    std::vector<size_t> origins;
    PrepareFormula(text, graph ? "x" : "", ',', &origins);
    EXPECT_EQ(origins.size(), text.size());
    const CompiledFormula f = compileFormula(text, ',');
    EXPECT_EQ(f.evaluate(x).status, EvalStatus::Failure) << typed;
    FailureInfo info = f.explain(x);
    // evaluate and explain are separate calls, so their reasons are held against each other.
    EXPECT_EQ(info.reason, f.evaluate(x).reason) << typed;
    // For an empty formula origins is empty too, so the bounds check gives npos instead of reading
    // past the end.
    const size_t at = info.position < origins.size() ? origins[info.position] : std::string::npos;
    return {info.reason, at, info.symbol};
}

}  // namespace

TEST(FailureReasons, NameTheReasonPlaceAndSymbol) {
    const size_t none = std::string::npos;
    struct Case {
        const char* formula;
        long double x;
        FailureReason reason;
        // Counted from 0 in the typed text, spaces included: in "1 + ln(x)" the l of ln is at 4.
        size_t position;
        // The text the failure names, which need not be the text as typed: "1,2.5" is named
        // "1,2,5", and an unclosed bar is named "(".
        const char* symbol;
    } cases[] = {
        {"", 0, FailureReason::Empty, none, ""},
        {"1+()", 0, FailureReason::Empty, 2, "()"},
        {"3 + 1,2.5", 0, FailureReason::UnreadableNumber, 4, "1,2,5"},
        {"sin", 0, FailureReason::MissingNumberAfter, 0, "sin"},
        {"sin sin(1)", 0, FailureReason::MissingNumberAfter, 0, "sin"},
        {"1+^3", 0, FailureReason::MissingNumberBefore, 2, "^"},
        {"2*-3", 0, FailureReason::MissingNumberAfter, 1, "*"},
        {"5-", 0, FailureReason::MissingNumberAfter, 1, "-"},
        {"*2", 0, FailureReason::MissingNumberBefore, 0, "*"},
        {"1 + ln(x)", 0, FailureReason::OutsideDomain, 4, "ln"},
        {"(-8)^(1/3)", 0, FailureReason::NegativeBase, 4, "^"},
        {"x^(-1)", 0, FailureReason::TinyBase, 1, "^"},
        {"1/x", 0.000001L, FailureReason::TinyDivisor, 1, "/"},
        {"2 @ 3", 0, FailureReason::UnexpectedCharacter, 2, "@"},
        {"1)", 0, FailureReason::UnexpectedCharacter, 1, ")"},
        {"1e5y", 0, FailureReason::UnexpectedCharacter, 3, "y"},
        {"1,2e3,4", 0, FailureReason::UnreadableNumber, 0, "1,2e3,4"},
        {"1e+", 0, FailureReason::MissingNumberAfter, 2, "+"},
        // An opening bracket or bar with nothing after it.
        {"|x|+|", 1, FailureReason::UnclosedBracket, 4, "("},
        {"sin(", 0, FailureReason::UnclosedBracket, 3, "("},
        {"2*((", 0, FailureReason::UnclosedBracket, 3, "("},
        // A number right after x, pi or e, before anything is evaluated.
        {"x2", 0, FailureReason::DigitAfterLetter, 1, "2"},
        {"1/0+sin(pi2)", 0, FailureReason::DigitAfterLetter, 10, "2"},
        {"sin2x3", 0, FailureReason::DigitAfterLetter, 5, "3"},
        {"e1", 0, FailureReason::DigitAfterLetter, 1, "1"},
        {"1+\x03", 0, FailureReason::UnexpectedCharacter, 2, "\x03"},  // the mark's character, typed
        // Functions of several arguments.
        {"max(1,5)", 0, FailureReason::SeparateArguments, 0, "max"},
        {"2+min5", 0, FailureReason::SeparateArguments, 2, "min"},
        {"2+min", 0, FailureReason::MissingNumberAfter, 2, "min"},
        // mod has exactly two: a third is no fold of its own.
        {"mod(1;2;3)", 0, FailureReason::TwoArguments, 0, "mod"},
        {"1+mod(x;2;3;4)", 0, FailureReason::TwoArguments, 2, "mod"},
        {"mod(7,5)", 0, FailureReason::TwoArguments, 0, "mod"},
        {"2+mod5", 0, FailureReason::TwoArguments, 2, "mod"},
        {"mod(3; x)", 0, FailureReason::TinyDivisor, 0, "mod"},
        {"mod(3; 0.000001)", 0, FailureReason::TinyDivisor, 0, "mod"},
        {"max(1;2;ln(x))", 0, FailureReason::OutsideDomain, 8, "ln"},
        {"(1;2)", 0, FailureReason::UnexpectedCharacter, 2, ";"},
        // An argument with nothing in it is named as such, where it ends.
        {"max(1;;2)", 0, FailureReason::Empty, 6, ";"},
        {"min(;x)", 0, FailureReason::Empty, 4, ";"},
        {"max(x;)", 0, FailureReason::Empty, 6, ";"},
        {"max(1;", 0, FailureReason::Empty, 5, ";"},
    };
    for (const auto& c : cases) {
        Why w = why(c.formula, c.x);
        EXPECT_EQ(w.reason, c.reason) << c.formula;
        EXPECT_EQ(w.position, c.position) << c.formula;
        EXPECT_EQ(w.symbol, c.symbol) << c.formula;
    }
    // The brackets fill positions 0 to 1000, so the expected place is the 1001st bracket, not the
    // "1" behind them.
    Why deep = why(std::string(1001, '(') + "1", 0);
    EXPECT_EQ(deep.reason, FailureReason::TooDeep);
    EXPECT_EQ(deep.position, 1000u);
    FailureInfo tooLong;
    // One character over the limit. The plus signs also lack their numbers, so expecting TooLong
    // means that the length takes precedence.
    EXPECT_FALSE(CalcFormula(std::string(MaxFormulaLength + 1, '+'), ',', &tooLong).ok);
    EXPECT_EQ(tooLong.reason, FailureReason::TooLong);
    // An option field: x is a plain letter there.
    EXPECT_EQ(why("x", 0, false).reason, FailureReason::UnexpectedCharacter);
}

// The text is already in prepared form, each number between # marks, and goes to CalcFormula
// without PrepareFormula. The position is therefore an index into this very text: the two marked
// numbers and the plus take 0 to 6, and the "*" stands at 7.
TEST(FailureReasons, TheTextRouteSaysTheSame) {
    FailureInfo info;
    std::string text = "#1#+#2#*";
    EXPECT_FALSE(CalcFormula(text, ',', &info).ok);
    EXPECT_EQ(info.reason, FailureReason::MissingNumberAfter);
    EXPECT_EQ(info.position, 7u);
    EXPECT_EQ(info.symbol, "*");
}

TEST(PreparedOrigins, EveryPreparedCharacterPointsIntoTheTypedText) {
    std::string text = " 2 * |x| + Pi";
    std::vector<size_t> origins;
    PrepareFormula(text, "x", ',', &origins);
    // The indices below are counted in exactly this text, so the test stops here if it differs.
    ASSERT_EQ(text, "#2#*abs(#x#)+#3,14159265358979#");
    ASSERT_EQ(origins.size(), text.size());
    // The typed text starts with a space, so "2" is at 1 and all of "#2#" points there; "*" is at
    // 3, the four characters of "abs(" point at the opening bar at 5, "#x#" at 6, ")" at the
    // closing bar at 7 and "+" at 9.
    const std::vector<size_t> head = {1, 1, 1, 3, 5, 5, 5, 5, 6, 6, 6, 7, 9};
    EXPECT_EQ(std::vector<size_t>(origins.begin(), origins.begin() + 13), head);
    for (size_t i = 13; i < text.size(); ++i) EXPECT_EQ(origins[i], 11u) << i;  // pi's digits and marks
}
