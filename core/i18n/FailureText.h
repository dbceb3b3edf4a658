#pragma once
// The words a person reads for a failure, and texts of newer keys that fall
// back on an older key or on built-in English.

#include <exception>
#include <string>
#include <string_view>

#include "base/Failure.h"
#include "base/ProgramPaths.h"
#include "i18n/Language.h"

namespace qv {

// The text of key; fallback when the key is missing, reads "Unknown", is empty
// or stands on the last line of the file (a message is never lost to a broken
// language file).
std::string textOr(const Language& lang, std::string_view key, std::string_view fallback);

// The failure's text from the language file (its kind's "Fail…" key), else the
// built-in English, with the detail put in place of "%1".
std::string failureText(const Language& lang, const Failure& failure);

// The words for an item of the home folder that set-up could not put in place
// (or a shipped folder it could not read), with the system's reason.
std::string setupProblemText(const Language& lang, const SetupProblem& problem);

// The message of the report of a failure that no handler guards.
std::string unexpectedFailureText(const Language& lang, const std::exception& e);

}  // namespace qv
