// quorvanta-cli equations and history: the more-graphs dialog's and the graph
// page's own handlers, on the equation files of the home folder.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "AtomicFiles.h"
#include "base/PatternText.h"
#include "Commands.h"
#include "base/Failure.h"
#include "base/ProgramPaths.h"
#include "base/TextFile.h"
#include "base/UserTextFile.h"
#include "forms/MoreGraphForm.h"
#include "graph/EquationSetFile.h"
#include "i18n/FailureText.h"

namespace qv::cli {

namespace {

// The dialog as the program makes it at start-up.
struct Dialog {
    explicit Dialog(Context& c) : form(c.form, c.host, c.app) {
        c.app.Writer = &systemAtomicWriter();
        form.FormCreate();
    }
    TMoreGraphForm form;
};

int listSets(Context& c) {
    Dialog d(c);
    if (!d.form.ListProblem.empty()) {
        c.host.messageBox(d.form.ListProblem, c.app.Errors.text(ErrorKey::ErrorMain), MsgIcon::Error, MsgButtons::Ok);
        return c.status();
    }
    for (const std::string& name : d.form.MGComboBox2.Items) std::cout << name << "\n";
    return c.status();
}

// Whether the history holds the set's entry "<NAME>", in any letter case.
bool historyNamesSet(Context& c, const std::string& name) {
    const auto lines = readTextLines(resolveProgramPath(c.app.HomeFolder, TGraphPage::HistoryFile));
    if (!lines) return false;
    const std::string entry = "<" + name + ">";
    return std::any_of(lines->begin(), lines->end(), [&](const std::string& l) { return equalIgnoringCase(l, entry); });
}

// A set named on the command line is there (its file, or for a delete also
// only its history entry), or its box is shown.
bool setIsThere(Context& c, const std::string& name, bool entryIsEnough = false) {
    std::string fileName = name;
    if (equalIgnoringCase(fileName, TMoreGraphForm::HistoryName)) fileName += "_";
    std::error_code ec;
    if (hasBadNameCharacter(name)) {
        c.form.ShowErrorBox(ErrorKey::ErrorFileName);
        return false;
    }
    const auto file = equationSetPath(c.app.HomeFolder, fileName);
    const bool regular = std::filesystem::is_regular_file(file, ec);
    // There but not to be looked at: never said to be missing.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        throw Failure(FailureKind::FileRead, file.string() + ": " + ec.message());
    if (!regular &&
        !(entryIsEnough && historyNamesSet(c, fileName))) {
        // The set is named: a script learns which of its names is not there.
        c.host.messageBox(fillPattern(textOr(c.app.Lang, "NoSuchSet", "There is no set of graphs named %1"), {name}),
                          c.app.Errors.text(ErrorKey::ErrorMain), MsgIcon::Error, MsgButtons::Ok);
        return false;
    }
    return true;
}

int showSet(Context& c, const std::string& name) {
    Dialog d(c);
    TMoreGraphForm& f = d.form;
    if (!setIsThere(c, name)) return c.status();
    f.MGComboBox2.Text = name;
    f.MGComboBox2Change();
    for (int n = 1; n <= f.count(); ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        std::cout << f.MGRowFormulas[i].Text << "\t" << f.MGRowFromEdits[i].Text << "\t" << f.MGRowToEdits[i].Text
                  << "\n";
    }
    return c.status();
}

// NAME, then three arguments a row: formula, lower and upper bound.
int saveSet(Context& c, const std::vector<std::string>& a) {
    const size_t rows = (a.size() - 2) / 3;
    if (a.size() < 5 || (a.size() - 2) % 3 != 0 || rows > TMoreGraphForm::RowCount) return UsageError;
    Dialog d(c);
    TMoreGraphForm& f = d.form;
    f.MGComboBox2.Text = a[1];
    f.setCount(static_cast<int>(rows));
    for (size_t i = 0; i < rows; ++i) {
        f.MGRowFormulas[i].Text = a[2 + 3 * i];
        f.MGRowFromEdits[i].Text = a[3 + 3 * i];
        f.MGRowToEdits[i].Text = a[4 + 3 * i];
        f.ChangeEdit();
    }
    f.MGStaticText1Click();
    return c.status();
}

// Deleting a set that is not there is said: a script that mistyped the name
// learns that nothing was deleted.
int deleteSet(Context& c, const std::string& name) {
    Dialog d(c);
    if (!setIsThere(c, name, true)) return c.status();
    d.form.MGComboBox2.Text = name;
    d.form.DeleteSet();  // the command is the confirmation
    return c.status();
}

}  // namespace

int equationsCommand(Context& c, const std::vector<std::string>& a) {
    if (a.size() == 1 && a[0] == "list") return listSets(c);
    if (a.size() == 2 && a[0] == "show") return showSet(c, a[1]);
    if (!a.empty() && a[0] == "save") return saveSet(c, a);
    if (a.size() == 2 && a[0] == "delete") return deleteSet(c, a[1]);
    return UsageError;
}

int historyCommand(Context& c, const std::vector<std::string>& a) {
    c.app.Writer = &systemAtomicWriter();
    if (a.size() == 1 && a[0] == "list") {
        const auto file = resolveProgramPath(c.app.HomeFolder, TGraphPage::HistoryFile);
        const UserTextFile history = readUserTextFile(file);
        if (history.status == ReadStatus::Missing) {
            c.form.ShowErrorBox(ErrorKey::NotFileEqaution);
            return c.status();
        }
        if (history.status != ReadStatus::Ok) throw readFailure(file, history);
        for (const std::string& line : history.lines) std::cout << line << "\n";
        return c.status();
    }
    if (a.size() != 2) return UsageError;
    // The page's "+" and "-" beside the first formula box.
    c.form.GraphEdit1.Text = a[1];
    if (a[0] == "add")
        c.form.StaticText1Click();
    else if (a[0] == "delete")
        c.form.StaticText2Click();
    else
        return UsageError;
    return c.status();
}

}  // namespace qv::cli
