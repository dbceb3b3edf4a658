#pragma once
// Reading the program's text files (language, hint, help, priority files) as lines.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Bytes that are valid UTF-8 stay as they are; anything else is taken as
// Windows-1251 (the code page of the Cyrillic files) and turned into UTF-8.
std::string decodeText(std::string_view bytes);
// The same on a text of its own, without a second copy when it is UTF-8 already.
void decodeTextInPlace(std::string& bytes);

bool isValidUtf8(std::string_view s);

// Lines end with CR LF, a lone CR or a lone LF; the last line need not end with
// a break, and a break at the very end makes no empty last line.
std::vector<std::string> splitLines(std::string_view text);

// The decoded text of a file, read at once into one buffer; nothing when it
// cannot be opened or read.
std::optional<std::string> readTextFile(const std::filesystem::path& path);

// The decoded lines of a file; nothing when it cannot be opened or read.
std::optional<std::vector<std::string>> readTextLines(const std::filesystem::path& path);

// Letter case ignored for Latin and Cyrillic letters.
bool equalIgnoringCase(std::string_view a, std::string_view b);
// Texts that equalIgnoringCase finds equal have the same hash.
std::uint64_t hashIgnoringCase(std::string_view s);

}  // namespace qv
