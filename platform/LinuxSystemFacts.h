#pragma once
// The system facts of the splash and About windows on Linux: the name from
// os-release, the kernel release as build, and the total physical memory.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "forms/SystemFacts.h"

namespace qv {

class LinuxSystemFacts : public SystemFacts {
public:
    // The os-release files in the order they are asked.
    explicit LinuxSystemFacts(std::vector<std::filesystem::path> osRelease = {"/etc/os-release",
                                                                             "/usr/lib/os-release"});

    // PRETTY_NAME of the first file that gives a non-empty one; a file that is
    // missing or cannot be opened gives nothing. A read error throws.
    std::string productName() override;
    // The kernel release (uname -r).
    std::string buildNumber() override;
    // The whole total, not cut to 32 bits: machines have more than 4 GiB.
    std::uint64_t totalMemoryKB() override;

private:
    std::vector<std::filesystem::path> osRelease_;
};

// The value of KEY in an os-release text, unquoted as the shell reads it; the
// last assignment counts; empty when the key is absent.
std::string osReleaseValue(std::string_view text, std::string_view key);

}  // namespace qv
