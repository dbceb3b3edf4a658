#pragma once
// Reading decimal integers the way every field of the program does.

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

// Optional sign, then decimal digits, in the signed 32-bit range; anything else
// (blanks, an empty text, a separator) gives nothing.
std::optional<std::int32_t> parseDecimalInt(std::string_view text);

}  // namespace qv
