// quorvanta-cli: the pages of Quorvanta from the command line. Each page command
// fills a page's fields, runs the page's handler and prints the result control;
// every message box goes to stderr as "caption: text".
// Exit status: 0 when no box was shown, 1 when one was, 2 for a usage error.

#include <cstring>
#include <exception>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CliHost.h"
#include "Commands.h"
#include "DataFolders.h"
#include "LocaleInfo.h"
#include "Output.h"

namespace {

const char* kGlobalUsage =
    "usage: quorvanta-cli [--home DIR] [--language PATH] [--decimal-separator C] COMMAND ARGS...\n"
    "commands:\n";

int usage(const std::string& why) {
    if (!why.empty()) std::cerr << "quorvanta-cli: " << why << "\n";
    std::cerr << kGlobalUsage;
    for (const auto& [name, cmd] : qv::cli::commands()) std::cerr << "  " << name << " " << cmd.usage << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::optional<std::filesystem::path> home;
    std::optional<char> separator;
    std::string language = "Data\\english.lng";
    size_t i = 0;
    while (i < args.size() && args[i].rfind("--", 0) == 0) {
        const std::string& opt = args[i];
        if (opt == "--help") {
            usage("");
            return 0;
        }
        if (i + 1 >= args.size()) return usage("option " + opt + " needs a value");
        if (opt == "--home") {
            home = args[i + 1];
        } else if (opt == "--language") {
            // A file named from the current folder is taken from there; otherwise
            // the path is the program's own, resolved in the home folder.
            std::error_code ec;
            language = std::filesystem::exists(args[i + 1], ec) ? std::filesystem::absolute(args[i + 1]).string()
                                                                : args[i + 1];
        } else if (opt == "--decimal-separator") {
            if (args[i + 1] != "," && args[i + 1] != ".") return usage("the decimal separator is \",\" or \".\"");
            separator = args[i + 1][0];
        } else {
            return usage("unknown option " + opt);
        }
        i += 2;
    }
    if (i >= args.size()) return usage("no command given");
    auto it = qv::cli::commands().find(args[i]);
    if (it == qv::cli::commands().end()) return usage("unknown command " + args[i]);
    std::vector<std::string> rest(args.begin() + static_cast<long>(i) + 1, args.end());

    qv::cli::Context ctx;
    ctx.app.DecimalSeparator = separator.value_or(qv::localeDecimalSeparator());
    try {
        ctx.app.HomeFolder = qv::prepareHomeFolder(home, qv::executablePath(argv[0]));
    } catch (const std::exception& e) {
        std::cerr << "quorvanta-cli: cannot prepare the home folder: " << e.what() << "\n";
        return 2;
    }
    ctx.app.Lang.LanguagePath = language;
    ctx.form.FormCreate();
    int status = 0;
    try {
        status = it->second.run(ctx, rest);
        if (status == qv::cli::UsageError) {
            qv::cli::out().flush();
            return usage("wrong arguments for " + args[i] + ": " + it->second.usage);
        }
    } catch (const std::exception& e) {
        // The generic report of an unexpected failure, as the window shows it.
        qv::cli::out().flush();
        ctx.host.messageBox(e.what(), qv::cli::UnexpectedFailureCaption, qv::MsgIcon::Error, qv::MsgButtons::Ok);
        status = 1;
    }
    if (!qv::cli::out().flush()) {
        std::cerr << "quorvanta-cli: cannot write the output: " << std::strerror(qv::cli::out().error()) << "\n";
        return 1;
    }
    return status;
}
