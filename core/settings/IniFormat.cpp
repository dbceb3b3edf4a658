/*
 * Reads INI text into an ordered list of lines and writes that list back, so that a line nobody
 * changed keeps its own spelling, comments and blanks. parseIni classifies each line and hands it
 * to addLine, which also records its position in two indexes: by section key and lowered name, and
 * by the last line of each section. find and set go through these indexes, so whatever inserts a
 * line must move the positions behind it. serialiseIni rebuilds only changed values and turns
 * unreadable lines into comments.
 */
#include "settings/IniFormat.h"

#include <cstddef>

#include "base/AsciiCase.h"

namespace qv {

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

// Returns a view into the caller's text, not a copy, so it must not outlive that text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Length of the well-formed UTF-8 sequence at s[i], or 0.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned c = b(i);
    if (c < 0x80) return 1;
    std::size_t n;
    unsigned lo = 0x80, hi = 0xBF;  // the range of the second byte
    // C0 and C1 could only start overlong forms of ASCII, so two-byte sequences begin at C2.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;  // no overlong forms
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused here, before the reads below could run
    // past it.
    if (i + n > s.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}

// A tab passes, since it is legal as indentation and inside values.
bool controlChar(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

// The text with every byte that would break a line or the encoding replaced.
std::string writable(std::string_view s, std::string_view alsoBad = {}) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8Length(s, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Moves on by one byte only, so a valid character right after a bad byte survives. A
            // cut-off E2 82 gives two replacement characters.
            ++i;
        } else if (n == 1 && (controlChar(static_cast<unsigned char>(s[i])) || alsoBad.find(s[i]) != alsoBad.npos)) {
            out += controlChar(static_cast<unsigned char>(s[i])) ? ' ' : '_';
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string writableName(std::string_view name) {
    std::string out = writable(trim(name), "=");
    // A first character of '[', ';' or '#' would make the next reading take the line for a header
    // or a comment, and an empty name would make it unreadable. So "#a" is written as "_#a".
    if (out.empty() || out[0] == '[' || out[0] == ';' || out[0] == '#') out.insert(out.begin(), '_');
    return out;
}

}  // namespace

std::size_t IniDocument::sectionKey(std::string_view name) {
    // The key is the section's index in sectionNames_, which keeps the first spelling met:
    // "[Main]" followed by "[main]" share one key and are reported as "Main".
    auto [it, added] = sectionKeys_.try_emplace(asciiLowered(name), sectionNames_.size());
    if (added) sectionNames_.emplace_back(name);
    return it->second;
}

// Null means there is no such value, while "a=" gives a pointer to an empty string. Use the
// pointer before the next set, which may overwrite the text or move the lines.
const std::string* IniDocument::find(std::string_view section, std::string_view name) const {
    auto s = sectionKeys_.find(asciiLowered(section));
    if (s == sectionKeys_.end()) return nullptr;
    auto v = valueLines_.find({s->second, asciiLowered(name)});
    if (v == valueLines_.end()) return nullptr;
    return &lines_[v->second].text;
}

void IniDocument::set(std::string_view section, std::string_view name, std::string text) {
    const std::size_t key = sectionKey(section);
    if (auto v = valueLines_.find({key, asciiLowered(name)}); v != valueLines_.end()) {
        Line& line = lines_[v->second];
        // Setting the same text again leaves the line unmarked, so it is still written exactly as
        // it was read.
        if (line.text != text) {
            line.text = std::move(text);
            line.changed = true;
        }
        return;
    }
    Line value{Kind::Value, {}, key, std::string(name), std::move(text), true};
    auto last = lastLineOfSection_.find(key);
    if (last == lastLineOfSection_.end()) {
        // A new section goes at the end, apart from what stands before it.
        const Line* last = lines_.empty() ? nullptr : &lines_.back();
        if (last && !(last->kind == Kind::Kept && trim(last->raw).empty())) addLine(Line{Kind::Kept, "", 0, {}, {}, false});
        std::string header = writable(trim(section));
        if (header.empty()) header = "_";
        addLine(Line{Kind::Section, '[' + header + ']', key, std::string(section), {}, false});
        addLine(std::move(value));
        return;
    }
    // After the section's last value, so that the values of a section stay together.
    const std::size_t at = last->second + 1;
    // Positions from the insertion point on move up by one. This has to come before the new value
    // is indexed, or its own entry would be shifted too. With the section's last line at 4, the
    // value goes to 5 and the old 5 becomes 6.
    for (auto& [k, index] : valueLines_)
        if (index >= at) ++index;
    for (auto& [k, index] : lastLineOfSection_)
        if (index >= at) ++index;
    valueLines_[{key, asciiLowered(name)}] = at;
    last->second = at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(value));
}

void IniDocument::addLine(Line line) {
    // The position the line will have once pushed; the indexes are filled first because the push
    // moves the line away.
    const std::size_t at = lines_.size();
    if (line.kind == Kind::Section) lastLineOfSection_[line.section] = at;
    if (line.kind == Kind::Value) {
        valueLines_[{line.section, asciiLowered(line.name)}] = at;  // a later line of the same name counts
        lastLineOfSection_[line.section] = at;
    }
    lines_.push_back(std::move(line));
}

std::vector<IniDocument::Value> IniDocument::values() const {
    std::vector<Value> out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        if (l.kind != Kind::Value) continue;
        auto v = valueLines_.find({l.section, asciiLowered(l.name)});
        // Only the line the index points to is reported: of "a=1" and a later "A=2" in one
        // section, just the second.
        if (v != valueLines_.end() && v->second == i) out.push_back(Value{sectionNames_[l.section], l.name, l.text});
    }
    return out;
}

std::optional<IniDocument> parseIni(std::string_view text, std::string* problem) {
    auto fail = [&](std::size_t line, const std::string& why) -> std::optional<IniDocument> {
        if (problem) *problem = "line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
    IniDocument doc;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {  // a byte-order mark some editors add
        text.remove_prefix(3);
        doc.byteOrderMark_ = true;
    }

    using Kind = IniDocument::Kind;
    using Line = IniDocument::Line;
    // Zero is a real section key, so "no section" needs a value of its own.
    constexpr std::size_t noSection = static_cast<std::size_t>(-1);
    std::size_t section = noSection;
    std::size_t lineNo = 0;
    std::size_t pos = 0;
    bool firstEnd = true;
    while (pos < text.size()) {
        // CR LF, LF and a lone CR all end a line.
        std::size_t end = text.find_first_of("\r\n", pos);
        std::string_view line = text.substr(pos, end == text.npos ? text.npos : end - pos);
        if (end == text.npos) {
            pos = text.size();
        } else {
            const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
            // The first line end decides the style for the whole file when it is written; a lone
            // CR counts as LF.
            if (firstEnd) doc.crlf_ = crlf;
            firstEnd = false;
            pos = end + (crlf ? 2 : 1);
        }
        ++lineNo;

        // Comments are checked as well, and one bad byte rejects the whole text, whereas a line
        // that merely makes no sense is kept as Bad.
        for (std::size_t i = 0; i < line.size();) {
            const std::size_t n = utf8Length(line, i);
            if (n == 0) return fail(lineNo, "not UTF-8 text");
            if (n == 1 && controlChar(static_cast<unsigned char>(line[i]))) return fail(lineNo, "a control character");
            i += n;
        }
        // A line stays Bad unless a branch below recognises it, as with a value before the first
        // header or a header with an empty name.
        Line l{Kind::Bad, std::string(line), 0, {}, {}, false};
        const std::string_view t = trim(line);
        if (t.empty() || t[0] == ';' || t[0] == '#') {
            l.kind = Kind::Kept;
        } else if (t[0] == '[') {
            // A closing bracket at the end means at least two characters, so the subtraction
            // cannot wrap; a lone "[" yields an empty name.
            const std::string_view name = t.back() == ']' ? trim(t.substr(1, t.size() - 2)) : std::string_view{};
            // After a header that does not read, the values that follow belong
            // to no known section: they do not count either.
            section = noSection;
            if (!name.empty()) {
                section = doc.sectionKey(name);
                l.kind = Kind::Section;
                l.section = section;
                l.name = std::string(name);
            }
        } else if (const std::size_t eq = t.find('='); eq != t.npos && section != noSection) {
            const std::string_view name = trim(t.substr(0, eq));
            if (!name.empty()) {
                l.kind = Kind::Value;
                l.section = section;
                l.name = std::string(name);
                // The value is everything after "=", as it stands on the line.
                l.text = std::string(line.substr(line.find('=') + 1));
            }
        }
        // Lines count from 1, so 0 means that no bad line was met.
        if (l.kind == Kind::Bad && doc.firstBadLine_ == 0) doc.firstBadLine_ = lineNo;
        doc.addLine(std::move(l));
    }
    return doc;
}

std::string serialiseIni(const IniDocument& document) {
    using Kind = IniDocument::Kind;
    const char* eol = document.crlf_ ? "\r\n" : "\n";
    std::string out = document.byteOrderMark_ ? "\xEF\xBB\xBF" : "";
    for (const IniDocument::Line& l : document.lines_) {
        if (l.kind == Kind::Bad) {
            // As a comment the line keeps its content, and the next reading no longer finds it
            // bad.
            out += "; ";
            out += l.raw;
        } else if (l.kind == Kind::Value && l.changed) {
            // The line keeps its indentation and the name as the person wrote it.
            out += l.raw.substr(0, l.raw.find_first_not_of(" \t") == std::string::npos ? 0 : l.raw.find_first_not_of(" \t"));
            // Line breaks in the text become blanks here, so a value cannot spill into a second
            // line.
            out += writableName(l.name) + '=' + writable(l.text);
        } else {
            out += l.raw;
        }
        // The last line gets an ending too, even if the text that was read had none there.
        out += eol;
    }
    return out;
}

}  // namespace qv
