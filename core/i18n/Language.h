#pragma once
// The loaded language file and hint file, and the lookups through which every
// window reads its texts. A key is the line "<" + name + ">"; its text is the
// line after it.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/KeyedLines.h"

namespace qv {

// A looked-up key stands on the last line of its file, so it has no text.
class LanguageLookupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Language {
    std::string LanguagePath = "Data\\russian.lng";
    KeyedLines LanguageList;
    KeyedLines HintList;
    bool LanguageMissing = false;
    // When set, every looked-up key is reported (used to check the shipped files).
    std::function<void(std::string_view key, bool hint)> OnLookup;

    std::string Caption(std::string_view component) const;  // "Unknown" when missing
    std::string Text(std::string_view key) const;           // "Unknown" when missing
    std::string Hint(std::string_view key) const;           // empty when missing
};

constexpr std::string_view UnknownText = "Unknown";

// The line after the first "<language>" line (the first line included), else the
// first line; throws LanguageLookupError when there is none.
std::string DisplayName(const KeyedLines& lines);

}  // namespace qv
