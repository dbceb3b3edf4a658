#pragma once
// A temporary home folder for a test, removed afterwards, and the bytes of a file.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace qv::test {

// Every byte of a file; empty when it cannot be read.
inline std::string contents(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TempHome {
public:
    TempHome() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("qv-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_ / "Data");
    }
    ~TempHome() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes a file below the home folder, exactly these bytes.
    void write(const std::string& relative, const std::string& bytes) const {
        auto p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path path_;
};

}  // namespace qv::test
