// Time and peak memory of File > Export for the divisors of [1, 1 000 000]
// (the grid's rows with the real font of the grid, Qt offscreen), beside a
// plain libxlsxwriter loop that writes the same cells into the same kind of
// workbook. Each run is a process of its own, so that its peak is its own;
// both compute the table first and time only the writing.
//
//   export_divisors [RUNS] [DIR]     RUNS runs of each (3), workbooks written in DIR (a temporary)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AtomicFiles.h"
#include "QtHost.h"
#include "XlsxWorkbook.h"
#include "forms/ExportAction.h"
#include "forms/MainForm.h"

namespace {

double peakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The same cells as the export: A and C numbers, B text, the title row heading
// every sheet, sheets of 1 048 576 rows. Exits on the first failed call.
void plainLibxlsxwriter(const qv::TStringGrid& grid, const std::string& file) {
    auto check = [](lxw_error e) {
        if (e != LXW_NO_ERROR) {
            std::fprintf(stderr, "libxlsxwriter: %s\n", lxw_strerror(e));
            std::exit(1);
        }
    };
    std::string tmpdir = std::filesystem::path(file).parent_path().string();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmpdir.data();
    lxw_workbook* book = workbook_new_opt(file.c_str(), &options);
    if (!book) std::exit(1);
    lxw_worksheet* sheet = nullptr;
    int sheets = 0;
    lxw_row_t row = LXW_ROW_MAX;
    auto put = [&](int r) {
        for (int c = 0; c < 3; ++c) {
            const std::string text = grid.cell(c, r);
            if (text.empty()) continue;
            if (c != 1 && r > 0)
                check(worksheet_write_number(sheet, row, static_cast<lxw_col_t>(c), std::strtod(text.c_str(), nullptr), nullptr));
            else
                check(worksheet_write_string(sheet, row, static_cast<lxw_col_t>(c), text.c_str(), nullptr));
        }
        ++row;
    };
    for (int r = 1; r < grid.RowCount; ++r) {
        if (row == LXW_ROW_MAX) {
            ++sheets;
            const std::string name = sheets == 1 ? "Divizors" : "Divizors " + std::to_string(sheets);
            sheet = workbook_add_worksheet(book, name.c_str());
            if (!sheet) std::exit(1);
            row = 0;
            put(0);
        }
        put(r);
    }
    check(workbook_close(book));
}

void runCase(bool plain, const std::string& dir, int argc, char** argv) {
    QGuiApplication app(argc, argv);
    qv::QtHost host({});
    qv::AppState state;
    state.HomeFolder = QUORVANTA_SOURCE_DATA;
    state.Lang.LanguagePath = "Data\\english.lng";
    qv::TMainForm form(host, state);
    form.FormCreate();
    form.DivEdit1.Text = "1";
    form.DivEdit2.Text = "1000000";
    form.DivBitBtn1Click();
    const double tableMb = peakMb();
    const std::string file = dir + (plain ? "/plain.xlsx" : "/export.xlsx");

    const auto start = std::chrono::steady_clock::now();
    if (plain) {
        plainLibxlsxwriter(form.DivStringGrid1, file);
    } else {
        qv::XlsxWorkbookFactory books;
        qv::ExportServices services{qv::systemAtomicWriter(), books, nullptr};
        if (qv::ExportToFile(form, qv::ExportItem::Divizors, file, services).result != qv::WriteResult::Written)
            std::exit(1);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-22s %8.2f s %8.1f MB peak (table alone %.1f MB)  %d grid rows, %.1f MB file\n",
                plain ? "plain libxlsxwriter" : "File > Export", seconds, peakMb(), tableMb,
                form.DivStringGrid1.RowCount, std::filesystem::file_size(file) / 1048576.0);
    std::fflush(stdout);
    std::filesystem::remove(file);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::filesystem::path dir = argc > 2 ? std::filesystem::path(argv[2])
                                         : std::filesystem::temp_directory_path() / ("qv-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::printf("divisors of [1, 1 000 000] into %s; target: File > Export within 1.3 x plain, under 200 MB\n",
                dir.c_str());
    for (int i = 0; i < runs; ++i)
        for (bool plain : {true, false}) {
            std::fflush(stdout);
            pid_t pid = fork();
            if (pid == 0) {
                runCase(plain, dir.string(), argc, argv);
                _exit(0);
            }
            int status = 0;
            waitpid(pid, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::printf("  (run failed)\n");
        }
    if (argc <= 2) std::filesystem::remove_all(dir);
    return 0;
}
