/*
 * Turns the reason a formula failed into a sentence for the user. A switch picks a language key
 * with its English fallback from the reason and, for some reasons, the symbol; the symbol, the
 * position and a small threshold are then filled into that pattern. The position is worked out
 * beforehand by a separate call, since the failure counts in the prepared text while the reader
 * counts in what was typed. Nothing here keeps state between calls.
 */
#include "graph/FormulaFailureText.h"

#include <cstdio>

#include "base/PatternText.h"
#include "base/QuotedInput.h"
#include "i18n/FailureText.h"

namespace qv {

namespace {

using Recognition::FailureReason;

// A symbol in quotes, with control characters shown as \xNN.
std::string quoted(const std::string& s) { return "\"" + quotedInput(s) + "\""; }

// Both pointers refer to string literals, so a copy may be kept freely. The patterns share one
// numbering: %1 is the quoted symbol, %2 the position phrase, %3 the threshold.
struct Words {
    const char* key;
    const char* english;
};

Words wordsFor(const Recognition::FailureInfo& why) {
    switch (why.reason) {
    case FailureReason::Empty:
        // The symbol tells three cases apart: none means the whole formula is empty, ";" an
        // argument left out, anything else a bracket pair with nothing inside.
        if (why.symbol.empty()) return {"FormulaEmpty", "the formula is empty"};
        if (why.symbol == ";") return {"FormulaEmptyArgument", "an empty argument%2"};
        return {"FormulaEmptyBrackets", "empty parentheses%2"};
    case FailureReason::MissingNumberAfter: return {"FormulaNoNumberAfter", "no number after %1%2"};
    case FailureReason::MissingNumberBefore: return {"FormulaNoNumberBefore", "no number before %1%2"};
    case FailureReason::UnreadableNumber:
        if (why.symbol.empty()) return {"FormulaEmptyNumber", "an empty number%2"};
        return {"FormulaBadNumber", "%1%2 cannot be read as a number"};
    case FailureReason::OutsideDomain:
        return {"FormulaOutsideDomain", "the argument of %1%2 is outside its domain"};
    case FailureReason::NegativeBase:
        return {"FormulaNegativeBase", "a negative base with an exponent that is not whole%2"};
    case FailureReason::TinyBase: return {"FormulaTinyBase", "a base below %3 with a negative exponent%2"};
    case FailureReason::TinyDivisor: return {"FormulaTinyDivisor", "a divisor below %3%2"};
    case FailureReason::UnexpectedCharacter: return {"FormulaStrayCharacter", "%1%2 is not part of a formula"};
    case FailureReason::TooDeep: return {"FormulaTooDeep", "parentheses nested too deeply%2"};
    case FailureReason::TooLong: return {"FormulaTooLong", "the formula is too long"};
    case FailureReason::UnclosedBracket: return {"FormulaUnclosedBracket", "a bracket not closed%2"};
    case FailureReason::DigitAfterLetter:
        return {"FormulaDigitAfterLetter", "the number %1%2 follows a letter: write * or ^ between them"};
    case FailureReason::SeparateArguments:
        return {"FormulaSeparateArguments", "%1%2 takes two or more arguments: separate them with \";\""};
    case FailureReason::TwoArguments:
        return {"FormulaTwoArguments", "%1%2 takes two arguments, separated by \";\""};
    }
    // Reached only by a value that is none of the enumerators above; a new reason needs its own
    // case to get its own words.
    return {"FormulaNoValue", "the formula cannot be evaluated"};
}

}  // namespace

std::optional<size_t> typedPosition(const Recognition::FailureInfo& why, const std::vector<size_t>& origins) {
    // Origins hold 0-based places: with origins {0, 2, 3}, position 1 gives 2 + 1 = 3. A position
    // past their end gives none.
    if (why.position < origins.size()) return origins[why.position] + 1;
    return std::nullopt;
}

std::string formulaFailureText(const Language& lang, const Recognition::FailureInfo& why,
                               std::optional<size_t> position, char sep) {
    const Words w = wordsFor(why);
    // The phrase brings its own leading blank, so patterns write %2 directly after a word and no
    // stray space remains when the position is unknown.
    const std::string at =
        position ? fillPattern(textOr(lang, "FormulaAtPosition", " at position %1"), {std::to_string(*position)})
                 : std::string();
    // Starting from a std::string makes + join text; with ',' as separator this gives "0,00001".
    const std::string eps = std::string("0") + sep + "00001";  // epsilon, as people write it
    return fillPattern(textOr(lang, w.key, w.english), {quoted(why.symbol), at, eps});
}

bool isReadingFailure(FailureReason reason) {
    switch (reason) {
    case FailureReason::Empty:
    case FailureReason::MissingNumberAfter:
    case FailureReason::MissingNumberBefore:
    case FailureReason::UnreadableNumber:
    case FailureReason::UnexpectedCharacter:
    case FailureReason::TooDeep:
    case FailureReason::TooLong:
    case FailureReason::UnclosedBracket:
    case FailureReason::DigitAfterLetter:
    case FailureReason::SeparateArguments:
    case FailureReason::TwoArguments: return true;
    // These depend on the values computed, so a formula that reads well can still fail this way at
    // some x.
    case FailureReason::OutsideDomain:
    case FailureReason::NegativeBase:
    case FailureReason::TinyBase:
    case FailureReason::TinyDivisor: return false;
    }
    return false;
}

}  // namespace qv
