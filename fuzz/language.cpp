// Language and hint files of any content: the indexed lookups give exactly
// what a search of the lines from the top gives, for the keys that the file
// itself spells (in other letter cases too) and a few fixed ones.

#include <cstdlib>
#include <optional>

#include "FuzzInput.h"
#include "base/TextFile.h"
#include "i18n/Language.h"

namespace {

struct Outcome {
    int kind = 0;  // 0 missing, 1 found, 2 key on the last line
    std::string text;
    bool operator==(const Outcome&) const = default;
};

Outcome fromTheTop(const std::vector<std::string>& lines, std::string_view name, bool firstLineCounts) {
    const std::string key = "<" + std::string(name) + ">";
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!qv::equalIgnoringCase(lines[i], key)) continue;
        if (i == 0 && !firstLineCounts) return {};
        if (i + 1 >= lines.size()) return {2, ""};
        return {1, lines[i + 1]};
    }
    return {};
}

Outcome indexed(const qv::Language& lang, std::string_view name) {
    try {
        std::string hint = lang.Hint(name);
        if (hint.empty() && lang.Text(name) == qv::UnknownText) return {};
        return {1, hint};
    } catch (const qv::LanguageLookupError&) {
        return {2, ""};
    }
}

// Upper case for the Latin letters, so that a key is also asked for in another case.
std::string shouted(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv::fuzz::Input in(data, size);
    std::string text = in.rest();
    qv::decodeTextInPlace(text);
    const std::vector<std::string> lines = qv::splitLines(text);
    qv::Language lang;
    lang.LanguageList = qv::KeyedLines(text);
    lang.HintList = lang.LanguageList;

    std::vector<std::string> names = {"language", "HintFile", "MFile", "", "a"};
    for (const auto& line : lines)
        if (line.size() >= 2 && line.front() == '<' && line.back() == '>' && names.size() < 64) {
            names.push_back(line.substr(1, line.size() - 2));
            names.push_back(shouted(names.back()));
        }
    for (const auto& name : names)
        if (!(indexed(lang, name) == fromTheTop(lines, name, false))) std::abort();

    Outcome want = lines.empty() ? Outcome{2, ""} : fromTheTop(lines, "language", true);
    if (want.kind == 0) want = {1, lines[0]};
    Outcome got;
    try {
        got = {1, qv::DisplayName(lang.LanguageList)};
    } catch (const qv::LanguageLookupError&) {
        got = {2, ""};
    }
    if (!(got == want)) std::abort();
    return 0;
}
