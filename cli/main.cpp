// quorvanta-cli: the pages of Quorvanta from the command line. Each command fills
// a page's fields, runs the page's handler and prints the result control.
// Exit status: 0 when no message box was shown, 1 when one was, 2 for a usage error.

#include <exception>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CliHost.h"
#include "DataFolders.h"
#include "app/MainForm.h"

namespace {

using qv::TMainForm;

const char* kUsage =
    "usage: quorvanta-cli [--home DIR] COMMAND ARGS...\n"
    "  convert NUMBER FROM_BASE TO_BASE\n"
    "  add|sub|mul A BASE_A B BASE_B RESULT_BASE\n";

struct Command {
    size_t argCount;
    std::function<void(TMainForm&, const std::vector<std::string>&)> run;
};

void arithmetic(TMainForm& f, const std::vector<std::string>& a, void (TMainForm::*handler)()) {
    f.SysEdit4.Text = a[0];
    f.SysEdit6.Text = a[1];
    f.SysEdit5.Text = a[2];
    f.SysEdit7.Text = a[3];
    f.SysEdit8.Text = a[4];
    (f.*handler)();
    std::cout << f.SysPanel2.Caption << "\n";
}

const std::map<std::string, Command>& commands() {
    static const std::map<std::string, Command> table{
        {"convert",
         {3,
          [](TMainForm& f, const std::vector<std::string>& a) {
              f.SysEdit1.Text = a[0];
              f.SysEdit2.Text = a[1];
              f.SysEdit3.Text = a[2];
              f.SysBitBtn4Click();
              std::cout << f.SysPanel1.Caption << "\n";
          }}},
        {"add", {5, [](TMainForm& f, const auto& a) { arithmetic(f, a, &TMainForm::SysBitBtn1Click); }}},
        {"sub", {5, [](TMainForm& f, const auto& a) { arithmetic(f, a, &TMainForm::SysBitBtn2Click); }}},
        {"mul", {5, [](TMainForm& f, const auto& a) { arithmetic(f, a, &TMainForm::SysBitBtn3Click); }}},
    };
    return table;
}

int usage(const std::string& why) {
    if (!why.empty()) std::cerr << "quorvanta-cli: " << why << "\n";
    std::cerr << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::optional<std::filesystem::path> home;
    size_t i = 0;
    while (i < args.size() && args[i].rfind("--", 0) == 0) {
        if (args[i] == "--home" && i + 1 < args.size()) {
            home = args[i + 1];
            i += 2;
        } else if (args[i] == "--help") {
            std::cout << kUsage;
            return 0;
        } else {
            return usage("unknown option " + args[i]);
        }
    }
    if (i >= args.size()) return usage("");
    auto it = commands().find(args[i]);
    if (it == commands().end()) return usage("unknown command " + args[i]);
    std::vector<std::string> rest(args.begin() + static_cast<long>(i) + 1, args.end());
    if (rest.size() != it->second.argCount) return usage("wrong number of arguments for " + args[i]);

    qv::CliHost host;
    qv::AppState app;
    try {
        app.HomeFolder = qv::prepareHomeFolder(home, qv::executablePath(argv[0]));
    } catch (const std::exception& e) {
        std::cerr << "quorvanta-cli: cannot prepare the home folder: " << e.what() << "\n";
        return 2;
    }
    TMainForm form(host, app);
    try {
        it->second.run(form, rest);
    } catch (const std::exception& e) {
        // The generic report of an unexpected failure, as the window shows it.
        host.messageBox(e.what(), "Quorvanta - ver. 2", qv::MsgIcon::Error, qv::MsgButtons::Ok);
    }
    return host.boxes == 0 ? 0 : 1;
}
