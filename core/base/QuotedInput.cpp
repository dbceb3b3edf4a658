/*
 * Makes a person's input fit to show in a box. The text is first cut into characters, each a UTF-8
 * sequence or one stray byte, and each of these is then written as it is or as an escape.
 * quotedInput counts in the same units, so its cut never splits a sequence, while escapes can
 * still make the result longer than QuoteLimit.
 */
#include "base/QuotedInput.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace qv {

namespace {

// The length of the UTF-8 sequence that starts at s[i], 0 when none does.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the length; a continuation byte such as 0x80 gives 0,
    // and the caller then takes it as a stray byte.
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    if (n == 2 && b < 0xC2) return 0;  // overlong
    return n;
}

// The text cut into characters: each a UTF-8 sequence or a single stray byte.
std::vector<std::string_view> characters(std::string_view s) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = sequenceLength(s, i);
        out.push_back(s.substr(i, n ? n : 1));
        i += n ? n : 1;
    }
    return out;
}

void appendVisible(std::string& out, std::string_view ch) {
    const auto b = static_cast<unsigned char>(ch[0]);
    // A one-byte sequence is always below 0x80, so a single byte from 0x80 on is one that
    // sequenceLength refused.
    const bool stray = ch.size() == 1 && b >= 0x80;
    if (b == 0x1B) {
        out += "\\e";
    } else if (b < 0x20 || b == 0x7F || stray) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02X", b);
        out += buf;
    } else {
        out += ch;
    }
}

}  // namespace

std::string visibleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::string_view ch : characters(text)) appendVisible(out, ch);
    return out;
}

std::string quotedInput(std::string_view text, std::size_t at, std::string_view lengthPattern) {
    // Short texts, the most common, are not cut into characters at all.
    if (text.size() <= QuoteLimit) return visibleText(text);
    const std::vector<std::string_view> chars = characters(text);
    const std::size_t total = chars.size();
    // Many bytes can still be few characters: 150 Cyrillic letters take 300 bytes and are quoted
    // whole.
    if (total <= QuoteLimit) return visibleText(text);
    std::size_t first = 0;
    if (at > 0) {
        const std::size_t place = std::min(at, total) - 1;
        first = place > QuoteLimit / 2 ? place - QuoteLimit / 2 : 0;
        // Keeps the window full near the end. Of 1000 characters, at 500 gives characters 399 to
        // 598 counted from 0; at 1000 would start at 899 and is drawn back to 800.
        first = std::min(first, total - QuoteLimit);
    }
    const std::size_t last = first + QuoteLimit;
    std::string out = first > 0 ? "\u2026" : "";
    for (std::size_t k = first; k < last; ++k) appendVisible(out, chars[k]);
    if (last < total) out += "\u2026";
    std::string length(lengthPattern);
    if (const std::size_t p = length.find("%1"); p != std::string::npos) length.replace(p, 2, std::to_string(total));
    out += " (" + length + ")";
    return out;
}

}  // namespace qv
