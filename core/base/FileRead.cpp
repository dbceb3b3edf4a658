/*
 * Reads a whole file into memory up to a byte limit, through the installed reader or, when there
 * is none, through standard streams. The outcome comes back in the FileRead status and reason, and
 * the stream reader hands back data only with Ok.
 */
#include "base/FileRead.h"

#include <atomic>
#include <fstream>
#include <system_error>

namespace qv {

namespace fs = std::filesystem;

namespace {

std::atomic<FileReader> installed{nullptr};

FileRead readWithStreams(const fs::path& path, std::size_t maxBytes) {
    FileRead r;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    // Tested before ec, since a missing path may set ec as well and would then be reported as
    // Failed instead of Missing.
    if (st.type() == fs::file_type::not_found) {
        r.status = ReadStatus::Missing;
        r.reason = std::make_error_code(std::errc::no_such_file_or_directory).message();
        return r;
    }
    if (ec) {
        // The status is left at its default, Failed; the same holds for the other returns that set
        // only a reason.
        r.reason = ec.message();
        return r;
    }
    if (st.type() != fs::file_type::regular) {
        r.status = ReadStatus::NotRegular;
        r.reason = "not a regular file";
        return r;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        r.reason = "cannot be opened";
        return r;
    }
    char buffer[65536];
    for (;;) {
        in.read(buffer, sizeof buffer);
        const auto got = static_cast<std::size_t>(in.gcount());
        // Checked before the append, so data never grows past maxBytes; a file of exactly that
        // size is still read.
        if (r.data.size() + got > maxBytes) {
            r.status = ReadStatus::TooLarge;
            r.data.clear();
            r.reason = "larger than " + std::to_string(maxBytes >> 20) + " MB";
            return r;
        }
        r.data.append(buffer, got);
        // The last, short read sets the stream's fail state but still delivers bytes, so the test
        // comes after the append.
        if (!in) break;
    }
    if (in.bad()) {
        r.data.clear();
        r.reason = "read error";
        return r;
    }
    r.status = ReadStatus::Ok;
    return r;
}

}  // namespace

void installFileReader(FileReader reader) { installed.store(reader); }

FileRead readFileBounded(const fs::path& path, std::size_t maxBytes) {
    // The pointer is loaded once, so the test and the call use the same reader.
    if (FileReader reader = installed.load()) return reader(path, maxBytes);
    return readWithStreams(path, maxBytes);
}

}  // namespace qv
