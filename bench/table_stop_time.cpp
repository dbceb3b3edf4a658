// How soon the window is idle after Stop, with the range tables on many
// threads: the main window offscreen, the Threads setting at 15, a long primes
// table from 10^18 and a long divisors table from 10^12 started with the page's
// button; some time in, a click on the wait window's Stop is posted to the
// window as a person's would come, and the time from then until the page's
// handler has returned and the pending events have run is printed.
//
//   table_stop_time [ROUNDS [SECONDS...]]   ROUNDS runs of each table (default 5) for each moment
//                                           of Stop, in seconds after the start (default 0.2 and 2)

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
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

// One run of the table's page stopped after seconds: the milliseconds from the
// posted click until the window is idle, or a negative number when the run
// ended before the click.
double stopOnce(QPushButton& start, QPushButton& stop, double seconds) {
    Clock::time_point pressed{};
    // The press comes from outside the handler, as a person's does: it waits
    // in the queue until the handler next lets events run.
    std::thread presser([&] {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        pressed = Clock::now();
        QMetaObject::invokeMethod(&stop, &QPushButton::click, Qt::QueuedConnection);
    });
    start.click();  // returns when the page's handler has
    const Clock::time_point back = Clock::now();
    presser.join();
    QApplication::processEvents();  // the table drawn, anything queued run
    const Clock::time_point end = Clock::now();
    return back < pressed ? -1.0 : ms(end - pressed);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<double> moments;
    for (int i = 2; i < argc; ++i) moments.push_back(std::atof(argv[i]));
    if (moments.empty()) moments = {0.2, 2.0};
    QApplication app(argc, argv);
    WindowHome home;
    qv::MainWindow window(home.state);
    window.show();
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &window && w != &window.waitWindow()) w->hide();  // the graph help of a first start
    home.state.Settings.setInteger(qv::Setting::Threads, 15);
    std::printf("Threads setting: %d; %u cores; %d rounds of each table for each moment of Stop\n",
                home.state.Settings.integer(qv::Setting::Threads), std::thread::hardware_concurrency(), rounds);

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
        auto* start = window.findChild<QPushButton*>(t.button);
        for (const double seconds : moments) {
            std::vector<double> idle;
            for (int r = 0; r < rounds; ++r) {
                const double delay = stopOnce(*start, *stop, seconds);
                std::printf("  %s, Stop after %.1f s, round %d: ", t.name, seconds, r + 1);
                if (delay < 0) {
                    std::printf("the run ended before Stop; %s\n", f.StatusBar1.Panels[0].c_str());
                    allPrompt = false;
                    continue;
                }
                idle.push_back(delay);
                std::printf("idle %.1f ms after Stop; %s\n", delay, f.StatusBar1.Panels[0].c_str());
            }
            if (idle.empty()) continue;
            std::sort(idle.begin(), idle.end());
            std::printf("%s, Threads = 15, Stop after %.1f s: idle %.1f ms after Stop (median of %zu; %.1f-%.1f ms)\n",
                        t.name, seconds, idle[idle.size() / 2], idle.size(), idle.front(), idle.back());
            allPrompt = allPrompt && idle.back() < 200.0;
        }
    }
    std::printf("every Stop within 0.2 s: %s\n", allPrompt ? "yes" : "no");
    std::fflush(stdout);
    return 0;
}
