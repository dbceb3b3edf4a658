#include "i18n/Language.h"

#include <optional>

#include "base/TextFile.h"

namespace qv {

namespace {
// The line after the key line; nothing when the key is missing or only on the
// first line. A key on the last line has no text: that is an error.
std::optional<std::string> lookup(const std::vector<std::string>& lines, std::string_view name) {
    std::string key = "<" + std::string(name) + ">";
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!equalIgnoringCase(lines[i], key)) continue;
        if (i == 0) return std::nullopt;
        if (i + 1 >= lines.size())
            throw LanguageLookupError("the key " + key + " stands on the last line of the language file");
        return lines[i + 1];
    }
    return std::nullopt;
}
}  // namespace

std::string Language::Caption(std::string_view component) const {
    if (OnLookup) OnLookup(component, false);
    return lookup(LanguageList, component).value_or(std::string(UnknownText));
}

std::string Language::Text(std::string_view key) const {
    if (OnLookup) OnLookup(key, false);
    return lookup(LanguageList, key).value_or(std::string(UnknownText));
}

std::string Language::Hint(std::string_view key) const {
    if (OnLookup) OnLookup(key, true);
    return lookup(HintList, key).value_or(std::string());
}

std::string DisplayName(const std::vector<std::string>& lines) {
    if (lines.empty()) throw LanguageLookupError("the language file is empty");
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!equalIgnoringCase(lines[i], "<language>")) continue;
        if (i + 1 >= lines.size()) throw LanguageLookupError("<language> stands on the last line");
        return lines[i + 1];
    }
    return lines[0];
}

}  // namespace qv
