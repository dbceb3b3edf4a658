#include "i18n/KeyedLines.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "base/TextFile.h"

namespace qv {

namespace {

bool isBreak(char c) { return c == '\r' || c == '\n'; }

// Searched for in windows that grow along a long line, so that a file whose
// lines all end with a lone CR is not searched to its end for an LF each time.
size_t lineEnd(std::string_view s, size_t p) {
    for (size_t window = 64; p < s.size(); window = window < 65536 ? window * 2 : window) {
        const char* begin = s.data() + p;
        const size_t w = std::min(window, s.size() - p);
        const void* lf = std::memchr(begin, '\n', w);
        const size_t limit = lf ? static_cast<size_t>(static_cast<const char*>(lf) - begin) : w;
        const void* cr = std::memchr(begin, '\r', limit);
        if (cr) return p + static_cast<size_t>(static_cast<const char*>(cr) - begin);
        if (lf) return p + limit;
        p += w;
    }
    return s.size();
}

// The start of the line after the one that ends at end; CR LF is one break.
size_t nextLine(std::string_view s, size_t end) {
    if (end >= s.size()) return end;
    return s[end] == '\r' && end + 1 < s.size() && s[end + 1] == '\n' ? end + 2 : end + 1;
}

template <class Lines>
std::string joined(const Lines& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace

KeyedLines::KeyedLines(std::string text) : text_(std::move(text)) {
    if (!isValidUtf8(text_)) decodeTextInPlace(text_);
    index();
}

KeyedLines::KeyedLines(std::initializer_list<std::string_view> lines) : KeyedLines(joined(lines)) {}

KeyedLines::KeyedLines(const std::vector<std::string>& lines) : KeyedLines(joined(lines)) {}

void KeyedLines::index() {
    // Offsets of 32 bits halve the table for every file below 4 GB.
    if (text_.size() < std::numeric_limits<std::uint32_t>::max())
        build(table_.emplace<Table<std::uint32_t>>());
    else
        build(table_.emplace<Table<std::uint64_t>>());
}

template <class F>
void KeyedLines::forEachKeyLine(F f) const {
    const std::string_view s = text_;
    for (size_t p = 0; p < s.size();) {
        const size_t e = lineEnd(s, p);
        if (e - p >= 2 && s[p] == '<' && s[e - 1] == '>') f(p, s.substr(p, e - p));
        p = nextLine(s, e);
    }
}

namespace {
// The slot of a hash in a table of any size, and the tag byte kept beside it.
size_t home(std::uint64_t hash, size_t size) {
    return static_cast<size_t>((static_cast<unsigned __int128>(hash) * size) >> 64);
}
std::uint8_t tag(std::uint64_t hash) { return static_cast<std::uint8_t>(hash); }
}  // namespace

// Only the first line of each key enters the table, so the first entry wins
// as the search from the top would find it. The table is sized for every line
// that may be a key, so it never grows and stays under two thirds full.
template <class Slot>
void KeyedLines::build(Table<Slot>& t) {
    size_t candidates = 0;
    forEachKeyLine([&](size_t, std::string_view) { ++candidates; });
    if (candidates == 0) return;
    const size_t size = candidates + candidates / 2 + 1;
    t.entries.assign(size, 0);
    t.tags.assign(size, 0);
    auto insert = [&](size_t offset, std::string_view line, std::uint64_t hash) {
        size_t i = home(hash, size);
        for (; t.entries[i] != 0; i = i + 1 == size ? 0 : i + 1)
            if (t.tags[i] == tag(hash) && lineIs(static_cast<size_t>(t.entries[i]) - 1, line)) return;
        t.entries[i] = static_cast<Slot>(offset + 1);
        t.tags[i] = tag(hash);
    };
    // Keys go in by batches whose entries are fetched from memory ahead, in file
    // order, so that the first copy of a key is still the one kept.
    struct Pending {
        size_t offset;
        std::string_view line;
        std::uint64_t hash;
    };
    constexpr size_t batch = 16;
    Pending pending[batch];
    size_t count = 0;
    auto flush = [&] {
        for (size_t k = 0; k < count; ++k) insert(pending[k].offset, pending[k].line, pending[k].hash);
        count = 0;
    };
    forEachKeyLine([&](size_t offset, std::string_view line) {
        const std::uint64_t hash = hashIgnoringCase(line);
        const size_t i = home(hash, size);
        __builtin_prefetch(&t.entries[i]);
        __builtin_prefetch(&t.tags[i]);
        pending[count++] = {offset, line, hash};
        if (count == batch) flush();
    });
    flush();
}

template <class Slot>
std::optional<size_t> KeyedLines::lookup(const Table<Slot>& t, std::string_view key, std::uint64_t hash) const {
    const size_t size = t.entries.size();
    if (size == 0) return std::nullopt;
    for (size_t i = home(hash, size); t.entries[i] != 0; i = i + 1 == size ? 0 : i + 1) {
        const size_t offset = static_cast<size_t>(t.entries[i]) - 1;
        if (t.tags[i] == tag(hash) && lineIs(offset, key)) return offset;
    }
    return std::nullopt;
}

// Case folding keeps the length of every letter in UTF-8, so an equal line has
// exactly the key's length and a break or the end right after it.
bool KeyedLines::lineIs(size_t offset, std::string_view key) const {
    const size_t end = offset + key.size();
    if (end > text_.size() || (end < text_.size() && !isBreak(text_[end]))) return false;
    return equalIgnoringCase(std::string_view(text_).substr(offset, key.size()), key);
}

KeyedLines::Entry KeyedLines::entryAt(size_t offset, size_t keySize) const {
    const std::string_view s = text_;
    Entry entry;
    entry.onFirstLine = offset == 0;
    const size_t next = nextLine(s, offset + keySize);
    if (next >= s.size()) {
        entry.onLastLine = true;
        return entry;
    }
    entry.value = s.substr(next, lineEnd(s, next) - next);
    return entry;
}

std::optional<KeyedLines::Entry> KeyedLines::find(std::string_view name) const {
    // No line holds a break, and the file's lines are UTF-8: a name that is
    // neither can equal none of them.
    for (char c : name)
        if (isBreak(c)) return std::nullopt;
    if (!isValidUtf8(name)) return std::nullopt;
    std::string key;
    key.reserve(name.size() + 2);
    key += '<';
    key += name;
    key += '>';
    const std::uint64_t hash = hashIgnoringCase(key);
    auto offset = std::visit([&](const auto& t) { return lookup(t, key, hash); }, table_);
    if (!offset) return std::nullopt;
    return entryAt(*offset, key.size());
}

std::string_view KeyedLines::firstLine() const { return std::string_view(text_).substr(0, lineEnd(text_, 0)); }

}  // namespace qv
