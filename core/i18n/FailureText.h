#pragma once
// The words a person reads for a failure: the language file's text for the
// failure's kind, or the built-in English text when the file has none.

#include <exception>
#include <string>

#include "base/Failure.h"
#include "i18n/Language.h"

namespace qv {

std::string failureText(const Language& lang, const Failure& failure);

// The message of the report of a failure that no handler guards.
std::string unexpectedFailureText(const Language& lang, const std::exception& e);

}  // namespace qv
