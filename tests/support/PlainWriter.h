#pragma once
// A writer for window tests, which link only the core: a file is written
// beside its target and renamed over it (the system's atomic writer, with its
// syncs and staged files, is tested in tests/platform); it can be told to fail
// like a full disk, or as if another program held every lock.

#include <filesystem>
#include <fstream>
#include <memory>

#include "base/AtomicWrite.h"

namespace qv::test {

class PlainWriter : public AtomicWriter {
public:
    bool fail = false;
    bool lockRefused = false;  // another program holds every lock
    int writes = 0;

    std::unique_ptr<HeldLock> lockForChange(const std::filesystem::path& file, std::chrono::milliseconds timeout,
                                            std::string& reason) override {
        if (!lockRefused) return AtomicWriter::lockForChange(file, timeout, reason);
        reason = "Resource busy";
        return nullptr;
    }

    bool writeFile(const std::filesystem::path& target, std::string_view data, std::string& reason) override {
        ++writes;
        if (fail) {
            reason = "No space left on device";
            return false;
        }
        std::filesystem::path temp = target;
        temp += ".tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(data.data(), static_cast<std::streamsize>(data.size()));
            if (!out.flush()) {
                reason = "cannot write " + temp.string();
                return false;
            }
        }
        std::error_code ec;
        std::filesystem::rename(temp, target, ec);
        if (ec) reason = ec.message();
        return !ec;
    }
    std::unique_ptr<StagedFile> stage(const std::filesystem::path&, std::string& reason) override {
        reason = "no staged files in window tests";
        return nullptr;
    }
};

}  // namespace qv::test
