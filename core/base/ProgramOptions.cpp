/*
 * Turns the leading "--" arguments of a command line into a ProgramOptions value and supplies the
 * matching usage lines. Arguments are taken from left to right, and the index where the options
 * end goes back in firstArgument for the caller to go on from. A refusal sets error and returns at
 * once, so firstArgument is then still 0 and the options read before it stay set.
 */
#include "base/ProgramOptions.h"

#include <system_error>

namespace qv {

ProgramOptions parseProgramOptions(const std::vector<std::string>& args) {
    ProgramOptions o;
    std::size_t i = 0;
    // Searching from position 0 makes this a prefix test. A bare "--" passes it and is then
    // refused as an unknown option.
    while (i < args.size() && args[i].rfind("--", 0) == 0) {
        const std::string& opt = args[i];
        if (opt == "--help" || opt == "--version") {
            (opt == "--help" ? o.help : o.version) = true;
            ++i;
            continue;
        }
        if (opt != "--home" && opt != "--language" && opt != "--decimal-separator") {
            o.error = "unknown option " + opt;
            return o;
        }
        if (i + 1 >= args.size()) {
            o.error = "option " + opt + " needs a value";
            return o;
        }
        // The value is taken whatever it looks like: "--home --help" names a folder "--help".
        const std::string& value = args[i + 1];
        if (opt == "--home") {
            if (value.empty()) {
                o.error = "option --home needs a folder";
                return o;
            }
            o.home = value;
        } else if (opt == "--language") {
            std::error_code ec;
            o.language = std::filesystem::exists(value, ec) ? std::filesystem::absolute(value, ec).string() : value;
        } else {
            if (value != "," && value != ".") {
                o.error = "the decimal separator is \",\" or \".\"";
                return o;
            }
            o.decimalSeparator = value[0];
        }
        i += 2;
    }
    o.firstArgument = i;
    return o;
}

const char* programOptionsHelp() {
    return "  --home DIR               keep the program's files in DIR\n"
           "  --language PATH          use the language file PATH\n"
           "  --decimal-separator C    write and read numbers with C (\",\" or \".\")\n"
           "  --help                   show this text\n"
           "  --version                show the program's version\n";
}

}  // namespace qv
