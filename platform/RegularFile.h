#pragma once
// Reading a file that the program keeps, so that a FIFO or a device in its
// place can neither block the reader nor feed it without end: a non-blocking
// open, a regular-file check on what was opened, and a size limit.

#include <cstddef>
#include <filesystem>
#include <string>

namespace qv {

enum class ReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };

struct FileRead {
    ReadStatus status = ReadStatus::Failed;
    std::string data;    // the whole file when Ok
    std::string reason;  // the system's words when not Ok (empty for Missing)
};

FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace qv
