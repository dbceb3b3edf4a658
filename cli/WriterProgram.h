#pragma once
// The commands that write pictures and workbooks (plot, export) run in
// quorvanta-cli-writers, a program of its own that links Qt Gui, libjpeg and
// libxlsxwriter; quorvanta-cli starts it for them, so that every other command
// starts without mapping those libraries (Qt Gui alone brings about fifty).

#include <filesystem>
#include <string>
#include <vector>

#include "Commands.h"

namespace qv::cli {

// Whether the command is one that quorvanta-cli-writers runs.
bool isWriterCommand(const std::string& name);

// What those commands run, set by quorvanta-cli-writers; without it they
// fail with a report that this program writes no files of that kind.
struct WriterCommands {
    int (*plot)(Context&, const std::vector<std::string>&) = nullptr;
    int (*exportTable)(Context&, const std::vector<std::string>&) = nullptr;
};
void provideWriterCommands(const WriterCommands& commands);
int plotCommand(Context& c, const std::vector<std::string>& args);
int exportCommand(Context& c, const std::vector<std::string>& args);

// The places the writers program may lie, for the running program's file:
// beside it (a build tree), then where the install puts it relative to it.
std::vector<std::filesystem::path> writerProgramCandidates(const std::filesystem::path& program);

// Replaces this process with the writers program, given the same arguments
// and the program's own file as argv[0] (it finds the shipped data from
// there). Returns only when no candidate could be started, with the errno of
// the last one that was there.
int execWriterProgram(const std::filesystem::path& program, char** argv);

}  // namespace qv::cli
