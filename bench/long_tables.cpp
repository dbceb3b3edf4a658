// The window's divisors table on long ranges: the resident memory a run leaves
// per million numbers (and what Clear gives back), the time to show an
// arbitrary row of a table of 10^9 numbers, and how long the window takes to
// close after it.
//
//   long_tables [RUN [INDEX]]   RUN numbers through the page in the window (default
//                               10^8), a table of INDEX numbers (default 10^9) for the rows

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "LongTableView.h"
#include "MainWindow.h"
#include "WindowHome.h"
#include "forms/HostListWidth.h"
#include "math/DivisorTable.h"

namespace {

double residentMB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

double since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::uint64_t run = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000000;
    const std::uint64_t indexNumbers = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1000000000;
    QApplication app(argc, argv);
    WindowHome home;
    auto window = std::make_unique<qv::MainWindow>(home.state);
    window->show();
    window->findChild<QTabWidget*>("MainPages")->setCurrentIndex(3);
    QApplication::processEvents();
    qv::TMainForm& f = window->form();
    auto* view = window->findChild<qv::LongTableView*>("DivStringGrid1");

    // A run of the page in the window, as the user starts it.
    const double before = residentMB();
    f.DivEdit1.Text = "1";
    f.DivEdit2.Text = std::to_string(run);
    auto t = std::chrono::steady_clock::now();
    window->runHandler([&] { f.DivBitBtn1Click(); });
    QApplication::processEvents();
    const double runSeconds = since(t);
    const double after = residentMB();
    const double millions = static_cast<double>(run) / 1e6;
    std::printf("divisors page [1, %llu] in the window: %.1f s, %llu rows\n", static_cast<unsigned long long>(run),
                runSeconds, static_cast<unsigned long long>(f.divisorTable().rows()));
    std::printf("  resident memory of the table: %.3f MB per million numbers (%.1f MB in all; %.3f MB per million "
                "held by the table itself)\n",
                (after - before) / millions, after - before,
                static_cast<double>(f.divisorTable().storageBytes()) / (1024.0 * 1024.0) / millions);
    std::printf("  so [1, 2147483647] would take %.0f MB\n", (after - before) / millions * 2147.483647);
    window->runHandler([&] { f.DivBitBtn2Click(); });
    std::printf("  after Clear: %.1f MB resident above the empty window\n", residentMB() - before);

    // The upper half, reached through negative bounds: the same storage a number.
    const std::uint64_t upper = std::max<std::uint64_t>(run / 10, 1000);
    f.DivEdit1.Text = "-" + std::to_string(upper);
    f.DivEdit2.Text = "-1";
    const double beforeUpper = residentMB();
    t = std::chrono::steady_clock::now();
    window->runHandler([&] { f.DivBitBtn1Click(); });
    QApplication::processEvents();
    std::printf("divisors page [%s, %s] in the window: %.1f s, %.3f MB per million numbers resident\n",
                f.DivEdit1.Text.c_str(), f.DivEdit2.Text.c_str(), since(t),
                (residentMB() - beforeUpper) / (static_cast<double>(upper) / 1e6));
    window->runHandler([&] { f.DivBitBtn2Click(); });

    // A table of indexNumbers numbers, filled as a run fills it, then rows shown at random.
    qv::DivisorTable& table = f.divisorTable();
    t = std::chrono::steady_clock::now();
    table.start(1, "", std::make_shared<qv::HostListWidth>(window->host(), f.DivStringGrid1.Font), indexNumbers);
    qv::DivisorLists lists(1, static_cast<std::uint32_t>(indexNumbers));
    const int limit = f.DivStringGrid1.ColWidths[1] - 3;
    for (std::uint64_t i = 0; i < indexNumbers; ++i) table.add(lists.next(), limit);
    f.DivStringGrid1.RowCount = 1 + table.rowCount();
    window->sync();
    std::printf("a table of %llu numbers (%llu rows) filled in %.1f s, %.1f MB resident above the empty window\n",
                static_cast<unsigned long long>(indexNumbers), static_cast<unsigned long long>(table.rows()),
                since(t), residentMB() - before);
    std::mt19937_64 random(27);
    const int shows = 200;
    double worst = 0;
    t = std::chrono::steady_clock::now();
    for (int i = 0; i < shows; ++i) {
        const auto s = std::chrono::steady_clock::now();
        view->scrollToRow(static_cast<std::int64_t>(random() % table.rows()));
        view->viewport()->repaint();
        worst = std::max(worst, since(s));
    }
    std::printf("  an arbitrary row shown (scrolled to and the view drawn): %.3f ms on average, %.3f ms at worst\n",
                since(t) / shows * 1e3, worst * 1e3);
    QScrollBar* bar = view->verticalScrollBar();
    t = std::chrono::steady_clock::now();
    for (int i = 0; i < shows; ++i) {
        bar->setSliderPosition(static_cast<int>(random() % static_cast<std::uint64_t>(bar->maximum() + 1)));
        view->viewport()->repaint();
    }
    std::printf("  the thumb dragged to an arbitrary place and drawn: %.3f ms on average\n", since(t) / shows * 1e3);

    // The list column made narrower: the whole table wrapped again, as the idle
    // window does it (looking every 40 ms while threads count in the background).
    f.DivStringGrid1.ColWidths[1] /= 2;
    t = std::chrono::steady_clock::now();
    bool more = f.DivRewrapSlice();
    const double inView = since(t);
    while (more) {
        if (f.DivRewrapWaits()) std::this_thread::sleep_for(std::chrono::milliseconds(40));
        more = f.DivRewrapSlice();
    }
    std::printf("  wrapped again at half the width: the rows in view after %.1f ms, the whole table after %.1f s, "
                "%llu rows\n",
                inView * 1e3, since(t), static_cast<unsigned long long>(table.rows()));

    t = std::chrono::steady_clock::now();
    window->close();
    window.reset();
    std::printf("closing the window after that table: %.3f s\n", since(t));
    return 0;
}
