/*
 * Picks a digit separator from the locale named in the language file and groups a number's digits
 * with it. A missing, malformed or unlisted locale leads to an empty separator, which leaves the
 * digits plain.
 */
#include "i18n/LocaleNumbers.h"

#include <string_view>

namespace qv {

std::string languageLocale(const Language& L) {
    std::string name = L.Text("Locale");
    if (name == UnknownText) return {};
    // Only a name of letters and "_" or "-": the file is the user's to edit.
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-')) return {};
    return name.size() <= 16 ? name : std::string();
}

namespace {
std::string_view groupSeparator(const std::string& locale) {
    // "ru_RU" and "ru-RU" both give "ru", and a name without either mark is taken whole. The
    // comparison heeds case, so "RU" matches nothing.
    const std::string_view lang = std::string_view(locale).substr(0, locale.find_first_of("_-"));
    for (std::string_view l : {"ru", "uk", "be", "bg", "kk", "cs", "sk", "pl", "fi", "sv", "nb", "fr"})
        if (lang == l) return "\u00A0";
    for (std::string_view l : {"en", "ja", "zh", "ko", "he"})
        if (lang == l) return ",";
    for (std::string_view l : {"de", "es", "it", "nl", "pt", "da", "tr", "id", "el"})
        if (lang == l) return ".";
    return {};
}
}  // namespace

std::string groupedDigits(std::uint64_t v, const Language& L) {
    const std::string digits = std::to_string(v);
    const std::string_view sep = groupSeparator(languageLocale(L));
    if (sep.empty()) return digits;
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come: 1234567 gets a separator before index 1 (6 left) and
        // index 4 (3 left). The test on i keeps one from leading.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += sep;
        out += digits[i];
    }
    return out;
}

}  // namespace qv
