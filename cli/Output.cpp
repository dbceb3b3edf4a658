#include "Output.h"

#include <unistd.h>

#include <cerrno>
#include <iostream>

namespace qv::cli {

Output::Output(int fd) : fd_(fd), buffer_(new char[Capacity]) {}

Output::~Output() { flush(); }

void Output::write(std::string_view s) {
    while (!s.empty()) {
        const size_t n = std::min(s.size(), Capacity);
        commit(putText(reserve(n), s.substr(0, n)));
        s.remove_prefix(n);
    }
}

bool Output::flush() {
    std::cout.flush();  // whatever a command wrote the plain way comes first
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

}  // namespace qv::cli
