#pragma once
// The settings file as text: sections "[general]", "[general\languages]",
// "[MainForm]", "[MainForm\graph]", one "Name=value" a line, every value raw
// UTF-8 text with nothing quoted or escaped, so that a person can read and edit
// it. Section and value names match without regard to letter case, as the
// registry the program was made for does.
//
// Parsing is all or nothing: a file with a line that is none of a blank line, a
// comment (";" or "#"), a "[section]" or a "Name=value" inside a section, or
// with bytes that are not text (NUL and other control characters, broken UTF-8),
// is not a settings file at all, and reads as no values.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class IniDocument {
public:
    struct Value {
        std::string name;
        std::string text;
    };
    struct Section {
        std::string name;
        std::vector<Value> values;
    };

    // The stored text, or nullptr.
    const std::string* find(std::string_view section, std::string_view name) const;
    // Replaces the value in place, or adds it at the end of its section (a new
    // section at the end of the document).
    void set(std::string_view section, std::string_view name, std::string text);

    const std::vector<Section>& sections() const { return sections_; }
    bool empty() const { return sections_.empty(); }

private:
    struct Index {
        std::size_t section;
        std::map<std::string, std::size_t> values;  // folded name -> position
    };
    std::vector<Section> sections_;
    std::map<std::string, Index> index_;  // folded section name
};

// The document, or nothing with the reason (line number and what is wrong).
std::optional<IniDocument> parseIni(std::string_view text, std::string* problem = nullptr);

// The file's text: the settings' own sections first, in the order of the file,
// each value of the table in the write order, then whatever else the document
// holds in its own order. A text that could break the format (a line break, a
// control character, broken UTF-8) is written with a blank or U+FFFD in its
// place, so what is written always parses.
std::string serialiseIni(const IniDocument& document);

}  // namespace qv
