#pragma once
// Reading the program's text files (language, hint, help, priority files) as lines.

#include <cstddef>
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

// The encodings of the program's text files: UTF-8 (with or without a byte
// order mark), the Windows-1251 of older files, and anything else (UTF-16,
// binary data), which the program reads as well as it can but never rewrites.
enum class TextEncoding { Utf8, Windows1251, Foreign };

TextEncoding detectEncoding(std::string_view bytes);

// A UTF-8 text in an encoding; nothing when a character has no place in it
// (and always nothing for Foreign). Bytes that read as Windows-1251 come back
// as they were.
std::optional<std::string> encodeText(std::string_view utf8, TextEncoding encoding);

// Lines end with CR LF, a lone CR or a lone LF; the last line need not end with
// a break, and a break at the very end makes no empty last line.
std::vector<std::string> splitLines(std::string_view text);

// The lines of a text (split as splitLines splits) in one buffer: a list of a
// million short lines as strings of their own would cost several times its size.
class TextLines {
public:
    TextLines() = default;
    explicit TextLines(std::string text);
    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view operator[](std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(text_).substr(begin, ends_[i] - begin);
    }

private:
    std::string text_;                 // the lines one after the other, without their breaks
    std::vector<std::uint32_t> ends_;  // where each line ends in text_
};

// The decoded text of a file, read at once into one buffer; nothing when it
// cannot be opened or read, is no regular file or is larger than maxBytes.
std::optional<std::string> readTextFile(const std::filesystem::path& path, std::size_t maxBytes = SIZE_MAX);

// The decoded lines of a file; nothing when it cannot be opened or read.
std::optional<std::vector<std::string>> readTextLines(const std::filesystem::path& path,
                                                      std::size_t maxBytes = SIZE_MAX);

// Letter case ignored for Latin and Cyrillic letters.
bool equalIgnoringCase(std::string_view a, std::string_view b);
// Texts that equalIgnoringCase finds equal have the same hash.
std::uint64_t hashIgnoringCase(std::string_view s);

}  // namespace qv
