#include "i18n/Language.h"

#include <optional>

namespace qv {

namespace {
// The line after the key line; nothing when the key is missing or only on the
// first line. A key on the last line has no text: that is an error.
std::optional<std::string> lookup(const KeyedLines& lines, std::string_view name) {
    auto entry = lines.find(name);
    if (!entry || entry->onFirstLine) return std::nullopt;
    if (entry->onLastLine)
        throw LanguageLookupError("the key <" + std::string(name) + "> stands on the last line of the language file");
    return std::string(entry->value);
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

std::string DisplayName(const KeyedLines& lines) {
    if (lines.empty()) throw LanguageLookupError("the language file is empty");
    auto entry = lines.find("language");
    if (!entry) return std::string(lines.firstLine());
    if (entry->onLastLine) throw LanguageLookupError("<language> stands on the last line");
    return std::string(entry->value);
}

}  // namespace qv
