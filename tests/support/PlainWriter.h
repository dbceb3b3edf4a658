#pragma once
// A writer for window tests, which link only the core: files are written
// straight to their place (the system's atomic writer is tested in tests/platform).

#include <filesystem>
#include <fstream>
#include <memory>

#include "base/AtomicWrite.h"

namespace qv::test {

class PlainWriter : public AtomicWriter {
public:
    bool writeFile(const std::filesystem::path& target, std::string_view data, std::string& reason) override {
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (out.flush()) return true;
        reason = "cannot write " + target.string();
        return false;
    }
    std::unique_ptr<StagedFile> stage(const std::filesystem::path&, std::string& reason) override {
        reason = "no staged files in window tests";
        return nullptr;
    }
};

}  // namespace qv::test
