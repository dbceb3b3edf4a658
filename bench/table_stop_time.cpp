// How soon the window is idle after Stop, with the range tables on many
// threads: the main window offscreen, the Threads setting at 15, a long primes
// table from 10^18 and a long divisors table from 10^12 started with the page's
// button; some seconds in, a click on the wait window's Stop is posted to the
// window as a person's would come, and the time from then until the page's
// handler has returned and the pending events have run is printed.
//
//   table_stop_time [ROUNDS [SECONDS]]   ROUNDS runs of each table (default 5), Stop after SECONDS (default 2)

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "MainWindow.h"
#include "WaitWindow.h"
#include "WindowHome.h"
#include "forms/MainForm.h"
#include "settings/SettingsTable.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Table {
    const char* name;
    int tab;
    const char *fromField, *toField, *button;
    const char *from, *to;
};

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 2.0;
    QApplication app(argc, argv);
    WindowHome home;
    qv::MainWindow window(home.state);
    window.show();
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &window && w != &window.waitWindow()) w->hide();  // the graph help of a first start
    home.state.Settings.setInteger(qv::Setting::Threads, 15);
    std::printf("Threads setting: %d; %u cores; Stop posted %.1f s after the start; %d rounds\n",
                home.state.Settings.integer(qv::Setting::Threads), std::thread::hardware_concurrency(), seconds,
                rounds);

    const Table tables[] = {
        {"primes page [10^18, 10^18 + 10^12]", 4, "SimpleEdit1", "SimpleEdit2", "SimpleBitBtn1",
         "1000000000000000000", "1000001000000000000"},
        {"divisors page [10^12, 10^12 + 10^10]", 3, "DivEdit1", "DivEdit2", "DivBitBtn1", "1000000000000",
         "1010000000000"},
    };
    qv::TMainForm& f = window.form();
    auto* stop = window.waitWindow().findChild<QPushButton*>("WaitBitBtn1");
    bool allPrompt = true;
    for (const Table& t : tables) {
        window.findChild<QTabWidget*>("MainPages")->setCurrentIndex(t.tab);
        QApplication::processEvents();
        // The fields as typed: the line edits and the page's own texts.
        window.findChild<QLineEdit*>(t.fromField)->setText(t.from);
        window.findChild<QLineEdit*>(t.toField)->setText(t.to);
        (t.tab == 4 ? f.SimpleEdit1 : f.DivEdit1).Text = t.from;
        (t.tab == 4 ? f.SimpleEdit2 : f.DivEdit2).Text = t.to;
        std::vector<double> idle, returned;
        for (int r = 0; r < rounds; ++r) {
            std::atomic<bool> posted{false};
            Clock::time_point pressed{};
            // The press comes from outside the handler, as a person's does: it
            // waits in the queue until the handler next lets events run.
            std::thread presser([&] {
                std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
                pressed = Clock::now();
                posted = true;
                QMetaObject::invokeMethod(stop, &QPushButton::click, Qt::QueuedConnection);
            });
            const Clock::time_point start = Clock::now();
            window.findChild<QPushButton*>(t.button)->click();  // returns when the handler has
            const Clock::time_point back = Clock::now();
            presser.join();
            QApplication::processEvents();  // the table drawn, anything queued run
            const Clock::time_point end = Clock::now();
            if (!posted || back < pressed) {
                std::printf("%s: the run ended by itself after %.0f ms, before Stop (%s)\n", t.name, ms(back - start),
                            f.StatusBar1.Panels[0].c_str());
                allPrompt = false;
                continue;
            }
            returned.push_back(ms(back - pressed));
            idle.push_back(ms(end - pressed));
            std::printf("  %s, round %d: handler returned %.1f ms after Stop, idle after %.1f ms; %s\n", t.name, r + 1,
                        returned.back(), idle.back(), f.StatusBar1.Panels[0].c_str());
        }
        if (idle.empty()) continue;
        std::vector<double> sorted = idle;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2], worst = sorted.back();
        std::printf("%s, Threads = 15: idle %.1f ms after Stop (median of %zu; %.1f-%.1f ms)\n", t.name, median,
                    sorted.size(), sorted.front(), worst);
        allPrompt = allPrompt && worst < 200.0;
    }
    std::printf("every Stop within 0.2 s: %s\n", allPrompt ? "yes" : "no");
    std::fflush(stdout);
    return 0;
}
