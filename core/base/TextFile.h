#pragma once
// Reading the program's text files (language, hint, help, priority files) as lines.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Bytes that are valid UTF-8 stay as they are; anything else is taken as
// Windows-1251 (the code page of the Cyrillic files) and turned into UTF-8.
std::string decodeText(std::string_view bytes);

// Lines end with CR LF, a lone CR or a lone LF; the last line need not end with
// a break, and a break at the very end makes no empty last line.
std::vector<std::string> splitLines(std::string_view text);

// The decoded lines of a file; nothing when it cannot be opened or read.
std::optional<std::vector<std::string>> readTextLines(const std::filesystem::path& path);

// Letter case ignored for Latin and Cyrillic letters.
bool equalIgnoringCase(std::string_view a, std::string_view b);

}  // namespace qv
