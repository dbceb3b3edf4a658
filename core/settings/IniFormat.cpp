#include "settings/IniFormat.h"

#include <algorithm>

#include "settings/SettingsTable.h"

namespace qv {

namespace {

std::string fold(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool blank(char c) { return c == ' ' || c == '\t'; }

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
    if (i + n > s.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}

bool controlChar(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

// The text with every byte that would break a line or the encoding replaced.
std::string writable(std::string_view s, std::string_view alsoBad = {}) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8Length(s, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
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
    if (out.empty() || out[0] == '[' || out[0] == ';' || out[0] == '#') out.insert(out.begin(), '_');
    return out;
}

// The rank of a value in the write order when the table knows it.
int writeRank(std::string_view section, std::string_view name) {
    for (const SettingEntry& e : settingsTable())
        if (fold(e.section) == fold(section) && fold(e.name) == fold(name)) return e.writeRank;
    return 0;
}

int sectionRank(std::string_view section) {
    auto known = settingsSections();
    for (std::size_t i = 0; i < known.size(); ++i)
        if (fold(known[i]) == fold(section)) return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace

const std::string* IniDocument::find(std::string_view section, std::string_view name) const {
    auto s = index_.find(fold(section));
    if (s == index_.end()) return nullptr;
    auto v = s->second.values.find(fold(name));
    if (v == s->second.values.end()) return nullptr;
    return &sections_[s->second.section].values[v->second].text;
}

void IniDocument::set(std::string_view section, std::string_view name, std::string text) {
    auto [s, newSection] = index_.try_emplace(fold(section), Index{sections_.size(), {}});
    if (newSection) sections_.push_back(Section{std::string(section), {}});
    Section& sec = sections_[s->second.section];
    auto [v, newValue] = s->second.values.try_emplace(fold(name), sec.values.size());
    if (newValue)
        sec.values.push_back(Value{std::string(name), std::move(text)});
    else
        sec.values[v->second].text = std::move(text);
}

std::optional<IniDocument> parseIni(std::string_view text, std::string* problem) {
    auto fail = [&](std::size_t line, const std::string& why) -> std::optional<IniDocument> {
        if (problem) *problem = "line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark some editors add

    IniDocument doc;
    std::optional<std::string> section;
    std::size_t lineNo = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // CR LF, LF and a lone CR all end a line.
        std::size_t end = text.find_first_of("\r\n", pos);
        std::string_view line = text.substr(pos, end == text.npos ? text.npos : end - pos);
        pos = end == text.npos ? text.size() : end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
        ++lineNo;

        for (std::size_t i = 0; i < line.size();) {
            const std::size_t n = utf8Length(line, i);
            if (n == 0) return fail(lineNo, "not UTF-8 text");
            if (n == 1 && controlChar(static_cast<unsigned char>(line[i]))) return fail(lineNo, "a control character");
            i += n;
        }
        std::string_view t = trim(line);
        if (t.empty() || t[0] == ';' || t[0] == '#') continue;
        if (t[0] == '[') {
            if (t.back() != ']') return fail(lineNo, "a section without its closing \"]\"");
            std::string_view name = trim(t.substr(1, t.size() - 2));
            if (name.empty()) return fail(lineNo, "a section without a name");
            section = std::string(name);
            continue;
        }
        const std::size_t eq = t.find('=');
        if (eq == t.npos) return fail(lineNo, "neither a section nor Name=value");
        if (!section) return fail(lineNo, "a value before the first section");
        std::string_view name = trim(t.substr(0, eq));
        if (name.empty()) return fail(lineNo, "a value without a name");
        // The value is everything after "=", as it stands on the line.
        std::string_view value = line.substr(line.find('=') + 1);
        doc.set(*section, name, std::string(value));
    }
    return doc;
}

std::string serialiseIni(const IniDocument& document) {
    const auto& sections = document.sections();
    std::vector<std::size_t> order(sections.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Known sections by their rank, unknown ones after them in their own order.
    auto key = [&](std::size_t i) {
        int r = sectionRank(sections[i].name);
        return r ? r : 1000;
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });

    std::string out;
    for (std::size_t si : order) {
        const IniDocument::Section& sec = sections[si];
        std::vector<std::pair<int, const IniDocument::Value*>> values;
        const bool known = sectionRank(sec.name) != 0;
        for (const auto& v : sec.values) {
            const int r = known ? writeRank(sec.name, v.name) : 0;
            values.emplace_back(r ? r : 1000, &v);
        }
        std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

        if (!out.empty()) out += '\n';
        // A "]" inside the name stays: the section runs to the line's last "]",
        // and a name changed here could meet another section's name.
        std::string name = writable(trim(sec.name));
        if (name.empty()) name = "_";
        out += '[' + name + "]\n";
        for (const auto& [r, v] : values) out += writableName(v->name) + '=' + writable(v->text) + '\n';
    }
    return out;
}

}  // namespace qv
