/*
 * Opens a path once, checks the open descriptor rather than the name, and reads the content into
 * memory under a byte limit. The steps run as open, type, size, read, and a failure returns at
 * once with a reason text. A failing fstat or read leaves the status at FileRead's own default,
 * and bytes already read are dropped.
 */
#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

namespace qv {

namespace {
std::string systemReason(int err) { return std::system_category().message(err); }

// Whole megabytes are cut, not rounded: 1572864 gives "1 MB", while 1048575 is still told in
// bytes.
std::string limitText(std::size_t maxBytes) {
    if (maxBytes >= (std::size_t(1) << 20)) return "larger than " + std::to_string(maxBytes >> 20) + " MB";
    return "larger than " + std::to_string(maxBytes) + " bytes";
}
}  // namespace

FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileRead r;
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Copied first, since later calls may change errno.
        const int err = errno;
        r.status = err == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        r.reason = systemReason(err);
        return r;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.reason = systemReason(errno);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.status = ReadStatus::NotRegular;
        r.reason = S_ISDIR(st.st_mode) ? systemReason(EISDIR) : "not a regular file";
        return r;
    }
    if (st.st_size > 0 && static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        r.status = ReadStatus::TooLarge;
        r.reason = limitText(maxBytes);
        return r;
    }
    // A regular file never blocks; reads go on to the end whatever the size
    // said, for a file that grows meanwhile, but never past the limit.
    (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // A file of 100 bytes asks for 101, gets 100, and the next read returns 0 and ends the loop. A
    // reported size of 0 is not trusted as the end, so reading starts with a plain 64 KB chunk.
    std::size_t want = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 65536;
    for (;;) {
        const std::size_t have = r.data.size();
        // One byte past the limit tells a file at the limit from a larger one.
        const std::size_t room = maxBytes - have + (maxBytes < SIZE_MAX ? 1 : 0);
        // Never 0, as have stays within maxBytes here; an empty request would look like the end of
        // the file.
        const std::size_t chunk = std::min(want, room);
        r.data.resize(have + chunk);
        ssize_t n = ::read(fd, r.data.data() + have, chunk);
        if (n < 0 && errno == EINTR) {
            // Undo the growth, so that the retry reads to the same offset.
            r.data.resize(have);
            continue;
        }
        if (n < 0) {
            r.reason = systemReason(errno);
            r.data.clear();
            return r;
        }
        r.data.resize(have + static_cast<std::size_t>(n));
        if (r.data.size() > maxBytes) {
            r.status = ReadStatus::TooLarge;
            r.reason = limitText(maxBytes);
            r.data.clear();
            r.data.shrink_to_fit();
            return r;
        }
        if (n == 0) break;
        want = 65536;
    }
    r.status = ReadStatus::Ok;
    return r;
}

}  // namespace qv
