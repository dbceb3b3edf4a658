#pragma once
// The commands of quorvanta-cli, each a thin driver of one page or engine call.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CliHost.h"
#include "forms/MainForm.h"

namespace qv::cli {

constexpr int UsageError = -1;
// The caption of the generic report of an unexpected failure.
constexpr const char* UnexpectedFailureCaption = "Quorvanta - ver. 2";

struct Context {
    CliHost host;
    AppState app;
    TMainForm form{host, app};
    // The settings file the program would use (--home DIR or the user's config folder).
    std::filesystem::path settingsFile;
    // 0 when no message box was shown, else 1.
    int status() const { return host.boxes == 0 ? 0 : 1; }
};

struct Command {
    std::string usage;
    // Returns the exit status, or UsageError.
    std::function<int(Context&, const std::vector<std::string>&)> run;
};

const std::map<std::string, Command>& commands();

// quorvanta-cli export (ExportCommand.cpp), in quorvanta-cli-writers only.
int exportTable(Context& c, const std::vector<std::string>& args);

// quorvanta-cli equations and history (EquationCommands.cpp).
int equationsCommand(Context& c, const std::vector<std::string>& args);
int historyCommand(Context& c, const std::vector<std::string>& args);

}  // namespace qv::cli
