#pragma once
// The files the program changes for the user (the formula history, the
// equation sets): read under a lock, changed and written back in the encoding
// they were read in, so that neither a second process nor an older code page
// loses anything. A file that is neither UTF-8 nor Windows-1251 is never
// rewritten.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/AtomicWrite.h"
#include "base/Failure.h"
#include "base/FileRead.h"
#include "base/TextFile.h"

namespace qv {

struct UserTextFile {
    ReadStatus status = ReadStatus::Missing;
    std::vector<std::string> lines;  // decoded to UTF-8
    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = false;  // a UTF-8 file that began with one keeps it
    std::string reason;          // for a status other than Ok
};

// Up to UserFileLimit, never blocking on a pipe or a device.
UserTextFile readUserTextFile(const std::filesystem::path& file);

// The failure that tells why file did not read ("Cannot read the file ...: reason").
Failure readFailure(const std::filesystem::path& file, const UserTextFile& read);

// The change lock of file, waited for up to ChangeLockTimeout; throws Failure
// (FileLocked when another process held it all that time).
std::unique_ptr<HeldLock> lockUserFile(AtomicWriter& writer, const std::filesystem::path& file);

// Each line ends with CR LF. Throws Failure: FileForeignText for a foreign
// encoding, FileCodePage for a character Windows-1251 cannot hold, FileWrite
// with the system's reason.
void writeUserTextFile(AtomicWriter& writer, const std::filesystem::path& file, const std::vector<std::string>& lines,
                       TextEncoding encoding, bool byteOrderMark = false);

// Locks file, reads it (a missing file reads as no lines), lets change edit the
// lines and writes them back when change returns true, all under the lock.
// change sees ReadStatus::Ok or Missing; any other status throws readFailure,
// a foreign encoding throws FileForeignText before change is called.
void changeUserTextFile(AtomicWriter& writer, const std::filesystem::path& file,
                        const std::function<bool(std::vector<std::string>& lines, ReadStatus status)>& change);

}  // namespace qv
