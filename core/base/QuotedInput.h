#pragma once
// What a box quotes of a person's input: never so much that the box outgrows
// the screen, and never a control character that a terminal would act on.

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

// The most characters of an input that a box quotes.
constexpr std::size_t QuoteLimit = 200;

// The text with control characters and bytes that are not UTF-8 as visible
// escapes (\e for the escape character, \xHH for the others).
std::string visibleText(std::string_view text);

// The words of the whole length after a cut text; "%1" is the number.
constexpr const char* QuotedLengthText = "%1 characters";

// visibleText of at most QuoteLimit characters of text: around the 1-based
// character position at (0: from the start) when it is longer, with "…" where
// it is cut and its whole length after it, in brackets (lengthPattern).
std::string quotedInput(std::string_view text, std::size_t at = 0, std::string_view lengthPattern = QuotedLengthText);

}  // namespace qv
