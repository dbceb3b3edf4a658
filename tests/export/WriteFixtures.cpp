// Writes the workbooks of the window states that the command line cannot reach
// (a cleared divisors grid, a primes grid with added columns) into a folder, for
// check-workbooks.sh to read back.
//   export_fixtures DIR

#include <cstdio>
#include <filesystem>

#include "AtomicFiles.h"
#include "ScriptedHost.h"
#include "XlsxWorkbook.h"
#include "forms/ExportAction.h"
#include "forms/MainForm.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: export_fixtures DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    qv::test::ScriptedHost host;
    host.charWidth = 0;
    qv::AppState app;
    app.HomeFolder = QUORVANTA_SOURCE_DATA;
    app.Lang.LanguagePath = "Data\\english.lng";
    qv::TMainForm form(host, app);
    form.FormCreate();
    qv::XlsxWorkbookFactory books;
    qv::ExportServices services{qv::systemAtomicWriter(), books, nullptr};
    bool ok = true;

    form.DivEdit1.Text = "1";
    form.DivEdit2.Text = "10";
    form.DivBitBtn1Click();
    form.DivBitBtn2Click();
    ok &= qv::ExportToFile(form, qv::ExportItem::Divizors, dir / "divizors-cleared.xlsx", services).result ==
          qv::WriteResult::Written;

    form.N5Click();
    form.N5Click();
    form.SimpleEdit1.Text = "1";
    form.SimpleEdit2.Text = "100";
    form.SimpleBitBtn1Click();
    ok &= qv::ExportToFile(form, qv::ExportItem::Simple, dir / "simple-9.xlsx", services).result ==
          qv::WriteResult::Written;

    ok &= host.boxes.empty();
    return ok ? 0 : 1;
}
