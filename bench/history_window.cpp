// The main window's start and close with a formula history of N entries:
// the wall time and CPU time from making the window to its first shown
// frame, the memory it holds then (resident, beyond what the process held
// before), and the time to close it. Run once with 0 and once with a large N:
// the difference is what the history costs.
//
//   history_window N      entries "sin(x)+K" for K = 1..N (1,000,000: 14.9 MB)

#include <sys/resource.h>

#include <QApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "MainWindow.h"
#include "base/ProgramPaths.h"

namespace {

long residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

double cpuSeconds() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long entries = argc > 1 ? std::atol(argv[1]) : 1000000;

    QTemporaryDir home;
    qv::fillHomeFolder(home.path().toStdString(), QUORVANTA_SOURCE_DATA, qv::systemAtomicWriter());
    {
        std::ofstream history(home.filePath(QStringLiteral("Data/Equations/eqstrs.qv2")).toStdString(),
                              std::ios::binary | std::ios::trunc);
        for (long k = 1; k <= entries; ++k) history << "sin(x)+" << k << "\r\n";
    }
    qv::AppState state;
    state.HomeFolder = home.path().toStdString();
    state.Lang.LanguagePath = "Data\\english.lng";

    const long before = residentKb();
    const double cpuBefore = cpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    auto window = std::make_unique<qv::MainWindow>(state);
    window->show();
    QApplication::processEvents();
    const double open = since(start), openCpu = cpuSeconds() - cpuBefore;
    const long held = residentKb() - before;

    const auto closing = std::chrono::steady_clock::now();
    window->close();
    window.reset();
    QApplication::processEvents();
    const double close = since(closing);
    std::printf("history of %ld entries: start %.3f s (CPU %.3f s), %.1f MB more resident, close %.3f s\n", entries,
                open, openCpu, static_cast<double>(held) / 1024.0, close);
    return 0;
}
