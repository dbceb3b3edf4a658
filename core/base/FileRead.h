#pragma once
// Reading a file the program keeps (history, equation sets, settings,
// language files) without ever blocking on a pipe or a device and without
// reading without end: only a regular file is read, and only up to a limit.
// The core declares the reader; platform/ installs the system's one (a
// non-blocking open, then a regular-file check on what was opened).

#include <cstddef>
#include <filesystem>
#include <string>

namespace qv {

enum class ReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };

struct FileRead {
    ReadStatus status = ReadStatus::Failed;
    std::string data;    // the bytes, for Ok
    std::string reason;  // what went wrong, in words a person reads
};

// The limit of the history, the equation sets and the settings file.
constexpr std::size_t UserFileLimit = std::size_t(64) << 20;

using FileReader = FileRead (*)(const std::filesystem::path& path, std::size_t maxBytes);

// The program's entry installs the system's reader once, before any file is
// read; without one a reader of the standard library stands in (it looks at the
// file's type before opening it).
void installFileReader(FileReader reader);

FileRead readFileBounded(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace qv
