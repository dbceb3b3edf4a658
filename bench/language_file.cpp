// Loading a language file of 100 MB (or the size given in MB) and looking up
// keys in it: prints the time and the peak resident memory of each case, each
// run in a process of its own.
//   language_file [MB]

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "base/TextFile.h"
#include "i18n/Language.h"

namespace fs = std::filesystem;

namespace {

// Entries of a key line and a value line, as the shipped files are made.
void writeEntries(std::ofstream& out, size_t bytes) {
    for (size_t i = 0, written = 0; written < bytes; ++i) {
        std::string entry = "<Key" + std::to_string(i) + ">\r\nThe text of the key number " + std::to_string(i) +
                            ", as long as a caption or a message\r\n";
        out << entry;
        written += entry.size();
    }
}

// One-letter remark lines: the most lines a file of this size can have.
void writeLines(std::ofstream& out, size_t bytes, const char* line) {
    std::string block;
    for (int i = 0; i < 4096; ++i) block += line;
    for (size_t written = 0; written < bytes; written += block.size()) out << block;
}
void writeShortLines(std::ofstream& out, size_t bytes) { writeLines(out, bytes, "r\r\n"); }
void writeShortCrLines(std::ofstream& out, size_t bytes) { writeLines(out, bytes, "r\r"); }

// Every line a key line of its own, all distinct: the largest table.
void writeOnlyKeys(std::ofstream& out, size_t bytes) {
    for (size_t i = 0, written = 0; written < bytes; ++i) {
        std::string line = "<" + std::to_string(i) + ">\n";
        out << line;
        written += line.size();
    }
}

// Windows-1251 text: every letter of the values grows to two bytes in UTF-8.
void writeCp1251(std::ofstream& out, size_t bytes) {
    const std::string value(60, '\xE0');
    for (size_t i = 0, written = 0; written < bytes; ++i) {
        std::string entry = "<Key" + std::to_string(i) + ">\r\n" + value + "\r\n";
        out << entry;
        written += entry.size();
    }
}

void runCase(const char* name, const fs::path& file, size_t lookups) {
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        auto start = std::chrono::steady_clock::now();
        qv::Language lang;
        lang.LanguageList = qv::KeyedLines(*qv::readTextFile(file));
        auto loaded = std::chrono::steady_clock::now();
        size_t found = 0;
        for (size_t i = 0; i < lookups; ++i) found += lang.Text("key" + std::to_string(i * 7919 % 1000000)) != "Unknown";
        found += lang.Text("NoSuchKey") != "Unknown";
        auto done = std::chrono::steady_clock::now();
        std::printf("%-28s load %7.3f s   %zu lookups %8.3f ms (%zu found)", name,
                    std::chrono::duration<double>(loaded - start).count(), lookups + 1,
                    std::chrono::duration<double, std::milli>(done - loaded).count(), found);
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    std::printf("   peak %6.1f MB\n", usage.ru_maxrss / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
    const size_t bytes = megabytes * 1000 * 1000;
    const fs::path dir = fs::temp_directory_path() / ("qv-bench-language-" + std::to_string(getpid()));
    fs::create_directories(dir);
    struct Shape {
        const char* name;
        std::function<void(std::ofstream&, size_t)> write;
    } shapes[] = {{"entries", writeEntries},
                  {"one-letter lines", writeShortLines},
                  {"one-letter lines, lone CR", writeShortCrLines},
                  {"distinct keys only", writeOnlyKeys},
                  {"Windows-1251 entries", writeCp1251}};
    std::printf("language files of %zu MB\n", megabytes);
    for (const auto& shape : shapes) {
        fs::path file = dir / "big.lng";
        {
            std::ofstream out(file, std::ios::binary);
            shape.write(out, bytes);
        }
        runCase(shape.name, file, 1000);
        fs::remove(file);
    }
    fs::remove_all(dir);
}
