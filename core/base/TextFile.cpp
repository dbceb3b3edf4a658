/*
 * Reads text files of either encoding into UTF-8, splits them into lines and encodes text for
 * writing back. A file's bytes go through decodeTextInPlace, which keeps valid UTF-8 and converts
 * the rest through a table built from kCp1251High; encodeText searches that same array backwards,
 * so one table serves both directions. detectEncoding is a separate and stricter look at the raw
 * bytes, as decoding itself refuses nothing. The comparison and the hash share nextCodePoint and
 * foldCase, which keeps them in agreement.
 */
#include "base/TextFile.h"

#include <array>
#include <iterator>

#include "base/FileRead.h"

namespace qv {

bool isValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t n;
        char32_t min;
        if ((c & 0xE0) == 0xC0) n = 1, min = 0x80;
        else if ((c & 0xF0) == 0xE0) n = 2, min = 0x800;
        else if ((c & 0xF8) == 0xF0) n = 3, min = 0x10000;
        else return false;
        // n counts the bytes after the first, so i + n is the last index the sequence needs and
        // must lie inside the text.
        if (i + n >= s.size()) return false;
        // The mask leaves the payload of the first byte: 0x1F, 0x0F or 0x07 for n of 1, 2 or 3.
        char32_t cp = c & (0x3F >> n);
        for (size_t k = 1; k <= n; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Refuses overlong forms (C0 80 decodes to 0, below its min of 0x80), values past the end
        // of Unicode, and surrogates, which UTF-8 does not encode.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

namespace {

// Writes the shortest form. 0x0430 takes the two-byte branch: its upper bits 0x10 and lower bits
// 0x30 become D0 B0.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Windows-1251, bytes 0x80 to 0xBF; 0xC0 to 0xFF are А to я in order.
constexpr std::array<char16_t, 64> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// Decodes one UTF-8 code point at i (the text is valid UTF-8) and advances i.
char32_t nextCodePoint(std::string_view s, size_t& i) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    size_t extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : 3;
    char32_t cp = c & (0x3F >> extra);
    // The bound on i + k matters only for a sequence cut short by the end of s. i then lands past
    // s.size(), so callers must test it with < or >=, not for equality.
    for (size_t k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += extra + 1;
    return cp;
}

char32_t foldCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0x0410 && c <= 0x042F) return c + 32;  // А..Я
    // The distance is 80 here, not 32: Ё at 0x0401 becomes ё at 0x0451.
    if (c >= 0x0400 && c <= 0x040F) return c + 80;  // Ѐ..Џ, Ё among them
    return c;
}

}  // namespace

std::string decodeText(std::string_view bytes) {
    std::string text(bytes);
    decodeTextInPlace(text);
    return text;
}

void decodeTextInPlace(std::string& text) {
    std::string_view bytes = text;
    // bytes is a view into text, so text must not change until the view has had its last use; the
    // conversion below therefore writes to a string of its own.
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (isValidUtf8(bytes)) {
        if (bytes.size() != text.size()) text.erase(0, 3);
        return;
    }
    // Each byte from 0x80 on becomes two or three bytes, taken from a table;
    // the size is known before, so a file of any size takes one allocation.
    struct Encoded {
        // Three bytes are enough, as no entry of the code page reaches 0x10000.
        char bytes[3];
        std::uint8_t size;
    };
    // Built on the first call that needs it and shared by later calls.
    static const auto table = [] {
        std::array<Encoded, 128> t{};
        for (int b = 0x80; b < 0x100; ++b) {
            std::string u;
            appendUtf8(u, b >= 0xC0 ? char32_t(0x0410 + (b - 0xC0)) : char32_t(kCp1251High[b - 0x80]));
            Encoded& e = t[b - 0x80];
            e.size = static_cast<std::uint8_t>(u.size());
            for (size_t k = 0; k < u.size(); ++k) e.bytes[k] = u[k];
        }
        return t;
    }();
    size_t size = 0;
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        size += b < 0x80 ? 1 : table[b - 0x80].size;
    }
    // This size must match what the loop below writes, since o is not checked: the bytes 41 C0
    // need 1 + 2 = 3.
    std::string out(size, '\0');
    char* o = out.data();
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            *o++ = ch;
        } else {
            const Encoded& e = table[b - 0x80];
            for (int k = 0; k < e.size; ++k) *o++ = e.bytes[k];
        }
    }
    text = std::move(out);
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(cur));
            cur.clear();
            // Takes the LF of a CR LF along, so the pair is one break, while LF LF still makes an
            // empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) lines.push_back(std::move(cur));
    return lines;
}

TextLines::TextLines(std::string text) : text_(std::move(text)) {
    // The breaks are squeezed out in place: each line moves down, never up.
    std::size_t w = 0;
    // w never passes i, so a character is written only where the text has already been read. For
    // "ab\r\ncd" the buffer becomes "abcd" with ends 2 and 4.
    const std::size_t n = text_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text_[i];
        if (c == '\r' || c == '\n') {
            ends_.push_back(static_cast<std::uint32_t>(w));
            if (c == '\r' && i + 1 < n && text_[i + 1] == '\n') ++i;
        } else {
            text_[w++] = c;
        }
    }
    // Adds a last line without a break, but no empty one: "a\nb" has w at 2 past the end at 1 and
    // gains a line, "a\n" has both at 1 and does not. An empty text has no lines.
    if (ends_.empty() ? w > 0 : w > ends_.back()) ends_.push_back(static_cast<std::uint32_t>(w));
    text_.resize(w);
}

std::optional<std::string> readTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileRead read = readFileBounded(path, maxBytes);
    if (read.status != ReadStatus::Ok) return std::nullopt;
    decodeTextInPlace(read.data);
    // The move has to be spelled out, because a member of a local object is not moved by a plain
    // return.
    return std::move(read.data);
}

std::optional<std::vector<std::string>> readTextLines(const std::filesystem::path& path, std::size_t maxBytes) {
    auto text = readTextFile(path, maxBytes);
    if (!text) return std::nullopt;
    return splitLines(*text);
}

TextEncoding detectEncoding(std::string_view bytes) {
    // Byte order marks of UTF-16 and UTF-32 (UTF-32 LE begins like UTF-16 LE).
    if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF"))
        return TextEncoding::Foreign;
    // The length is given because the literal starts with zero bytes, at which a plain C string
    // would end.
    if (bytes.size() >= 4 && bytes.substr(0, 4) == std::string_view("\0\0\xFE\xFF", 4)) return TextEncoding::Foreign;
    // No text file of the program holds a zero byte; every binary file and
    // every UTF-16 text without a mark does.
    if (bytes.find('\0') != std::string_view::npos) return TextEncoding::Foreign;
    std::string_view body = bytes;
    if (body.size() >= 3 && body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    // Pure ASCII and an empty file are valid UTF-8 and so count as Utf8, never as Windows1251.
    if (isValidUtf8(body)) return TextEncoding::Utf8;
    // Windows-1251 text holds no control bytes but tabs, line and page breaks.
    for (char ch : body) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v' && c != 0x1A)
            return TextEncoding::Foreign;
    }
    return TextEncoding::Windows1251;
}

std::optional<std::string> encodeText(std::string_view utf8, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) return std::string(utf8);
    // The validity check comes before the loop because nextCodePoint relies on valid input.
    if (encoding != TextEncoding::Windows1251 || !isValidUtf8(utf8)) return std::nullopt;
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = nextCodePoint(utf8, i);
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp >= 0x0410 && cp <= 0x044F) {
            out.push_back(static_cast<char>(0xC0 + (cp - 0x0410)));
        } else {
            // 0x98 has no letter in the code page and reads as U+FFFD: it goes
            // back as the byte it was.
            const char16_t want = cp == 0xFFFD ? char16_t(0xFFFD) : static_cast<char16_t>(cp > 0xFFFF ? 0 : cp);
            // A code point above 0xFFFF has want set to 0 and so matches nothing. Merely narrowed,
            // 0x10402 would become 0x0402 and wrongly be written as byte 0x80.
            size_t b = 0;
            while (b < kCp1251High.size() && (want == 0 || kCp1251High[b] != want)) ++b;
            // One character without a place gives up the whole text, so no partly encoded result
            // gets out.
            if (b == kCp1251High.size()) return std::nullopt;
            out.push_back(static_cast<char>(0x80 + b));
        }
    }
    return out;
}

// Compares code point by code point, not by byte length, and expects valid UTF-8 on both sides.
// Both texts must end together: "ab" and "ABC" agree as far as they go but are not equal.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
        if (foldCase(nextCodePoint(a, i)) != foldCase(nextCodePoint(b, j))) return false;
    return i >= a.size() && j >= b.size();
}

std::uint64_t hashIgnoringCase(std::string_view s) {
    std::uint64_t h = 0xcbf29ce484222325u;
    for (size_t i = 0; i < s.size();) {
        // Hashes the folded code point with the same foldCase as equalIgnoringCase; folding
        // differently in one of them would give equal texts different hashes.
        h ^= foldCase(nextCodePoint(s, i));
        h *= 0x100000001b3u;
    }
    // FNV alone keeps similar keys close; the mix spreads them over the table.
    h ^= h >> 33;
    // A multiplication carries changes only upward; the shifts before and after it bring the high
    // bits down into the low ones.
    h *= 0xff51afd7ed558ccdu;
    h ^= h >> 33;
    return h;
}

}  // namespace qv
