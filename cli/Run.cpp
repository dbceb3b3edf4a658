#include "Run.h"

#include <exception>
#include <new>
#include <stdexcept>

#include "Output.h"
#include "i18n/FailureText.h"

namespace qv::cli {

namespace {

// What the command was doing, short enough for one line even when an argument
// is a formula of a megabyte.
std::string commandLine(const std::string& name, const std::vector<std::string>& args) {
    constexpr size_t limit = 80;
    std::string line = name;
    for (const auto& a : args) {
        line += ' ';
        line += a;
        if (line.size() > limit) break;
    }
    if (line.size() > limit) {
        size_t cut = limit;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 letters
        line.resize(cut);
        line += "...";
    }
    return line;
}
}  // namespace

std::string outOfMemoryText(const Language& lang, const std::string& what) {
    return failureText(lang, Failure(FailureKind::OutOfMemory, what));
}

int runCommand(Context& ctx, const std::string& name, const Command& command, const std::vector<std::string>& args) {
    // What was printed before the failure goes out before its box.
    try {
        return command.run(ctx, args);
    } catch (const OutputFailed&) {
        return 1;  // said once, where the output is finished
    } catch (const std::bad_alloc&) {
        out().finish();
        ctx.host.messageBox(outOfMemoryText(ctx.app.Lang, commandLine(name, args)), UnexpectedFailureCaption,
                            MsgIcon::Error, MsgButtons::Ok);
    } catch (const std::length_error&) {
        // A container asked for more than it can ever hold: memory, in the end.
        out().finish();
        ctx.host.messageBox(outOfMemoryText(ctx.app.Lang, commandLine(name, args)), UnexpectedFailureCaption,
                            MsgIcon::Error, MsgButtons::Ok);
    } catch (const std::exception& e) {
        // The generic report of an unexpected failure, as the window shows it.
        out().finish();
        ctx.host.messageBox(unexpectedFailureText(ctx.app.Lang, e), UnexpectedFailureCaption, MsgIcon::Error,
                            MsgButtons::Ok);
    }
    return 1;
}

void reportSetupProblems(Context& ctx, const std::vector<SetupProblem>& problems) {
    for (const auto& p : problems)
        ctx.host.messageBox(setupProblemText(ctx.app.Lang, p), ctx.app.Errors.text(ErrorKey::ErrorMain), MsgIcon::Error,
                            MsgButtons::Ok);
}

}  // namespace qv::cli
