#pragma once
// The settings file as text: sections "[general]", "[general\languages]",
// "[MainForm]", "[MainForm\graph]", one "Name=value" a line, every value raw
// UTF-8 text with nothing quoted or escaped, so that a person can read and edit
// it. Section and value names match without regard to letter case, as the
// registry the program was made for does.
//
// The file belongs to the person as much as to the program: a document keeps
// every line it was read from (comments, blank lines, sections and values the
// program does not know, in their order) and writing it changes only the
// values that were set. A line that is none of a blank line, a comment (";" or
// "#"), a "[section]" or a "Name=value" inside a section does not count, and is
// written back as a comment ("; " before it), so that nothing is lost and it is
// not met again. Bytes that are not text (broken UTF-8, NUL and other control
// characters: UTF-16, Latin-1, a binary file) make the whole file unreadable.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

class IniDocument {
public:
    struct Value {
        std::string section;
        std::string name;
        std::string text;
    };

    // The stored text, or nullptr. Of a value given twice, the later line counts.
    const std::string* find(std::string_view section, std::string_view name) const;
    // Replaces the value in place, or adds it after the last value of its
    // section (a new section at the end of the document).
    void set(std::string_view section, std::string_view name, std::string text);

    // Every value that counts, in the order of the file.
    std::vector<Value> values() const;
    bool empty() const { return lines_.empty(); }
    // The number (from 1) of the first line that does not count; 0 when every line does.
    std::size_t firstBadLine() const { return firstBadLine_; }

private:
    friend std::optional<IniDocument> parseIni(std::string_view, std::string*);
    friend std::string serialiseIni(const IniDocument&);

    enum class Kind { Kept, Section, Value, Bad };
    struct Line {
        Kind kind = Kind::Kept;
        std::string raw;        // the line as it stood, without its end
        std::size_t section = 0;  // Value: its section's key in sectionNames_
        std::string name;       // Section: its name; Value: the name as written
        std::string text;       // Value
        bool changed = false;   // Value: written from name and text, not from raw
    };
    std::size_t sectionKey(std::string_view name);
    void addLine(Line line);

    std::vector<Line> lines_;
    std::vector<std::string> sectionNames_;                    // by key, as first written
    std::map<std::string, std::size_t> sectionKeys_;           // folded name -> key
    std::map<std::pair<std::size_t, std::string>, std::size_t> valueLines_;  // (key, folded name) -> line
    std::map<std::size_t, std::size_t> lastLineOfSection_;     // key -> its last header or value line
    std::size_t firstBadLine_ = 0;
    bool byteOrderMark_ = false;
    bool crlf_ = false;
};

// The document, or nothing with the reason (line number and what is wrong) when
// the bytes are not text.
std::optional<IniDocument> parseIni(std::string_view text, std::string* problem = nullptr);

// The file's text: every line as it was read, set values in their lines, bad
// lines as comments. A text that could break the format (a line break, a
// control character, broken UTF-8) is written with a blank or U+FFFD in its
// place, so what is written always parses.
std::string serialiseIni(const IniDocument& document);

}  // namespace qv
