/*
 * Cuts a long UTF-8 text to its two ends and adds a count and a copy note. Lengths are taken in
 * characters, by skipping continuation bytes, so that a cut falls between whole characters. The
 * count covers the whole text, the dropped middle included.
 */
#include "forms/LongTip.h"

#include "base/PatternText.h"
#include "base/Failure.h"
#include "i18n/FailureText.h"

namespace qv {

namespace {

// Bytes after the first of a multi-byte character read 10xxxxxx: "…" is E2 80 A6, and its last two
// match.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first n characters (not bytes) of a UTF-8 text, and the last n.
std::string_view headOf(std::string_view t, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t chars = 0; i < t.size() && chars < n; ++chars) {
        ++i;
        while (i < t.size() && continuation(t[i])) ++i;
    }
    return t.substr(0, i);
}
std::string_view tailOf(std::string_view t, std::size_t n) {
    std::size_t i = t.size();
    for (std::size_t chars = 0; i > 0 && chars < n; ++chars) {
        --i;
        while (i > 0 && continuation(t[i])) --i;
    }
    return t.substr(i);
}
std::size_t characters(std::string_view t) {
    std::size_t n = 0;
    for (char c : t) n += !continuation(c);
    return n;
}

bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string shortenedTip(std::string_view text, const Language& L) {
    // At 400 characters the text returns unchanged; from 401 on, head and tail cannot overlap.
    if (characters(text) <= 2 * LongTipEnds) return std::string(text);
    std::string out(headOf(text, LongTipEnds));
    out += "\n\u2026\n";
    out += tailOf(text, LongTipEnds);
    out += '\n';

    // A list apart by ", " is counted in the divisors it names (parts of
    // digits only), anything else in digits.
    const bool list = text.find(", ") != std::string_view::npos;
    std::size_t count = 0;
    if (list) {
        // For "1, 2, 36" (8 bytes) the parts start at 0, 3 and 6; the last one sets at to 10, past
        // the size, which ends the loop with a count of 3.
        for (std::size_t at = 0; at <= text.size();) {
            std::size_t end = text.find(", ", at);
            if (end == std::string_view::npos) end = text.size();
            const std::string_view part = text.substr(at, end - at);
            bool number = !part.empty();
            for (char c : part) number = number && digit(c);
            count += number;
            at = end + 2;
        }
    } else {
        for (char c : text) count += digit(c);
    }
    out += fillPattern(list ? textOr(L, "TipDivisors", "%1 divisors") : textOr(L, "TipDigits", "%1 digits"), {std::to_string(count)});
    out += '\n';
    out += textOr(L, "TipCopyWhole", "Copy gives the whole text");
    return out;
}

}  // namespace qv
