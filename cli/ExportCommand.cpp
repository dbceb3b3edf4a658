// quorvanta-cli export: runs the general, divisors or primes page as its own
// command does, then writes the workbook that File > Export would make into the
// named file. Nothing is opened and nothing goes to stdout.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ThreadsOption.h"
#include "AtomicFiles.h"
#include "Commands.h"
#include "XlsxWorkbook.h"
#include "base/DecimalText.h"
#include "base/Failure.h"
#include "forms/ExportAction.h"
#include "i18n/FailureText.h"

namespace qv::cli {

int exportTable(Context& c, const std::vector<std::string>& args) {
    std::vector<std::string> a = args;
    // The pages take their threads from the settings: the command line's own count, not the stored one.
    const std::optional<unsigned> threads = takeThreadsOption(a);
    if (!threads) return UsageError;
    c.app.Settings.setInteger(Setting::Threads, static_cast<int>(*threads));
    if (a.empty()) return UsageError;
    const std::string& item = a[0];
    std::optional<std::string> file, columns;
    std::vector<std::string> values;
    for (size_t i = 1; i < a.size(); ++i) {
        if (a[i] == "-o" || (a[i] == "--columns" && item == "primes")) {
            auto& slot = a[i] == "-o" ? file : columns;
            if (slot || i + 1 >= a.size()) return UsageError;
            slot = a[++i];
        } else {
            values.push_back(a[i]);
        }
    }
    if (!file || file->empty()) return UsageError;
    // A folder, a device or a folder that takes no files is refused before the
    // table is made, which may take long.
    std::string reason;
    if (!systemAtomicWriter().canReplace(*file, reason)) {
        c.host.messageBox(failureText(c.app.Lang, Failure(FailureKind::FileWrite, *file + ": " + reason)),
                          c.app.Errors.text(ErrorKey::ErrorMain), MsgIcon::Error, MsgButtons::Ok);
        return c.status();
    }

    TMainForm& f = c.form;
    ExportItem which;
    if (item == "general" && values.size() == 1) {
        f.GeneralEdit1.Text = values[0];
        f.GeneralBitBtn1Click();
        which = ExportItem::General;
    } else if (item == "divisors" && values.size() == 2) {
        f.DivEdit1.Text = values[0];
        f.DivEdit2.Text = values[1];
        f.DivBitBtn1Click();
        which = ExportItem::Divizors;
    } else if (item == "primes" && values.size() == 2) {
        if (columns) {
            auto n = parseDecimalInt(*columns);
            if (!n || *n < 1 || *n > 10000) return UsageError;
            while (f.SimpleStringGrid1.ColCount < *n) f.N5Click();
            while (f.SimpleStringGrid1.ColCount > *n) f.N6Click();
        }
        f.SimpleEdit1.Text = values[0];
        f.SimpleEdit2.Text = values[1];
        f.SimpleBitBtn1Click();
        which = ExportItem::Simple;
    } else {
        return UsageError;
    }

    XlsxWorkbookFactory books;
    ExportServices services{systemAtomicWriter(), books, nullptr};
    ExportToFile(f, which, std::filesystem::path(*file), services);
    return c.status();
}

}  // namespace qv::cli
