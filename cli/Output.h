#pragma once
// Standard output through one buffer, written in large blocks: tables of
// millions of rows cost their formatting, not a call per cell.
//
// Every write is checked. A block that cannot be written (a full disk, a
// reader that has gone: EPIPE when SIGPIPE is ignored) ends the command at
// once with OutputFailed, so a long table is not computed for nobody; the
// program then says why and exits 1. std::cout is bound to the same buffer
// while the program runs (StdoutBinding), so a plain "std::cout <<" is
// checked as well.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <streambuf>
#include <string_view>

namespace qv::cli {

// Thrown when a write of the output fails; deliberately no std::exception, so
// that no handler takes it for a failure of the computation.
struct OutputFailed {
    int error;  // errno of the failed write
};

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

    // Writes what is buffered; throws OutputFailed when that fails, and on
    // every later call once a write has failed.
    void flush();
    // The same without throwing, for the end of the program and for the
    // lines before a message: false once a write has failed.
    bool finish() noexcept;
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

// While it lives, std::cout writes into out(); a failure shows at the next
// flush of out(). A write through std::cout does not throw.
class StdoutBinding {
public:
    StdoutBinding();
    ~StdoutBinding();
    StdoutBinding(const StdoutBinding&) = delete;
    StdoutBinding& operator=(const StdoutBinding&) = delete;

private:
    class Buffer : public std::streambuf {
    protected:
        int_type overflow(int_type ch) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;
        int sync() override;
    };
    Buffer buffer_;
    std::streambuf* previous_;
};

// A standard stream the program was started without (0<&-, >&-) is taken by
// /dev/null opened the other way round, so that no file the program opens
// lands on it and every use of it still fails as on a closed one (EBADF).
void holdClosedStandardStreams();

}  // namespace qv::cli
