#include "i18n/FailureText.h"

namespace qv {

std::string failureText(const Language& lang, const Failure& failure) {
    std::string pattern = lang.Text(Failure::key(failure.kind()));
    if (pattern == UnknownText) pattern = Failure::builtInText(failure.kind());
    return Failure::format(pattern, failure.detail());
}

std::string unexpectedFailureText(const Language& lang, const std::exception& e) {
    if (const auto* f = dynamic_cast<const Failure*>(&e)) return failureText(lang, *f);
    return e.what();
}

}  // namespace qv
