/*
 * Resolves each path against the home folder and stores the file's keyed lines in app.Lang.
 * LoadLanguage has to run before LoadHints, which takes the hint file's name from the list just
 * loaded.
 */
#include "forms/LanguageLoader.h"

#include <stdexcept>
#include <system_error>

#include "base/ProgramPaths.h"
#include "base/TextFile.h"

namespace qv {

namespace {
bool isFile(const std::filesystem::path& p) {
    std::error_code ec;
    // With an error code a failed query gives false instead of throwing.
    return std::filesystem::is_regular_file(p, ec);
}
}  // namespace

void LoadLanguage(AppState& app, Host& host) {
    Language& lang = app.Lang;
    // Cleared before anything can fail, so an error leaves no texts of the previous language.
    lang.LanguageList.clear();
    lang.HintList.clear();
    lang.LanguageMissing = false;
    auto path = resolveProgramPath(app.HomeFolder, lang.LanguagePath);
    if (!isFile(path)) {
        lang.LanguageMissing = true;
        host.messageBox("Cannot find file " + lang.LanguagePath, "Error", MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    auto text = readTextFile(path);
    if (!text) throw std::runtime_error("Cannot read the language file " + path.string());
    lang.LanguageList = KeyedLines(std::move(*text));
}

void LoadHints(AppState& app, Host& host) {
    std::string hintPath = app.Lang.Text("HintFile");
    auto path = resolveProgramPath(app.HomeFolder, hintPath);
    if (isFile(path)) {
        // A hint file that exists but does not read falls through to the box below.
        if (auto text = readTextFile(path)) {
            app.Lang.HintList = KeyedLines(std::move(*text));
            return;
        }
    }
    host.messageBox(app.Errors.text(ErrorKey::ErrorFileOpen), app.Errors.text(ErrorKey::ErrorMain), MsgIcon::Error,
                    MsgButtons::Ok);
}

}  // namespace qv
