#pragma once
// Numbers written as the language's locale writes them: a language file names
// its locale ("<Locale>", such as ru_RU or en_US), which also sets the desktop
// toolkit's own words about dates and file types.

#include <cstdint>
#include <string>

#include "i18n/Language.h"

namespace qv {

// The locale the language file names; empty when it names none.
std::string languageLocale(const Language& L);

// The digits of v in groups of three, apart by the separator of the
// language's locale (a no-break space for Russian, a comma for English); a
// language without a locale, or of a locale not known here, writes them plainly.
std::string groupedDigits(std::uint64_t v, const Language& L);

}  // namespace qv
