/*
 * Reads the system's name from os-release files, and the kernel release and memory size from
 * system calls. productName() goes through its paths in order, handing each text to
 * osReleaseValue, which splits it into lines and unquotes the value. Missing information gives an
 * empty name, while failing system calls throw.
 */
#include "LinuxSystemFacts.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <cerrno>
#include <fstream>
#include <system_error>

namespace qv {

namespace {

// os-release is a few hundred bytes; a larger file is not read past this.
constexpr std::streamsize kMaxOsRelease = 64 * 1024;

// The result is a view into the caller's text and must not outlive it.
std::string_view trim(std::string_view s) {
    const char* blanks = " \t\r";
    size_t b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(blanks);
    return s.substr(b, e - b + 1);
}

// One value in the shell's words: double quotes with \ escaping $ " \ `, single
// quotes taken literally, a backslash outside quotes escaping the next character.
std::string unquote(std::string_view v) {
    // Quotes may start and end inside the value, and the pieces join: a"b c"d gives ab cd. Within
    // double quotes a backslash before any other character stays, so "a\nb" keeps its backslash
    // and its n.
    std::string out;
    char quote = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        char c = v[i];
        if (quote == '\'') {
            if (c == '\'') quote = 0; else out += c;
        } else if (quote == '"') {
            if (c == '"') {
                quote = 0;
            } else if (c == '\\' && i + 1 < v.size() && std::string_view("$\"\\`").find(v[i + 1]) != std::string_view::npos) {
                out += v[++i];
            } else {
                out += c;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '\\' && i + 1 < v.size()) {
            out += v[++i];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string osReleaseValue(std::string_view text, std::string_view key) {
    std::string value;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = trim(text.substr(0, nl));
        // A last line without a newline is still read, and then leaves text empty to end the loop.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        if (line.empty() || line.front() == '#') continue;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos || trim(line.substr(0, eq)) != key) continue;
        // No return here: a later line with the same key replaces the value, even by an empty one.
        value = unquote(trim(line.substr(eq + 1)));
    }
    return value;
}

LinuxSystemFacts::LinuxSystemFacts(std::vector<std::filesystem::path> osRelease) : osRelease_(std::move(osRelease)) {}

std::string LinuxSystemFacts::productName() {
    for (const auto& path : osRelease_) {
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) continue;  // opens, but is no file to read
        std::ifstream in(path, std::ios::binary);
        if (!in.is_open()) continue;
        std::string text(static_cast<size_t>(kMaxOsRelease), '\0');
        in.read(text.data(), kMaxOsRelease);
        if (in.bad()) throw std::runtime_error("cannot read " + path.string());
        // A file shorter than the buffer sets eof and fail but not bad, so the text is cut to the
        // bytes that arrived.
        text.resize(static_cast<size_t>(in.gcount()));
        if (std::string name = osReleaseValue(text, "PRETTY_NAME"); !name.empty()) return name;
    }
    return {};
}

std::string LinuxSystemFacts::buildNumber() {
    utsname u{};
    if (uname(&u) != 0) throw std::system_error(errno, std::generic_category(), "uname");
    return u.release;
}

std::uint64_t LinuxSystemFacts::totalMemoryKB() {
    struct sysinfo si {};
    if (sysinfo(&si) != 0) throw std::system_error(errno, std::generic_category(), "sysinfo");
    // Kernels before 2.3.23 leave mem_unit at 0 and count in bytes.
    const unsigned __int128 bytes = static_cast<unsigned __int128>(si.totalram) * (si.mem_unit ? si.mem_unit : 1);
    // The product is formed in 128 bits so that it cannot overflow before the division by 1024:
    // 2097152 units of 4096 bytes give 8388608 KB.
    return static_cast<std::uint64_t>(bytes >> 10);
}

}  // namespace qv
