#pragma once
// The text of a language or hint file with its key lines indexed: the file is
// held as one buffer, and every line of the form "<...>" is found through a
// hash table in one step, however large the file. Lines are split as
// splitLines splits them, and keys are compared as equalIgnoringCase does.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qv {

namespace detail {
// An open-addressing table of the offsets of key lines, sized once for all
// the lines that may be keys. A byte of each key's hash beside its slot spares
// most comparisons of texts that only share a slot.
template <class Slot>
struct KeyTable {
    std::vector<Slot> entries;          // offset + 1 of a key line, 0 when free
    std::vector<std::uint8_t> tags;   // a byte of the hash of the slot's key
};
}  // namespace detail

class KeyedLines {
public:
    KeyedLines() = default;
    // A decoded text (valid UTF-8, as readTextFile gives it).
    explicit KeyedLines(std::string text);
    // Lines given one by one, for files made in code.
    KeyedLines(std::initializer_list<std::string_view> lines);
    KeyedLines(const std::vector<std::string>& lines);

    bool empty() const { return text_.empty(); }  // a text without any line
    void clear() { *this = KeyedLines(); }

    // The first line equal to "<" + name + ">" without regard to letter case.
    struct Entry {
        bool onFirstLine = false;
        bool onLastLine = false;  // then value is empty: there is no line after it
        std::string_view value;   // the line after the key line
    };
    std::optional<Entry> find(std::string_view name) const;

    std::string_view firstLine() const;

private:
    template <class Slot>
    using Table = detail::KeyTable<Slot>;
    using Tables = std::variant<Table<std::uint32_t>, Table<std::uint64_t>>;

    void index();
    template <class Slot>
    void build(Table<Slot>& t);
    template <class Slot>
    std::optional<size_t> lookup(const Table<Slot>& t, std::string_view key, std::uint64_t hash) const;
    bool lineIs(size_t offset, std::string_view key) const;
    // Calls f(offset, line) for every line that may be a key line.
    template <class F>
    void forEachKeyLine(F f) const;
    Entry entryAt(size_t offset, size_t keySize) const;

    std::string text_;
    Tables table_;
};

}  // namespace qv
