/*
 * Builds failure messages from the language file with built-in English behind it. Each path ends
 * in failureText, which looks up the pattern by the failure's kind and fills in the detail, except
 * for exceptions of other types, which give their own what() text.
 */
#include "i18n/FailureText.h"

#include "base/PatternText.h"
#include "base/QuotedInput.h"

namespace qv {

std::string textOr(const Language& lang, std::string_view key, std::string_view fallback) {
    try {
        std::string text = lang.Text(key);
        if (!text.empty() && text != UnknownText) return text;
    } catch (const LanguageLookupError&) {
    }
    return std::string(fallback);
}

std::string failureText(const Language& lang, const Failure& failure) {
    const FailureKind kind = failure.kind();
    // The wording used to show the detail is itself looked up with a fallback, so neither lookup
    // can lose the message.
    return fillPattern(textOr(lang, Failure::key(kind), Failure::builtInText(kind)),
                       {Failure::shownDetail(kind, failure.detail(), textOr(lang, "QuotedLength", QuotedLengthText))});
}

std::string unexpectedFailureText(const Language& lang, const std::exception& e) {
    if (const auto* f = dynamic_cast<const Failure*>(&e)) return failureText(lang, *f);
    return e.what();
}

}  // namespace qv

namespace qv {

std::string setupProblemText(const Language& lang, const SetupProblem& problem) {
    return failureText(lang, Failure(problem.reading ? FailureKind::FileRead : FailureKind::FileWrite,
                                     problem.path.string() + ": " + problem.reason));
}

}  // namespace qv
