// quorvanta-cli: the pages of Quorvanta from the command line. Each page command
// fills a page's fields, runs the page's handler and prints the result control;
// every message box goes to stderr as "caption: text".
// Exit status: 0 when no box was shown, 1 when one was, 2 for a usage error.

#ifdef QUORVANTA_WRITERS
#include "graph/ExactEngine.h"
#endif
#include <cstring>
#include <exception>
#include <functional>
#include <iostream>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "CliHost.h"
#include "Commands.h"
#include "DataFolders.h"
#include "IniSettingsStore.h"
#include "LocaleInfo.h"
#include "RegularFile.h"
#include "Run.h"
#include "base/ProgramOptions.h"
#include "Output.h"
#include "WriterProgram.h"
#include "PlotCommand.h"

namespace {

const char* kGlobalUsage =
    "usage: quorvanta-cli [OPTIONS] COMMAND ARGS...\n"
    "options:\n";

int usage(const std::string& why) {
    if (!why.empty()) std::cerr << "quorvanta-cli: " << why << "\n";
    std::cerr << kGlobalUsage << qv::programOptionsHelp() << "commands:\n";
    for (const auto& [name, cmd] : qv::cli::commands())
        std::cerr << "  " << name << (cmd.usage.empty() ? "" : " ") << cmd.usage << "\n";
    return 2;
}

// The last of the output goes out; a write that failed on the way is said here, once.
int finishOutput(int status) {
    if (qv::cli::out().finish()) return status;
    std::cerr << "quorvanta-cli: cannot write the output: " << std::strerror(qv::cli::out().error()) << "\n";
    return 1;
}

int run(int argc, char** argv) {
    // Every file is read without blocking on a pipe or a device.
    qv::installFileReader(qv::readRegularFile);
    const qv::cli::StdoutBinding boundStdout;
    std::vector<std::string> args(argv + 1, argv + argc);
    const qv::ProgramOptions options = qv::parseProgramOptions(args);
    if (!options.error.empty()) return usage(options.error);
    if (options.version) {
        qv::cli::out().write(qv::ProgramVersion);
        qv::cli::out().put('\n');
        return finishOutput(0);
    }
    if (options.help) {
        usage("");
        return 0;
    }
    const std::optional<std::filesystem::path>& home = options.home;
    const std::optional<char>& separator = options.decimalSeparator;
    const std::string language = options.language.value_or("Data\\english.lng");
    const size_t i = options.firstArgument;
    if (i >= args.size()) return usage("no command given");
    auto it = qv::cli::commands().find(args[i]);
    if (it == qv::cli::commands().end()) return usage("unknown command " + args[i]);
    std::vector<std::string> rest(args.begin() + static_cast<long>(i) + 1, args.end());
#ifdef QUORVANTA_WRITERS
    // Started by quorvanta-cli, which gave its own file as argv[0]: the
    // shipped data is found from there, as the command line finds it.
    const std::filesystem::path program = argv[0] && argv[0][0] == '/' ? argv[0] : qv::executablePath(argv[0]);
    qv::cli::provideWriterCommands({qv::cli::plot, qv::cli::exportTable});
    qv::installExactEngine(&qv::arbExactEngine());  // plot --exact
#else
    const std::filesystem::path program = qv::executablePath(argv[0]);
    if (qv::cli::isWriterCommand(args[i])) {
        const int error = qv::cli::execWriterProgram(program, argv);
        std::cerr << "quorvanta-cli: " << args[i] << ": cannot start quorvanta-cli-writers: " << std::strerror(error)
                  << "\n";
        return 1;
    }
#endif

    qv::cli::Context ctx;
    ctx.app.DecimalSeparator = separator.value_or(qv::localeDecimalSeparator());
    // What cannot be put in place is said once the language file has given
    // its words, and the command runs all the same.
    qv::PreparedHome prepared = qv::prepareHomeFolder(home, program);
    ctx.app.HomeFolder = prepared.folder;
    ctx.app.Lang.LanguagePath = language;
    ctx.settingsFile = qv::settingsFilePath(home);
    ctx.form.FormCreate();
    qv::cli::reportSetupProblems(ctx, prepared.problems);
    int status = qv::cli::runCommand(ctx, args[i], it->second, rest);
    if (status == qv::cli::UsageError) {
        qv::cli::out().finish();
        return usage("wrong arguments for " + args[i] + ": " + it->second.usage);
    }
    return finishOutput(status);
}

}  // namespace

int main(int argc, char** argv) {
    qv::cli::holdClosedStandardStreams();
    try {
        return run(argc, argv);
    } catch (const qv::cli::OutputFailed&) {
        return finishOutput(1);  // a write before or after the command
    } catch (const std::bad_alloc&) {
        // Before or after the command: the language file's words may not be there.
        std::cerr << "quorvanta-cli: " << qv::cli::outOfMemoryText(qv::Language{}, "quorvanta-cli") << "\n";
    } catch (const std::exception& e) {
        std::cerr << "quorvanta-cli: " << e.what() << "\n";
    }
    return 1;
}
