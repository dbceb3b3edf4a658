#include "Output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace qv::cli {

Output::Output(int fd) : fd_(fd), buffer_(new char[Capacity]) {}

Output::~Output() { finish(); }

void Output::write(std::string_view s) {
    while (!s.empty()) {
        const size_t n = std::min(s.size(), Capacity);
        commit(putText(reserve(n), s.substr(0, n)));
        s.remove_prefix(n);
    }
}

void Output::flush() {
    if (!finish()) throw OutputFailed{error_};
}

bool Output::finish() noexcept {
    // Whatever went to C's stdout comes first (nothing should).
    if (std::fflush(stdout) != 0 && error_ == 0) error_ = errno ? errno : EIO;
    const char* p = buffer_.get();
    size_t left = used_;
    used_ = 0;
    while (left > 0 && error_ == 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return error_ == 0;
}

Output& out() {
    static Output stdoutBuffer(STDOUT_FILENO);
    return stdoutBuffer;
}

// The stream swallows what its buffer throws and sets its bad bit; the
// failure stays recorded in out() all the same.
StdoutBinding::Buffer::int_type StdoutBinding::Buffer::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    out().put(traits_type::to_char_type(ch));
    return ch;
}

std::streamsize StdoutBinding::Buffer::xsputn(const char* s, std::streamsize n) {
    out().write(std::string_view(s, static_cast<size_t>(n)));
    return n;
}

// std::cerr flushes std::cout before each message, so the lines before a
// message go out before it.
int StdoutBinding::Buffer::sync() { return out().finish() ? 0 : -1; }

StdoutBinding::StdoutBinding() : previous_(std::cout.rdbuf(&buffer_)) {}

StdoutBinding::~StdoutBinding() {
    std::cout.rdbuf(previous_);
}

void holdClosedStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        const int held = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

}  // namespace qv::cli
