#pragma once
// Standard output through one buffer, written in large blocks: tables of
// millions of rows cost their formatting, not a call per cell.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace qv::cli {

class Output {
public:
    static constexpr size_t Capacity = size_t{1} << 20;

    explicit Output(int fd);
    ~Output();

    // Room for n more bytes (n at most Capacity): write there, then commit the end.
    char* reserve(size_t n) {
        if (Capacity - used_ < n) flush();
        return buffer_.get() + used_;
    }
    void commit(char* end) { used_ = static_cast<size_t>(end - buffer_.get()); }

    void write(std::string_view s);
    void put(char c) { commit(putChar(reserve(1), c)); }
    void number(std::uint64_t v) { commit(putNumber(reserve(20), v)); }

    static char* putChar(char* p, char c) {
        *p = c;
        return p + 1;
    }
    static char* putNumber(char* p, std::uint64_t v) { return std::to_chars(p, p + 20, v).ptr; }
    static char* putText(char* p, std::string_view s) {
        std::memcpy(p, s.data(), s.size());
        return p + s.size();
    }

    // Writes what is buffered; false once a write has failed (the rest is dropped).
    bool flush();
    // The errno of the first failed write, 0 while none failed.
    int error() const { return error_; }

private:
    int fd_;
    std::unique_ptr<char[]> buffer_;
    size_t used_ = 0;
    int error_ = 0;
};

// The program's standard output.
Output& out();

}  // namespace qv::cli
