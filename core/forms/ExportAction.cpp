#include "forms/ExportAction.h"

#include "forms/LongLoop.h"
#include "forms/MainForm.h"
#include "i18n/FailureText.h"

namespace qv {

namespace {

std::string& firstPanel(TStatusBar& status) {
    if (status.Panels.empty()) status.Panels.resize(1);
    return status.Panels[0];
}

// Progress in the status bar and pending events (the Stop button among them)
// at the writer's intervals, paced as the other long loops.
class StatusProgress : public ExportProgress {
public:
    StatusProgress(Host& host, AppState& app, TStatusBar& status) : app_(app), loop_(host, app, status) {}

    void rowsWritten(std::uint64_t done, std::uint64_t total) override {
        loop_.interval([&] { return exportProgressText(app_.Lang, done, total); });
    }
    bool stopRequested() override { return loop_.stopped(); }

private:
    AppState& app_;
    LongLoop loop_;
};

void errorExcel(Host& host, const AppState& app) {
    host.messageBox(app.Errors.text(ErrorKey::ErrorExcel), app.Errors.text(ErrorKey::ErrorMain), MsgIcon::Error,
                    MsgButtons::Ok);
}

// Writes the workbook to file and reports the result in the status bar or a
// box; a file the user named is named in the box, with the reason.
ExportOutcome write(const TransferTable& table, const std::filesystem::path& file, Host& host, AppState& app,
                    TStatusBar& status, ExportServices& services, bool named) {
    ExportOutcome out;
    const std::string before = firstPanel(status);
    StatusProgress progress(host, app, status);
    app.StopFlag = false;
    out.result = writeWorkbookFile(table, file, services.files, services.books, &progress, out.reason);
    app.StopFlag = false;
    if (out.result != WriteResult::Written) {
        firstPanel(status) = before;
        if (out.result == WriteResult::Failed && named)
            host.messageBox(failureText(app.Lang, Failure(FailureKind::FileWrite, file.string() + ": " + out.reason)),
                            app.Errors.text(ErrorKey::ErrorMain), MsgIcon::Error, MsgButtons::Ok);
        else if (out.result == WriteResult::Failed)
            errorExcel(host, app);
        return out;
    }
    out.file = file;
    // The file's name fits the panel better than its folder; the whole path is its tool tip.
    firstPanel(status);
    status.setPanel(0, exportSavedText(app.Lang, file.filename()), file.string());
    return out;
}

}  // namespace

std::string exportProgressText(const Language& L, std::uint64_t done, std::uint64_t total) {
    return L.Text("ExportProgress") + " " + std::to_string(done) + " " + L.Text("from") + " " + std::to_string(total) +
           " (" + percentText(done, total) + "%)";
}

std::string exportSavedText(const Language& L, const std::filesystem::path& file) {
    return L.Text("ExportSaved") + " " + file.string();
}

ExportOutcome ExportToSpreadsheet(const TransferTable& table, Host& host, AppState& app, TStatusBar& status,
                                  ExportServices& services) {
    if (!services.desk) {
        ExportOutcome out;
        out.reason = "no place for exported workbooks";
        errorExcel(host, app);
        return out;
    }
    std::string reason;
    const std::filesystem::path file = services.desk->newWorkbookPath(table.name, reason);
    if (file.empty()) {
        ExportOutcome out;
        out.reason = reason;
        errorExcel(host, app);
        return out;
    }
    ExportOutcome out = write(table, file, host, app, status, services, false);
    if (out.result != WriteResult::Written) return out;
    out.opened = services.desk->open(file, out.reason);
    // The workbook is there all the same: the box says where, to open it by hand.
    if (!out.opened)
        host.messageBox(textOr(app.Lang, "ExportNotOpened", "No spreadsheet program opened the workbook. It is saved as:") + "\n" + file.string(), app.Errors.text(ErrorKey::ErrorMain),
                        MsgIcon::Error, MsgButtons::Ok);
    return out;
}

ExportOutcome ExportToFile(const TransferTable& table, const std::filesystem::path& file, Host& host, AppState& app,
                           TStatusBar& status, ExportServices& services) {
    return write(table, file, host, app, status, services, true);
}

ExportOutcome ExportToSpreadsheet(TMainForm& form, ExportItem item, ExportServices& services) {
    return ExportToSpreadsheet(transferTable(form, item), form.host(), form.app(), form.StatusBar1, services);
}

ExportOutcome ExportToFile(TMainForm& form, ExportItem item, const std::filesystem::path& file,
                           ExportServices& services) {
    return ExportToFile(transferTable(form, item), file, form.host(), form.app(), form.StatusBar1, services);
}

}  // namespace qv
