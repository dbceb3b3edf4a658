#pragma once
// The options that both programs take before anything else:
//   --home DIR  --language PATH  --decimal-separator C  --help  --version

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// What --version prints, the version of both programs.
inline constexpr std::string_view ProgramVersion = "2.1";

struct ProgramOptions {
    std::optional<std::filesystem::path> home;
    // A file named from the current folder is taken from there (made absolute);
    // any other text is a path of the program's own, resolved in the home folder.
    std::optional<std::string> language;
    std::optional<char> decimalSeparator;
    bool help = false;
    bool version = false;
    std::size_t firstArgument = 0;  // index of the first argument that is no option
    std::string error;              // set when the options cannot be read
};

// Reads options up to the first argument that does not start with "--".
ProgramOptions parseProgramOptions(const std::vector<std::string>& args);

// One line per option, for the usage texts.
const char* programOptionsHelp();

}  // namespace qv
