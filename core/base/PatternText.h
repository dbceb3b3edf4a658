#pragma once
// Texts of the language files with their blanks filled: "%1" ... "%9" stand for
// the values in order. One pass, so a value that holds "%2" stays as it is; a
// "%" not followed by the number of a value stays too.

#include <initializer_list>
#include <string>
#include <string_view>

namespace qv {

std::string fillPattern(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace qv
