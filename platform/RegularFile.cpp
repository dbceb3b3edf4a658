#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace qv {

FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileRead r;
    auto failed = [&](ReadStatus status, const std::string& why) {
        r.status = status;
        r.data.clear();
        r.reason = why;
        return r;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT) return failed(ReadStatus::Missing, "");
        return failed(ReadStatus::Failed, std::system_category().message(err));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return failed(ReadStatus::Failed, std::system_category().message(err));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed(ReadStatus::NotRegular, S_ISDIR(st.st_mode) ? std::system_category().message(EISDIR)
                                                                  : "not a regular file");
    }
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return failed(ReadStatus::TooLarge, tooLarge);
    }
    // The size may change while reading: read until the end, one byte past the limit at most.
    r.data.resize(static_cast<std::size_t>(st.st_size));
    std::size_t have = 0;
    for (;;) {
        if (have == r.data.size()) {
            if (r.data.size() > maxBytes) break;
            r.data.resize(std::min(maxBytes + 1, std::max<std::size_t>(r.data.size() * 2, 4096)));
        }
        const ssize_t n = ::read(fd, r.data.data() + have, r.data.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return failed(ReadStatus::Failed, std::system_category().message(err));
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (have > maxBytes) return failed(ReadStatus::TooLarge, tooLarge);
    r.data.resize(have);
    r.status = ReadStatus::Ok;
    return r;
}

}  // namespace qv
