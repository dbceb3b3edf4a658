#include "LocaleInfo.h"

#include <clocale>
#include <string>

namespace qv {
char localeDecimalSeparator() {
    // Read the user's numeric locale, then put the previous one back, so that
    // nothing else in the process changes behaviour.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    char sep = '.';
    if (std::setlocale(LC_NUMERIC, "")) {
        const std::lconv* lc = std::localeconv();
        if (lc && lc->decimal_point && lc->decimal_point[0] == ',' && lc->decimal_point[1] == '\0') sep = ',';
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
    return sep;
}
}  // namespace qv
