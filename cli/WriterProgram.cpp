/*
 * Runs the plot and export commands in one of two ways. A program that has them hands their
 * functions to provideWriterCommands, and plotCommand and exportCommand then call through those
 * stored pointers. Any other program calls execWriterProgram, which tries each candidate path in
 * turn and does not return once one starts.
 */
#include "WriterProgram.h"

#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace qv::cli {

namespace {
constexpr const char* WriterName = "quorvanta-cli-writers";
WriterCommands provided;

int forward(int (*command)(Context&, const std::vector<std::string>&), Context& c,
            const std::vector<std::string>& args) {
    // Both pointers stay null until provideWriterCommands is called, so that call must come before
    // either command runs.
    if (!command) throw std::runtime_error("this program writes no files: quorvanta-cli-writers does");
    return command(c, args);
}
}  // namespace

bool isWriterCommand(const std::string& name) { return name == "plot" || name == "export"; }

void provideWriterCommands(const WriterCommands& commands) { provided = commands; }
int plotCommand(Context& c, const std::vector<std::string>& args) { return forward(provided.plot, c, args); }
int exportCommand(Context& c, const std::vector<std::string>& args) { return forward(provided.exportTable, c, args); }

std::vector<std::filesystem::path> writerProgramCandidates(const std::filesystem::path& program) {
    const std::filesystem::path bin = program.parent_path();
    return {bin / WriterName, (bin / QUORVANTA_WRITERS_FROM_BIN / WriterName).lexically_normal()};
}

int execWriterProgram(const std::filesystem::path& program, char** argv) {
    const std::string self = program.string();
    argv[0] = const_cast<char*>(self.c_str());
    int error = ENOENT;
    for (const auto& candidate : writerProgramCandidates(program)) {
        ::execv(candidate.c_str(), argv);
        // With EACCES from the first candidate and ENOENT from the second, the result is EACCES,
        // which tells more than a missing file.
        if (errno != ENOENT) error = errno;
    }
    return error;
}

}  // namespace qv::cli
