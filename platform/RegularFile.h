#pragma once
// The system's reader of the program's files: the path is opened with
// O_NONBLOCK, so that a FIFO without a writer or a device cannot hold the
// program, and only a regular file is read, up to a limit.

#include <cstddef>
#include <filesystem>

#include "base/FileRead.h"

namespace qv {

FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace qv
