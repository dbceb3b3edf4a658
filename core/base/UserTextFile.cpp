/*
 * Reads a user's file together with its encoding and changes it under a lock. A change takes the
 * lock, reads, lets the callback edit the lines, and writes them back with the encoding and mark
 * that were found. The read has to follow the lock, or a change made by another process in between
 * would be overwritten.
 */
#include "base/UserTextFile.h"

#include <chrono>
#include <system_error>

namespace qv {

namespace fs = std::filesystem;

UserTextFile readUserTextFile(const fs::path& file) {
    UserTextFile f;
    FileRead read = readFileBounded(file, UserFileLimit);
    f.status = read.status;
    f.reason = std::move(read.reason);
    if (read.status != ReadStatus::Ok) return f;
    // Encoding and mark are taken from the raw bytes, because the decoding below strips the mark
    // and may replace the text.
    f.encoding = detectEncoding(read.data);
    f.byteOrderMark = f.encoding == TextEncoding::Utf8 && read.data.rfind("\xEF\xBB\xBF", 0) == 0;
    decodeTextInPlace(read.data);
    f.lines = splitLines(read.data);
    return f;
}

Failure readFailure(const fs::path& file, const UserTextFile& read) {
    return Failure(FailureKind::FileRead, read.reason.empty() ? file.string() : file.string() + ": " + read.reason);
}

std::unique_ptr<HeldLock> lockUserFile(AtomicWriter& writer, const fs::path& file) {
    // The lock file lies beside the file: its folder must be there first.
    std::error_code ec;
    // ec is not looked at: the lock is tried even when the folder could not be made.
    if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), ec);
    const auto start = std::chrono::steady_clock::now();
    std::string reason;
    std::unique_ptr<HeldLock> lock = writer.lockForChange(file, ChangeLockTimeout, reason);
    if (lock) return lock;
    // A missing lock alone does not tell a timeout from another error, so the time spent decides.
    // The steady clock is not disturbed when the system time is set.
    if (std::chrono::steady_clock::now() - start >= ChangeLockTimeout) throw Failure(FailureKind::FileLocked, file.string());
    throw Failure(FailureKind::FileWrite, file.string() + ": " + reason);
}

void writeUserTextFile(AtomicWriter& writer, const fs::path& file, const std::vector<std::string>& lines,
                       TextEncoding encoding, bool byteOrderMark) {
    if (encoding == TextEncoding::Foreign) throw Failure(FailureKind::FileForeignText, file.string());
    std::string text = byteOrderMark && encoding == TextEncoding::Utf8 ? "\xEF\xBB\xBF" : "";
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    // The whole text is encoded before the file is touched, so a character without a place in the
    // code page leaves the file as it was.
    std::optional<std::string> bytes = encodeText(text, encoding);
    if (!bytes) throw Failure(FailureKind::FileCodePage, file.string());
    std::string reason;
    if (!writer.writeFile(file, *bytes, reason)) throw Failure(FailureKind::FileWrite, file.string() + ": " + reason);
}

void changeUserTextFile(AtomicWriter& writer, const fs::path& file,
                        const std::function<bool(std::vector<std::string>& lines, ReadStatus status)>& change) {
    std::unique_ptr<HeldLock> lock = lockUserFile(writer, file);
    UserTextFile read = readUserTextFile(file);
    // A missing file goes on with the defaults: no lines, UTF-8, no mark.
    if (read.status != ReadStatus::Ok && read.status != ReadStatus::Missing) throw readFailure(file, read);
    if (read.encoding == TextEncoding::Foreign) throw Failure(FailureKind::FileForeignText, file.string());
    if (change(read.lines, read.status))
        writeUserTextFile(writer, file, read.lines, read.encoding, read.byteOrderMark);
}

}  // namespace qv
